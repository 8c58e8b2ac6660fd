// What must hold on every tick of any game, whatever the input: the column's shape and
// colours, the cursor, the queues, the state with its rules timer, a score that only grows
// within a game, and a high-score table in order with names the record can hold. Shared by
// the soak and the input tests, which drive a Game through its Controller.
#pragma once

#include <sstream>
#include <string>

#include "app/commands.h"
#include "app/controller.h"
#include "game/game.h"
#include "game/random.h"
#include "game/room.h"
#include "game/settings.h"
#include "platform/value_store.h"
#include "scores/name_entry.h"
#include "tests/support/fake_platform.h"
#include "tests/support/game_states.h"
#include "tests/support/rules_fixture.h"

namespace reliability {

// Every new board reseeds the game's random source from its clock, once: counting the calls
// tells the watch that a new game (or a new Game) has begun, and keeps runs repeatable.
inline unsigned& boardsDealt() {
    static unsigned n = 0;
    return n;
}
inline unsigned countingClock() { return 20261222u + 7919u * ++boardsDealt(); }

using Entries = std::array<HighScoreEntry, highScoreCount>;

inline Entries tableOf(const Game& g) {
    Entries e;
    for (int i = 0; i < highScoreCount; ++i) e[i] = {g.highScores.name(i), g.highScores.score(i)};
    return e;
}

inline bool sameEntries(const Entries& a, const Entries& b) {
    for (int i = 0; i < highScoreCount; ++i)
        if (a[i].name != b[i].name || a[i].score != b[i].score) return false;
    return true;
}

// What the store holds now; false when there is no good record.
inline bool storedEntries(Entries& e) {
    std::vector<unsigned char> data;
    return store::readValue("Software\\Quillon\\Spindrel", "highscores", highScoreRecordSize + 1, data) &&
           decodeHighScores(data.data(), data.size(), e);
}

// The first thing that still moves, or "" when the game stands still.
inline std::string whatMoves(const Game& g) {
    const Column& c = *g.column;
    if (!c.flipLeftAngles.empty()) return "a flip";
    if (!c.shiftQueue.empty()) return "a requested row";
    for (int s = 0; s < stackCount; ++s)
        for (std::size_t r = 0; r < c.stacks[s].size(); ++r) {
            const Block& b = c.stacks[s][r];
            const std::string at = " at " + std::to_string(s) + "," + std::to_string(r);
            if (!b.shrinkQueue.empty()) return "an explosion" + at;
            if (!b.fallQueue.empty()) return "a fall" + at;
        }
    if (g.spinAngles.size() != 1) return "the spin";
    if (g.tiltAngles.size() != 1) return "the tilt";
    for (const CubeNumber* n : {g.scorePanel->scoreDigits.get(), g.scorePanel->levelDigits.get()})
        for (const DigitCube& d : n->cubes)
            if (!d.rollAngles.empty() || d.waiting() != -1) return "a digit roll";
    if (g.banner.visible && !g.banner.keyframes.empty()) return "the banner's entrance";
    return "";
}

// Ticks enough to end the longest chain the current animation settings allow: every pass
// of a cascade removes three blocks or more, and each pass lasts a shrink and a fall.
inline long drainBound(const Game& g) {
    const long pass = shrinkSteps + fallRate + 2 * 9 + flipSteps + 15;
    return 2000 + 60 * pass + static_cast<long>(g.spinAngles.size() + g.tiltAngles.size());
}

class GameWatch {
public:
    // "" when everything holds, else what broke. Call after every input and every tick.
    std::string check(const Game& g) {
        std::ostringstream why;
        const int state = static_cast<int>(g.state());
        if (state < 0 || state > 4) return "state " + std::to_string(state);
        const Column& c = *g.column;

        const std::size_t size = c.stacks[0].size();
        const bool ended =
            g.state() == GameState::GameOver || g.state() == GameState::ViewingHighScores;
        if (!(size == 9 || (size == 10 && ended)))
            why << "stacks of " << size << " in state " << state << "; ";
        for (int s = 0; s < stackCount; ++s) {
            if (c.stacks[s].size() != size) why << "stack " << s << " has " << c.stacks[s].size() << "; ";
            for (std::size_t r = 0; r < c.stacks[s].size(); ++r) {
                const int colour = c.stacks[s][r].colour;
                if (colour < -2 || colour > 5) why << "colour " << colour << " at " << s << "," << r << "; ";
            }
        }
        if (c.stacks.size() != stackCount) why << c.stacks.size() << " stacks; ";
        if (c.cursor.row < 1 || c.cursor.row > 7 || c.cursor.stack < 0 || c.cursor.stack >= stackCount)
            why << "cursor " << c.cursor.stack << "," << c.cursor.row << "; ";
        if (c.flipLeftAngles.size() != c.flipRightAngles.size()) why << "flip queues differ; ";
        // A new board drops the flip's places but lets its frames run out.
        if (c.flipLeft != NoPos && c.flipLeftAngles.empty()) why << "flip place without frames; ";
        if (g.spinAngles.empty() || g.tiltAngles.empty()) why << "camera queue ran empty; ";
        if (g.tiltTotal < -90 || g.tiltTotal > -70) why << "tilt " << g.tiltTotal << "; ";
        if (fake::recorder().running(rulesTimer) != (g.state() == GameState::Playing))
            why << "rules timer " << fake::recorder().running(rulesTimer) << " in state " << state << "; ";

        if (boardsDealt() != board_) {
            board_ = boardsDealt();
            lastScore_ = 0;
            lastLevel_ = 0;
        }
        const int score = g.scorePanel->score(), level = g.scorePanel->level();
        if (score < lastScore_) why << "score fell from " << lastScore_ << " to " << score << "; ";
        if (level < lastLevel_) why << "level fell from " << lastLevel_ << " to " << level << "; ";
        lastScore_ = score;
        lastLevel_ = level;

        // A Game's table holds empty names until its first load.
        const HighScoreTable& t = g.highScores;
        for (int i = 0; i < highScoreCount; ++i) {
            if (i > 0 && t.score(i) > t.score(i - 1)) why << "table out of order at " << i << "; ";
            const std::string& name = t.name(i);
            if (name.size() > 10 || (!name.empty() && nameProblem(name)))
                why << "table name '" << name << "' at " << i << "; ";
        }
        if (fake::recorder().abandonedDialogs != 0) why << "a dialog was left without an answer; ";
        return why.str();
    }

private:
    unsigned board_ = ~0u;
    int lastScore_ = 0;
    int lastLevel_ = 0;
};

// The menu's checks and greyed items as the last onInitMenu left them, against the state.
inline std::string menuProblem(const Game& g) {
    using platform::ItemState;
    fake::Recorder& r = fake::recorder();
    const GameState s = g.state();
    const bool inGame = s == GameState::Playing || s == GameState::Paused;
    ItemState pause = inGame ? ItemState::Enabled : ItemState::Grayed;
    ItemState view = inGame                             ? ItemState::Grayed
                     : s == GameState::ViewingHighScores ? ItemState::Disabled
                                                         : ItemState::Enabled;
    if (r.checked[cmd::Sound] != soundOn || r.checked[cmd::Room] != theSettings.scenery ||
        r.checked[cmd::Pause] != (s == GameState::Paused) || r.itemState[cmd::Pause] != pause ||
        r.itemState[cmd::ViewHighScores] != view)
        return "menu out of step in state " + std::string(gameStateName(s));
    return "";
}

// A fresh fake platform, the counting clock and the start values of every setting.
class WatchedGame : public RulesTest {
protected:
    WatchedGame() {
        gameRandom().clock = countingClock;
        theSettings.scenery = true;
    }
    ~WatchedGame() override { theSettings.scenery = true; }

    // As a new run of the program finds things: no timers, nothing recorded, start values.
    static void freshRun() {
        fake::reset();
        fake::recorder().fallbackTexts = {{nameBoxId, "TESTER"}};
        restoreSettings();
    }

    static void restoreSettings() {
        spinSteps = 5;
        flipSteps = 5;
        shrinkSteps = 10;
        fallRate = 25;
        soundOn = true;
        theSettings.scenery = true;
    }
};

}  // namespace reliability
