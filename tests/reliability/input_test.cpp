// Hostile input through the Controller: every key code in every state, every key held for a
// thousand auto-repeats, every menu command and junk ids in every state. Nothing may crash,
// the invariants hold on every tick, and input the state does not take changes nothing.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/keys.h"
#include "tests/reliability/game_watch.h"

namespace {

using namespace reliability;

// The keys each state takes; everything else must leave the game alone.
bool takes(GameState state, int key) {
    // These two are taken in all five states, so they are settled before the switch.
    if (key == vk::R || key == vk::S) return true;
    switch (state) {
    case GameState::Welcome:
    case GameState::GameOver:
    case GameState::ViewingHighScores: return key == vk::F2;
    // F2 is not taken while paused, although the NewGame menu command starts a game from that
    // state too.
    case GameState::Paused: return key == vk::P;
    case GameState::Playing: break;
    }
    // Reached only for Playing, since the other states return inside the switch. The whole int is
    // compared, so 0x10000 + vk::F2 does not match F2.
    static const std::set<int> playKeys = {vk::Shift, vk::Space, vk::Left, vk::Up, vk::Right,
                                           vk::Down, vk::P, vk::Add, vk::Subtract, vk::F2,
                                           vk::OpenBracket, vk::CloseBracket};
    return playKeys.count(key) > 0;
}

// Everything a key or a command could change.
struct Snapshot {
    // A new field has to go into three places: here, at the same position in the initialiser in
    // of(), and in operator==. One left out of the comparison goes unchecked without any error.
    GameState state;
    bool sound, room;
    int spin, flip, shrink, fall;
    GridPos cursor;
    int spinTotal, tiltTotal;
    std::size_t spins, tilts, flips, shifts;
    std::vector<int> colours;
    int score;
    // Sizes of the recorder's lists, so a single extra sound, dialog or timer call makes two
    // snapshots differ.
    std::size_t sounds, dialogs, messages, urls, timerCalls;
    int destroyed;

    static Snapshot of(const Game& g) {
        const fake::Recorder& r = fake::recorder();
        Snapshot s{g.state(), soundOn, theSettings.scenery, spinSteps, flipSteps, shrinkSteps, fallRate,
                   g.column->cursor, g.spinTotal, g.tiltTotal, g.spinAngles.size(),
                   g.tiltAngles.size(), g.column->flipLeftAngles.size(), g.column->shiftQueue.size(),
                   {}, g.scorePanel->score(), r.sounds.size(), r.dialogs.size(),
                   r.messageBoxes.size(), r.urls.size(), r.timerCalls.size(), r.destroyCount};
        // The initialiser leaves colours empty. They are appended stack by stack from row 0 up, so
        // a recoloured, swapped or added block changes the list.
        for (const auto& stack : g.column->stacks)
            for (const Block& b : stack) s.colours.push_back(b.colour);
        return s;
    }
    bool operator==(const Snapshot& o) const {
        return state == o.state && sound == o.sound && room == o.room && spin == o.spin &&
               flip == o.flip && shrink == o.shrink && fall == o.fall && cursor == o.cursor &&
               spinTotal == o.spinTotal && tiltTotal == o.tiltTotal && spins == o.spins &&
               tilts == o.tilts && flips == o.flips && shifts == o.shifts && colours == o.colours &&
               score == o.score && sounds == o.sounds && dialogs == o.dialogs &&
               messages == o.messages && urls == o.urls && timerCalls == o.timerCalls &&
               destroyed == o.destroyed;
    }
};

// The helpers return the broken rule as text rather than asserting, because a gtest ASSERT leaves
// only the function it stands in. The caller's ASSERT_EQ against "" ends the test itself.
class InputTest : public WatchedGame {
protected:
    // One animation tick, and the rules tick while its timer runs; then the invariants.
    std::string tick(Game& g, Controller& c) {
        g.tickAnimation();
        // The timer is looked up after the animation tick, so if that tick stops the timer, no
        // rules tick follows it.
        if (fake::recorder().running(rulesTimer)) c.onRulesTimer();
        return watch.check(g);
    }
    // Lets go of everything: what moves must come to rest within its bound.
    std::string settle(Game& g, Controller& c) {
        // The bound is worked out once, from the settings as the keys left them. With the start
        // values a pass is 10 + 25 + 18 + 5 + 15 = 73 ticks, so a game with one spin and one tilt
        // entry gets 2000 + 60 * 73 + 2 = 6382 ticks.
        for (long t = drainBound(g); t > 0; --t) {
            // Tested before ticking, so a game already at rest is left untouched.
            if (whatMoves(g).empty()) return "";
            std::string broken = tick(g, c);
            if (!broken.empty()) return broken;
        }
        return "still moving: " + whatMoves(g);
    }

    // One watch serves every Game of a test. Its score and level floor drops back to zero when
    // boardsDealt() changes, so a new Game's zero score is not taken for a fall.
    GameWatch watch;
};

// Adds nothing to the fixture; gtest names a suite after its class, so the key tests can be
// filtered apart from the menu tests.
class InputKeys : public InputTest {};

TEST_F(InputKeys, EveryCodeInEveryStateKeepsTheRulesAndOthersChangeNothing) {
    // Two of these carry a real key in their low bits, so a handler that cut the code down to 8 or
    // 16 bits would act on them and fail the comparison.
    const int junk[] = {-1, 256, 0x100 + vk::Space, 0x10000 + vk::F2, INT_MIN, INT_MAX};
    std::vector<int> codes;
    for (int key = 0; key < 256; ++key) codes.push_back(key);
    codes.insert(codes.end(), std::begin(junk), std::end(junk));
    for (GameState state : allGameStates) {
        for (int key : codes) {
            // Settings and recorder are globals that outlive a Game. Without this, a toggle or
            // speed change made by one key would carry over into the next case.
            freshRun();
            Game g;
            Controller c(g);
            putInState(g, state);
            const Snapshot before = Snapshot::of(g);
            c.onKeyDown(key);
            ASSERT_EQ(watch.check(g), "") << "state " << state << " key " << key;
            // Compared before any tick, since ticking alone can change the game. Taken keys are
            // held only to the watch's rules here.
            if (!(key >= 0 && key < 256 && takes(state, key)))
                EXPECT_TRUE(Snapshot::of(g) == before) << "state " << state << " key " << key;
            for (int t = 0; t < 30; ++t) ASSERT_EQ(tick(g, c), "") << "state " << state << " key " << key;
        }
    }
}

// Each key held down for a thousand repeats, a tick between repeats as the system's
// auto-repeat gives them, then let go.
TEST_F(InputKeys, EveryKeyHeldForAThousandRepeatsInEveryState) {
    // The number must stay even: R, S and P are expected to come back to where they began.
    constexpr int repeats = 1000;
    for (GameState state : allGameStates) {
        for (int key = 0; key < 256; ++key) {
            freshRun();
            Game g;
            Controller c(g);
            putInState(g, state);
            // Cleared after putInState, so the sound counts below hold only what the held key and
            // its ticks caused.
            fake::recorder().sounds.clear();
            const Snapshot before = Snapshot::of(g);
            for (int i = 0; i < repeats; ++i) {
                c.onKeyDown(key);
                ASSERT_EQ(tick(g, c), "") << "state " << state << " key " << key << " repeat " << i;
            }
            ASSERT_EQ(settle(g, c), "") << "state " << state << " key " << key;
            const Snapshot after = Snapshot::of(g);
            // A full comparison is no use after a thousand ticks, because a running game moves by
            // itself. Only the state and the cursor's stack must stay; its row can rise with the
            // blocks.
            if (!takes(state, key)) {
                EXPECT_EQ(after.state, before.state) << "state " << state << " key " << key;
                EXPECT_EQ(after.cursor.stack, before.cursor.stack) << "state " << state << " key " << key;
                continue;
            }
            // Where a held key must end up; toggles pressed an even number of times come back.
            const std::string at =
                std::string("state ") + gameStateName(state) + " key " + std::to_string(key);
            if (key == vk::R || key == vk::S) {
                EXPECT_TRUE(soundOn && theSettings.scenery) << at;
                EXPECT_EQ(after.state, before.state) << at;
            } else if (key == vk::F2) {
                EXPECT_EQ(after.state, GameState::Playing) << at;
                // Each press during play ends a game with one sound, giving 1000. From the other
                // states the first press finds no game to end, giving 999.
                EXPECT_EQ(count(fake::recorder().sounds, "IDR_GAMEOVER"),
                          state == GameState::Playing ? repeats : repeats - 1) << at;
            } else if (key == vk::P) {
                EXPECT_EQ(after.state, state) << at;
            } else if (key == vk::Shift) {
                // A requested row with every repeat until the column reaches the spikes.
                EXPECT_EQ(after.state, GameState::GameOver) << at;
                // Ten rows are allowed only once the game has ended; during play the watch insists
                // on nine. Later repeats find a state that does not take Shift.
                EXPECT_EQ(g.column->stacks[0].size(), 10u) << at;
            } else if (key == vk::Space) {
                // Only one tick passes between presses while a flip is set to 5 steps, so this
                // also shows that a press during a running flip still counts.
                EXPECT_EQ(count(fake::recorder().sounds, "IDR_SWITCH"), repeats) << at;
            } else if (key == vk::Up) {
                EXPECT_EQ(g.column->cursor.row, 7) << at;
            } else if (key == vk::Down) {
                // The rise on the thousandth rules tick lifts the cursor off the bottom row.
                EXPECT_EQ(g.column->cursor.row, 2) << at;
            } else if (key == vk::Left || key == vk::Right) {
                // Left is written as stackCount - 1 steps forward, which keeps the left side of %
                // from going negative.
                const int step = key == vk::Right ? 1 : stackCount - 1;
                EXPECT_EQ(after.cursor.stack, (before.cursor.stack + repeats * step) % stackCount) << at;
                // The total is not wrapped: a thousand presses of Right take it down by 24000.
                EXPECT_EQ(after.spinTotal - before.spinTotal, key == vk::Right ? -24 * repeats : 24 * repeats) << at;
            } else if (key == vk::OpenBracket || key == vk::CloseBracket) {
                EXPECT_EQ(g.tiltTotal, key == vk::OpenBracket ? -70 : -90) << at;
            } else if (key == vk::Add) {
                // The start values are already the fast end, so Add has nothing to change.
                EXPECT_EQ(flipSteps, 5) << at;
                EXPECT_EQ(fallRate, 25) << at;
            } else if (key == vk::Subtract) {
                // The slowing stops at its documented cap, with the other settings in step.
                EXPECT_EQ(flipSteps, Controller::slowestFlipSteps) << at;
                // fallRate gains 5 for every 2 that flipSteps gains: flipSteps 9 would go with 25
                // + 5 * 4 / 2 = 35.
                EXPECT_EQ(fallRate, 25 + 5 * (Controller::slowestFlipSteps - 5) / 2) << at;
            }
        }
    }
}

class InputMenu : public InputTest {};

TEST_F(InputMenu, EveryCommandAndJunkIdInEveryStateKeepsTheRules) {
    const int ids[] = {cmd::NewGame, cmd::Exit, cmd::Pause, cmd::Sound, cmd::Room,
                       cmd::ViewHighScores, cmd::Rules, cmd::About,
                       0, -1, 1, 2, 111, 108, 1002, 1006, 40000, 40004, 65535,
                       0x10000 + cmd::NewGame, INT_MIN, INT_MAX};
    for (GameState state : allGameStates) {
        for (int id : ids) {
            freshRun();
            Game g;
            Controller c(g);
            putInState(g, state);
            // Taken before onInitMenu, so for junk ids the comparison also proves that opening the
            // menu changes nothing.
            const Snapshot before = Snapshot::of(g);
            c.onInitMenu();
            ASSERT_EQ(menuProblem(g), "") << "state " << state;
            // Sent even when the item is greyed, so the Controller itself has to refuse what the
            // state does not allow.
            c.onCommand(id);
            const std::string at = std::string("state ") + gameStateName(state) + " command " +
                                   std::to_string(id);
            ASSERT_EQ(watch.check(g), "") << at;
            const Snapshot after = Snapshot::of(g);
            const fake::Recorder& r = fake::recorder();
            switch (id) {
            case cmd::NewGame: EXPECT_EQ(after.state, GameState::Playing) << at; break;
            case cmd::Exit: EXPECT_EQ(r.destroyCount, 1) << at; break;
            case cmd::Pause:
                EXPECT_EQ(after.state, state == GameState::Playing  ? GameState::Paused
                                       : state == GameState::Paused ? GameState::Playing
                                                                    : state)
                    << at;
                break;
            // freshRun turned the sound on, so one command must leave it off.
            case cmd::Sound: EXPECT_FALSE(soundOn) << at; break;
            case cmd::Room: EXPECT_FALSE(theSettings.scenery) << at; break;
            case cmd::ViewHighScores:
                EXPECT_EQ(after.state,
                          state == GameState::Playing || state == GameState::Paused
                              ? state
                              : GameState::ViewingHighScores)
                    << at;
                break;
            case cmd::Rules:
            case cmd::About:
                // Closed by the fake's answer, with the game as it was.
                EXPECT_EQ(r.dialogs.size(), 1u) << at;
                EXPECT_EQ(after.state, state) << at;
                break;
            // A full comparison works here because no tick has run since the snapshot.
            default: EXPECT_TRUE(after == before) << at; break;
            }
            // The recorder keeps the marks of the last onInitMenu, so the menu must be opened
            // again before it can be checked against the new state.
            c.onInitMenu();
            ASSERT_EQ(menuProblem(g), "") << at;
            for (int t = 0; t < 100; ++t) ASSERT_EQ(tick(g, c), "") << at;
        }
    }
}

}  // namespace
