// A fixture for tests that build a Game: a fresh fake platform, a repeatable random source
// and a high-score store in a temporary folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/column.h"
#include "game/game.h"
#include "game/random.h"
#include "game/settings.h"
#include "scores/name_entry.h"
#include "tests/support/data_home.h"
#include "tests/support/fake_platform.h"

class RulesTest : public ::testing::Test {
protected:
    RulesTest() {
        fake::reset();
        fake::recorder().fallbackTexts = {{nameBoxId, "TESTER"}};
        gameRandom().clock = [] { return 20261222u; };
        applySettings(Settings{});   // the step counts and every switch at their defaults
    }
    ~RulesTest() override { gameRandom().clock = Random::wallClockSeconds; }

    TempDataHome home;
};

// The same with a game just begun, and its column at hand.
class NewGameTest : public RulesTest {
protected:
    NewGameTest() { game.newGame(); }

    Game game;
    Column& c = *game.column;
};

// Empties rows 1 and up of every stack and drops all running animation, keeping row 0 grey.
inline void clearBoard(Column& c) {
    for (auto& stack : c.stacks)
        for (std::size_t r = 0; r < stack.size(); ++r) {
            stack[r].setColour(r == 0 ? GreyColour : EmptyColour);
            stack[r].shrinkQueue.clear();
            stack[r].fallQueue.clear();
        }
    c.flipLeftAngles.clear();
    c.flipRightAngles.clear();
    c.flipLeft = c.flipRight = NoPos;
    c.shiftQueue.clear();
}

inline int count(const std::vector<std::string>& v, const std::string& item) {
    int n = 0;
    for (const auto& s : v) n += s == item;
    return n;
}
