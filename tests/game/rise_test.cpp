// The rising column: the rise period, new rows, SHIFT requests, level speed-ups, game over.
#include <gtest/gtest.h>

#include "game/game.h"
#include "tests/support/rules_fixture.h"

namespace {

using RiseTest = NewGameTest;

// The period starts at 1000 rules ticks. Progress counts up to 999, and the next tick adds the row
// and returns to 0; tickRules answers false because the game goes on.
TEST_F(RiseTest, TheThousandthRulesTickAddsARowAndTheNineHundredNinetyNinthDoesNot) {
    const int below = c.at(4, 1).colour;
    for (int i = 0; i < 999; ++i) ASSERT_FALSE(game.tickRules());
    EXPECT_EQ(c.riseProgress, 999);
    EXPECT_EQ(c.cursor.row, 3);
    EXPECT_FALSE(game.tickRules());
    EXPECT_EQ(c.riseProgress, 0);
    EXPECT_EQ(c.cursor.row, 4);               // the cursor stays on the same blocks
    EXPECT_EQ(c.at(4, 2).colour, below);      // everything moved up one row
}

TEST_F(RiseTest, ANewRowKeepsNineBlocksAStackAndFormsNoLine) {
    for (int round = 0; round < 30; ++round) {
        // One step short of the period, so the single riseStep below adds a row without a thousand
        // ticks.
        c.riseProgress = c.risePeriod - 1;
        c.riseStep();
        for (int s = 0; s < stackCount; ++s) {
            ASSERT_EQ(c.stacks[s].size(), 9u);
            EXPECT_EQ(c.at(s, 0).colour, GreyColour);
            const Block& b = c.at(s, 1);
            ASSERT_GE(b.colour, 0);
            // The modulo closes the ring: stack 14 is compared with stacks 0 and 1. The next check
            // looks up the stack through rows 1 to 3, so neither direction may hold three alike.
            EXPECT_FALSE(b.sameColour(c.at((s + 1) % 15, 1)) && b.sameColour(c.at((s + 2) % 15, 1)));
            EXPECT_FALSE(b.sameColour(c.at(s, 2)) && b.sameColour(c.at(s, 3)));
        }
        // Keep the top rows clear so the game goes on.
        for (auto& stack : c.stacks)
            for (int r = 6; r <= 8; ++r) stack[r].setColour(EmptyColour);
    }
    EXPECT_EQ(game.state(), GameState::Playing);
}

TEST_F(RiseTest, ARiseEndsTheGameOnlyWhenRowSevenHoldsABlock) {
    struct Case {
        int row;
        bool ends;
    };
    for (Case k : {Case{6, false}, Case{7, true}}) {
        // Both cases share one recorder, so it is emptied to make the sound count belong to this
        // case alone.
        fake::reset();
        game.newGame();
        clearBoard(c);
        c.at(11, k.row).setColour(4);
        c.riseProgress = c.risePeriod - 1;
        EXPECT_EQ(game.tickRules(), k.ends) << k.row;
        EXPECT_EQ(game.state(), k.ends ? GameState::GameOver : GameState::Playing);
        // A block in row 6 moves to row 7 and play continues with nine a stack. A block already in
        // row 7 ends the game, and the tenth block stays.
        EXPECT_EQ(c.stacks[0].size(), k.ends ? 10u : 9u);
        EXPECT_EQ(count(fake::recorder().sounds, "IDR_GAMEOVER"), k.ends ? 1 : 0);
        EXPECT_EQ(fake::recorder().running(rulesTimer), !k.ends);
    }
}

// The cursor normally climbs with the blocks, but row 7 is its limit. The cleared board keeps this
// rise from ending the game.
TEST_F(RiseTest, TheCursorStaysInRowSevenWhenItIsAlreadyThere) {
    clearBoard(c);
    c.cursor.row = 7;
    c.riseProgress = c.risePeriod - 1;
    c.riseStep();
    EXPECT_EQ(c.cursor.row, 7);
}

TEST_F(RiseTest, ShiftQueuesHundredStepsAndTheRowRisesOnTheEleventhTick) {
    clearBoard(c);
    c.requestRow();
    std::deque<int> expected;
    for (int v = 0; v <= 1100; v += 100) expected.push_back(v);
    EXPECT_EQ(c.shiftQueue, expected);
    c.requestRow();  // ignored while values are queued
    EXPECT_EQ(c.shiftQueue, expected);
    // Ten ticks use up 0 to 900, and progress reads 901, the tenth value plus one. The eleventh
    // takes 1000, which completes the period.
    for (int i = 0; i < 10; ++i) c.tick();
    EXPECT_EQ(c.riseProgress, 901);
    EXPECT_EQ(c.cursor.row, 3);
    c.tick();
    EXPECT_EQ(c.cursor.row, 4);
    EXPECT_EQ(c.riseProgress, 0);
    EXPECT_TRUE(c.shiftQueue.empty());  // the 1100 left over is dropped
}

TEST_F(RiseTest, AShiftThatReachesTheTopEndsTheGameOnce) {
    clearBoard(c);
    c.at(2, 7).setColour(1);
    c.requestRow();
    // The game ends on the eleventh tick; the nine that follow show that nothing left in the queue
    // ends it a second time.
    for (int i = 0; i < 20; ++i) c.tick();
    EXPECT_EQ(game.state(), GameState::GameOver);
    EXPECT_EQ(count(fake::recorder().sounds, "IDR_GAMEOVER"), 1);
    EXPECT_TRUE(c.shiftQueue.empty());
}

// Progress is scaled with the period: 500 of 1000 is half way, and so is 350 of 700. Without this
// the column would jump at a level-up.
TEST_F(RiseTest, ALevelUpShortensThePeriodAndKeepsTheHeight) {
    c.riseProgress = 500;
    game.levelUp();
    EXPECT_EQ(c.risePeriod, 700);
    EXPECT_EQ(c.riseProgress, 350);
    EXPECT_EQ(c.levelIndex, 1);
    EXPECT_EQ(game.room.index, 1);
    EXPECT_EQ(count(fake::recorder().sounds, "IDR_LEVELUP"), 1);
}

TEST_F(RiseTest, PeriodsFollowTheTableAndStayAtFiftyPastIt) {
    // Starts with the period after the first speed-up, hence level - 1 below; the opening 1000 is
    // not listed. Levels 19 and 20 both give 50, and levelIndex goes on counting after the period
    // has stopped shrinking.
    const int expected[] = {700, 500, 400, 300, 260, 230, 200, 175, 165, 155,
                            145, 135, 125, 115, 105, 95,  90,  85,  50,  50};
    for (int level = 1; level <= 20; ++level) {
        c.speedUp();
        EXPECT_EQ(c.risePeriod, expected[level - 1]) << level;
    }
    for (int i = 0; i < 5; ++i) c.speedUp();
    EXPECT_EQ(c.levelIndex, 25);
    EXPECT_EQ(c.risePeriod, 50);
}

TEST_F(RiseTest, TheTenthLevelUpBringsBackTheFirstRoomAndANewGameStartsThere) {
    for (int i = 0; i < 9; ++i) game.levelUp();
    EXPECT_EQ(game.room.index, 9);
    game.levelUp();
    EXPECT_EQ(game.room.index, 0);
    // Leaves room 0 again, so that finding index 0 after newGame proves a reset.
    game.levelUp();
    game.newGame();
    EXPECT_EQ(game.room.index, 0);
}

}  // namespace
