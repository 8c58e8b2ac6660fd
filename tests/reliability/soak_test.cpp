// The soak: a seeded run of a million animation ticks (the rules ticking while a game is
// played) driven through the Controller by random keys of every code, held keys, menu
// commands with junk ids, menu openings, dialog answers and restarts of the program,
// checking every invariant after every input and every tick. SPINDREL_SOAK_TICKS and
// SPINDREL_SOAK_SEED run a longer or another one.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <random>

#include "platform/keys.h"
#include "scores/name_entry.h"
#include "tests/reliability/game_watch.h"
#include "tests/reliability/rules_oracle.h"

// The soak's own heap stays under half a megabyte, but AddressSanitizer keeps 256 MB of
// freed blocks by default and never gives pages back, so a long run's resident size crept
// up as block sizes spread over its size classes. A smaller quarantine, returned to the
// system, still catches a use after free and keeps the run near 150 MB however long.
extern "C" __attribute__((used)) const char* __asan_default_options() {
    return "quarantine_size_mb=64:allocator_release_to_os_interval_ms=1000";
}

namespace {

using namespace reliability;

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// Random input with the odds of a restless player: mostly play keys, now and then anything.
class Player {
public:
    explicit Player(unsigned seed) : rng(seed) {}

    int below(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
    bool chance(int inThousand) { return below(1000) < inThousand; }

    int key() {
        struct Weighted {
            int key, weight;
        };
        static const Weighted keys[] = {
            {vk::Space, 150}, {vk::Left, 80}, {vk::Right, 80}, {vk::Up, 60}, {vk::Down, 60},
            {vk::Shift, 1},   {vk::P, 1},     {vk::R, 3},   {vk::S, 3},
            {vk::Add, 6},     {vk::Subtract, 3}, {vk::OpenBracket, 5}, {vk::CloseBracket, 5},
        };
        int total = 0;
        for (const Weighted& k : keys) total += k.weight;
        // One key in five is any code at all; F2 comes only that way, or games would be short.
        if (below(5) == 0) return below(256);
        int pick = below(total);
        for (const Weighted& k : keys) {
            // A player who has slowed the game to a crawl speeds it up again; the input
            // tests take the settings to their extremes.
            if (pick < k.weight) return k.key == vk::Subtract && flipSteps > 45 ? vk::Add : k.key;
            pick -= k.weight;
        }
        return 0;
    }

    // Exit is rare: each one ends a run of the program.
    int command() {
        static const int ids[] = {cmd::NewGame, cmd::Pause, cmd::Sound, cmd::Room,
                                  cmd::ViewHighScores, cmd::Rules, cmd::About,
                                  0, -1, 1, 2, 1002, 1006, 40000, 40004, 65535, INT_MIN, INT_MAX};
        const int n = sizeof ids / sizeof ids[0];
        if (below(40) == 0) return cmd::Exit;
        return below(4) == 0 ? static_cast<int>(rng()) : ids[below(n)];
    }

    // The keys that take the cursor to a flip that makes a line, and flip: without them a
    // random player hardly ever scores, levels up or cascades.
    std::vector<int> aim(const Column& c) {
        auto still = [&](int s, int r) {
            const Block& b = c.stacks[s][r];
            return b.colour >= 0 && b.shrinkQueue.empty() && b.fallQueue.empty();
        };
        const int start = below(stackCount);
        for (int k = 0; k < stackCount; ++k) {
            const int s = (start + k) % stackCount, t = (s + 1) % stackCount;
            for (int r = 1; r <= 7; ++r) {
                if (!still(s, r) || !still(t, r) || c.stacks[s][r].colour == c.stacks[t][r].colour) continue;
                if (!linedUp(c, s, r, c.stacks[t][r].colour, t) && !linedUp(c, t, r, c.stacks[s][r].colour, s))
                    continue;
                std::vector<int> keys;
                const int right = (s - c.cursor.stack + stackCount) % stackCount;
                for (int i = 0; i < std::min(right, stackCount - right); ++i)
                    keys.push_back(right <= stackCount - right ? vk::Right : vk::Left);
                for (int i = c.cursor.row; i < r; ++i) keys.push_back(vk::Up);
                for (int i = c.cursor.row; i > r; --i) keys.push_back(vk::Down);
                keys.push_back(vk::Space);
                return keys;
            }
        }
        return {};
    }

private:
    // Whether the colour, put at (s, r) in place of what comes from stack `from`, completes
    // three in a line.
    static bool linedUp(const Column& c, int s, int r, int colour, int from) {
        auto is = [&](int st, int row) {
            st = (st + stackCount) % stackCount;
            if (st == from && row == r) return false;
            if (row < 1 || row >= static_cast<int>(c.stacks[st].size())) return false;
            const Block& b = c.stacks[st][row];
            return b.colour == colour && b.shrinkQueue.empty() && b.fallQueue.empty();
        };
        int across = 1, up = 1;
        for (int d = 1; d < 3 && is(s + d, r); ++d) ++across;
        for (int d = 1; d < 3 && is(s - d, r); ++d) ++across;
        for (int d = 1; d < 3 && is(s, r + d); ++d) ++up;
        for (int d = 1; d < 3 && is(s, r - d); ++d) ++up;
        return across >= 3 || up >= 3;
    }

public:

    std::string text() {
        static const char* const pieces[] = {"A", "Z", "q", " ", "é", "ß", "日本", "😀", "\xcc\x81",
                                             "-", "7", "\t", "\xff", "\xc0\x80", "\x80", "\xe6\x97"};
        std::string t;
        switch (below(5)) {
        case 0: return "";
        case 1:   // a good name, maybe too long for the table
            for (int i = 1 + below(14); i > 0; --i) t += below(6) == 0 ? ' ' : char('A' + below(26));
            return t;
        case 2:   // a paste of thousands
            for (int i = below(10000); i > 0; --i) t += pieces[below(16)];
            return t;
        default:
            for (int i = 1 + below(20); i > 0; --i) t += pieces[below(16)];
            return t;
        }
    }

    fake::DialogStep answer() {
        static const int commands[] = {1, 1, 2, 2, 0, 3, 1006, -1};
        return {{{nameBoxId, text()}}, commands[below(8)]};
    }

private:
    std::mt19937 rng;
};

struct Counts {
    long ticks = 0;
    std::map<GameState, long> ticksIn;   // by state
    long keys = 0, commands = 0, menus = 0, holds = 0;
    long nameDialogs = 0, otherDialogs = 0, messages = 0;
    long scoringTicks = 0, risesToTheTop = 0, restarts = 0, quietSpells = 0, raisedStarts = 0;
    int topLevel = 0, topScore = 0, slowestFlip = 5;
};

class Soak : public WatchedGame {};

TEST_F(Soak, RandomInputForAMillionTicksKeepsEveryInvariant) {
    const long totalTicks = envNumber("SPINDREL_SOAK_TICKS", 1000000);
    const unsigned seed = static_cast<unsigned>(envNumber("SPINDREL_SOAK_SEED", 1));
    std::cout << "soak: seed " << seed << ", " << totalTicks << " ticks" << std::endl;

    Player player(seed);
    fake::Recorder& rec = fake::recorder();
    auto game = std::make_unique<Game>();
    auto controller = std::make_unique<Controller>(*game);
    game->highScores.load();   // as the program does when its window opens
    GameWatch watch;
    ScoreOracle points;
    points.follow(*game);
    unsigned boardSeen = boardsDealt();
    Counts n;
    Entries lastTable = tableOf(*game);
    std::size_t dialogsSeen = 0;
    int heldKey = -1, heldFor = 0;
    bool heldFresh = false;
    long quietUntil = -1, quietDeadline = 0;
    std::size_t lastHeight = 9;
    std::vector<int> plan;
    int lastScore = 0;

    auto press = [&](int key) {
        points.before(*game, key);
        controller->onKeyDown(key);
    };

    auto after = [&](const char* what) -> std::string {
        std::string broken = watch.check(*game);
        if (broken.empty()) broken = points.after(*game);
        if (broken.empty()) broken = gapProblem(*game);
        if (!broken.empty()) return std::string("after ") + what + ": " + broken;
        // Every name dialog closes with a name the table can take.
        for (; dialogsSeen < rec.dialogs.size(); ++dialogsSeen) {
            if (rec.dialogs[dialogsSeen] != "HighScoreBox") {
                ++n.otherDialogs;
                continue;
            }
            ++n.nameDialogs;
            if (nameProblem(enteredName) != nullptr || enteredName.size() > 9)
                return "name dialog closed with '" + enteredName.substr(0, 40) + "'";
        }
        for (const std::string& m : rec.messageBoxes)
            if (m != "Oops!: Please Enter A Name!" && m != "Oops!: Name can only contain letters and spaces!")
                return "message box " + m;
        n.messages += static_cast<long>(rec.messageBoxes.size());
        rec.messageBoxes.clear();
        // A changed table is on disk at once, whole.
        const Entries table = tableOf(*game);
        if (!sameEntries(table, lastTable)) {
            const std::string lost = insertProblem(lastTable, table);
            if (!lost.empty()) return std::string("after ") + what + ": " + lost;
            Entries stored;
            if (!storedEntries(stored) || !sameEntries(stored, table))
                return std::string("after ") + what + ": the table changed but the store does not hold it";
            lastTable = table;
        }
        return "";
    };

    // Exit ends the process; the next run starts from the store alone.
    auto restart = [&]() -> std::string {
        ++n.restarts;
        const bool loaded = !game->highScores.name(0).empty();
        const Entries before = tableOf(*game);
        controller.reset();
        game.reset();
        rec.timerRunning.clear();
        restoreSettings();
        game = std::make_unique<Game>();
        controller = std::make_unique<Controller>(*game);
        game->highScores.load();
        points.follow(*game);
        Entries stored;
        if (loaded && !sameEntries(tableOf(*game), before)) return "a restart lost high scores";
        if (!storedEntries(stored)) {
            for (int i = 0; i < highScoreCount; ++i)
                if (game->highScores.name(i) != "empty" || game->highScores.score(i) != 0)
                    return "no record, yet no defaults after a restart";
        }
        lastTable = tableOf(*game);
        return "";
    };

    // Every arrow adds a spin's frames and a tick takes one away: a player aiming at a flip
    // watches the view turn before the next press.
    auto waitsForCamera = [&](int key) {
        return (key == vk::Left || key == vk::Right) && game->spinAngles.size() > 60;
    };

    // A held key: pressed once, then repeated every tick as the desktop repeats it, whatever
    // the view is doing. The game takes a held arrow's repeat only once the view has all but
    // caught up, so holding one never leaves the camera more than a spin behind.
    auto repeat = [&](int key) -> std::string {
        const std::size_t before = game->spinAngles.size();
        const bool turning = (key == vk::Left || key == vk::Right) && game->state() == GameState::Playing;
        points.before(*game, key);
        controller->onKeyRepeat(key);
        const std::size_t after = game->spinAngles.size();
        if (turning && after > std::max(before, static_cast<std::size_t>(2 * spinSteps)))
            return "a held arrow ran ahead of the view: " + std::to_string(before) + " frames queued, then " +
                   std::to_string(after);
        return "";
    };

    while (n.ticks < totalTicks) {
        // Now and then the player lets go: whatever moves must come to rest.
        if (quietUntil < 0 && n.ticks % 50000 == 49999) {
            quietUntil = n.ticks;
            quietDeadline = n.ticks + drainBound(*game);
            heldKey = -1;
        }
        if (quietUntil >= 0) {
            if (whatMoves(*game).empty()) {
                quietUntil = -1;
                ++n.quietSpells;
            } else {
                ASSERT_LT(n.ticks, quietDeadline) << "still moving: " << whatMoves(*game);
            }
        } else if (!plan.empty()) {
            const int key = plan.front();
            if (!waitsForCamera(key)) {
                plan.erase(plan.begin());
                press(key);
                ASSERT_EQ(after("an aimed key"), "") << "tick " << n.ticks << " key " << key;
            }
        } else if (heldKey >= 0) {
            if (heldFresh) press(heldKey);
            else ASSERT_EQ(repeat(heldKey), "") << "tick " << n.ticks;
            heldFresh = false;
            if (--heldFor == 0 || (heldKey == vk::Subtract && flipSteps > 45)) heldKey = -1;
            ASSERT_EQ(after("a held key"), "") << "tick " << n.ticks << " key " << heldKey;
        } else if (player.chance(300)) {
            const int kind = player.below(100);
            const GameState state = game->state();
            if (kind < 30 && state == GameState::Playing) {
                plan = player.aim(*game->column);
            } else if (kind < 30 && player.chance(100)) {
                // A player between games starts the next one, and comes back from a pause.
                press(state == GameState::Paused ? vk::P : vk::F2);
                ASSERT_EQ(after("a start"), "") << "tick " << n.ticks;
            } else if (kind < 88) {
                ++n.keys;
                const int key = player.key();
                press(key);
                ASSERT_EQ(after("a key"), "") << "tick " << n.ticks << " key " << key;
            } else if (kind < 92) {
                ++n.holds;
                heldKey = player.key();
                heldFresh = true;
                heldFor = 5 + player.below(60);
            } else if (kind < 99) {
                ++n.menus;
                controller->onInitMenu();
                ASSERT_EQ(menuProblem(*game), "") << "tick " << n.ticks;
            } else {
                ++n.commands;
                const int id = player.command();
                const int destroyed = rec.destroyCount;
                controller->onCommand(id);
                ASSERT_EQ(after("a command"), "") << "tick " << n.ticks << " command " << id;
                if (rec.destroyCount != destroyed) ASSERT_EQ(restart(), "") << "tick " << n.ticks;
            }
        }
        // Answers wait for whichever dialog opens next.
        if (rec.script.empty() && player.chance(2))
            for (int i = player.below(4); i >= 0; --i) rec.script.push_back(player.answer());

        game->tickAnimation();
        if (rec.running(rulesTimer)) controller->onRulesTimer();
        ++n.ticks;
        ASSERT_EQ(after("a tick"), "") << "tick " << n.ticks;

        // Some games start where a long one would be, so the fastest rises get played: the
        // level and the blocks it took, as if cleared.
        if (boardsDealt() != boardSeen) {
            boardSeen = boardsDealt();
            if (game->state() == GameState::Playing && player.chance(250)) {
                const int from = 10 + player.below(11);
                while (game->scorePanel->level() < from) game->levelUp();
                game->scorePanel->clearedBlocks = 50 * (from - 1) + player.below(50);
                points.follow(*game);
                ++n.raisedStarts;
            }
        }

        ++n.ticksIn[game->state()];
        const std::size_t height = game->column->stacks[0].size();
        if (height == 10 && lastHeight == 9) ++n.risesToTheTop;
        lastHeight = height;
        n.scoringTicks += game->scorePanel->score() > lastScore;
        lastScore = game->scorePanel->score();
        n.topLevel = std::max(n.topLevel, game->scorePanel->level());
        n.topScore = std::max(n.topScore, game->scorePanel->score());
        n.slowestFlip = std::max(n.slowestFlip, flipSteps);
        // What the fake records is kept short; the points are followed from here on, or a
        // pass heard just after the sounds went would go unheard.
        if (rec.sounds.size() > 1000) {
            rec.sounds.clear();
            points.follow(*game);
        }
        if (rec.timerCalls.size() > 1000) rec.timerCalls.clear();
        if (rec.urls.size() > 1000) rec.urls.clear();
        if (rec.dialogs.size() > 1000) {
            rec.dialogs.clear();
            dialogsSeen = 0;
        }
    }

    std::cout << "soak: " << n.keys << " keys, " << n.holds << " held keys, " << n.commands
              << " commands, " << n.menus << " menu openings, " << n.restarts << " restarts, " << n.risesToTheTop << " games lost to the spikes, "
              << n.nameDialogs << " names entered, " << n.otherDialogs << " other dialogs, "
              << n.messages << " refusals, " << n.scoringTicks << " scoring ticks, " << n.quietSpells << " quiet spells, "
              << n.raisedStarts << " games from a raised level; top level "
              << n.topLevel << ", top score " << n.topScore << ", slowest flip "
              << n.slowestFlip << " frames" << std::endl;
    for (GameState s : allGameStates) {
        std::cout << "soak: " << n.ticksIn[s] << " ticks in state " << s << std::endl;
        EXPECT_GT(n.ticksIn[s], 0) << "never in state " << s;
    }
    // The run must have reached what it is meant to shake: names, refusals, restarts, rest.
    if (totalTicks >= 1000000) {
        EXPECT_GT(n.nameDialogs, 0);
        EXPECT_GT(n.messages, 0);
        EXPECT_GT(n.restarts, 0);
        EXPECT_GT(n.risesToTheTop, 0);
        EXPECT_GE(n.quietSpells, totalTicks / 50000 / 2);
        EXPECT_GT(n.topLevel, 20);
    }
}

}  // namespace
