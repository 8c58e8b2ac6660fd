// The end of a game and the start of the next, through the Controller: a game ends once, its
// score is final once handed to the table, and a new board starts still and unrisen.
#include <gtest/gtest.h>

#include "app/commands.h"
#include "app/controller.h"
#include "game/game.h"
#include "platform/keys.h"
#include "scores/name_entry.h"
#include "tests/support/rules_fixture.h"

namespace {

class GameEndTest : public RulesTest {
protected:
    GameEndTest() {
        enteredName.clear();
        game.newGame();
    }

    int blocks() const {
        int n = 0;
        for (const auto& stack : game.column->stacks)
            for (const Block& b : stack) n += b.colour >= 0;
        return n;
    }
    bool allStill() const {
        const Column& c = *game.column;
        for (const auto& stack : c.stacks)
            for (const Block& b : stack)
                if (!b.shrinkQueue.empty() || !b.fallQueue.empty()) return false;
        return c.flipLeftAngles.empty() && c.flipRightAngles.empty() && c.shiftQueue.empty();
    }
    void tick(int n) {
        for (int i = 0; i < n; ++i) game.tickAnimation();
    }
    // Row 1 reads 0 0 1 0 from stack 0 with the cursor on stacks 2 and 3: Space makes a line
    // of three once the flip has played.
    void lineOnTheNextFlip() {
        Column& c = *game.column;
        clearBoard(c);
        for (int s : {0, 1, 3}) c.at(s, 1).setColour(0);
        c.at(2, 1).setColour(1);
        c.cursor = GridPos{2, 1};
    }

    Game game;
    Controller controller{game};
};

// Shift then, within a tick, the end of the game: the row must neither rise behind the name
// dialog (a second game over) nor into the next board.
TEST_F(GameEndTest, ARowAskedForAtTheEndRisesNeitherBehindTheDialogNorInTheNextGame) {
    struct Case {
        const char* how;
        bool byF2;
    };
    for (Case k : {Case{"F2", true}, Case{"File > New Game", false}}) {
        SCOPED_TRACE(k.how);
        fake::reset();
        game.newGame();
        clearBoard(*game.column);
        for (int s = 0; s < stackCount; ++s) game.column->at(s, 7).setColour(s % 3);
        game.scorePanel->scoreDigits->setValue(40);
        fake::recorder().script = {fake::DialogStep{{{nameBoxId, "FIRST"}}, 1}};
        fake::recorder().fallbackTexts = {{nameBoxId, "SECOND"}};
        fake::recorder().whileDialogOpen = [&] { tick(20); };

        controller.onKeyDown(vk::Shift);
        if (k.byF2) controller.onKeyDown(vk::F2);
        else controller.onCommand(cmd::NewGame);
        EXPECT_EQ(count(fake::recorder().sounds, "IDR_GAMEOVER"), k.byF2 ? 1 : 0);
        EXPECT_EQ(fake::recorder().dialogs.size(), k.byF2 ? 1u : 0u);
        EXPECT_EQ(game.state(), GameState::Playing);
        tick(20);
        EXPECT_EQ(blocks(), 75) << "the new board rose";
        EXPECT_EQ(game.column->stacks[0].size(), 9u);
        if (k.byF2) {
            EXPECT_EQ(game.highScores.name(0), "FIRST");
            EXPECT_EQ(game.highScores.name(1), "empty");
        }
    }
}

TEST_F(GameEndTest, ALineCompletedAsTheLastRowRisesScoresNothing) {
    lineOnTheNextFlip();
    Column& c = *game.column;
    c.at(9, 7).setColour(4);
    c.riseProgress = c.risePeriod - 1;
    game.scorePanel->scoreDigits->setValue(7);
    game.scorePanel->clearedBlocks = 49;   // the three blocks would bring a level-up
    fake::recorder().script = {fake::DialogStep{{{nameBoxId, "ADA"}}, 1}};

    controller.onKeyDown(vk::Space);
    controller.onRulesTimer();
    ASSERT_EQ(game.state(), GameState::ViewingHighScores);
    EXPECT_EQ(game.highScores.score(0), 7);
    tick(30);
    EXPECT_EQ(count(fake::recorder().sounds, "IDR_EXPLODE"), 1) << "the line still explodes on screen";
    EXPECT_EQ(c.at(0, 2).colour, EmptyColour);   // row 1 before the rise
    EXPECT_EQ(game.scorePanel->score(), 7);
    EXPECT_EQ(game.scorePanel->level(), 1);
    EXPECT_EQ(game.scorePanel->clearedBlocks, 49);
    EXPECT_EQ(count(fake::recorder().sounds, "IDR_LEVELUP"), 0);
}

TEST_F(GameEndTest, PointsStillCountWhilePaused) {
    lineOnTheNextFlip();
    controller.onKeyDown(vk::Space);
    controller.onKeyDown(vk::P);
    ASSERT_EQ(game.state(), GameState::Paused);
    tick(30);
    EXPECT_EQ(game.scorePanel->score(), 1);
}

TEST_F(GameEndTest, ANewGameDuringAnExplosionStartsWithEveryBlockStill) {
    struct Case {
        const char* how;
        int key;
        int ticks;   // into the explosion when the new game starts
    };
    for (Case k : {Case{"F2 mid-flip", vk::F2, 2}, Case{"F2 mid-shrink", vk::F2, 8},
                   Case{"menu mid-shrink", 0, 8}}) {
        SCOPED_TRACE(k.how);
        game.newGame();
        lineOnTheNextFlip();
        game.column->at(2, 2).setColour(5);   // falls once the line has gone
        controller.onKeyDown(vk::Space);
        tick(k.ticks);
        if (k.key != 0) controller.onKeyDown(k.key);
        else controller.onCommand(cmd::NewGame);
        EXPECT_TRUE(allStill());
        tick(30);
        EXPECT_EQ(blocks(), 75);
    }
}

TEST_F(GameEndTest, ANameBoxTornDownUnansweredStoresNoName) {
    game.scorePanel->scoreDigits->setValue(50);
    fake::recorder().script = {fake::DialogStep{{{nameBoxId, "ALICE"}}, 1}};
    controller.onKeyDown(vk::F2);
    ASSERT_EQ(game.highScores.name(0), "ALICE");

    game.scorePanel->scoreDigits->setValue(80);
    fake::recorder().fallbackTexts = {{nameBoxId, ""}};   // the box is still empty as the game ends
    controller.onKeyDown(vk::F2);
    ASSERT_EQ(fake::recorder().abandonedDialogs, 1);
    EXPECT_EQ(game.highScores.name(0), "ALICE");
    EXPECT_EQ(game.highScores.score(0), 50);
    EXPECT_EQ(game.highScores.name(1), "empty");
    game.highScores.load();
    EXPECT_EQ(game.highScores.score(0), 50) << "nothing new was stored";
    EXPECT_EQ(game.highScores.name(1), "empty");
}

TEST_F(GameEndTest, KeypadMinusStopsAtAFlipOfAboutTenSeconds) {
    for (int i = 0; i < 1000; ++i) controller.onKeyDown(vk::Subtract);
    EXPECT_EQ(flipSteps, Controller::slowestFlipSteps);
    controller.onKeyDown(vk::Space);
    int ticks = 0;
    while (!game.column->flipLeftAngles.empty()) {
        game.tickAnimation();
        ++ticks;
    }
    EXPECT_LE(ticks * tickMs, 10000);
    EXPECT_GE(ticks * tickMs, 9000);
    controller.onKeyDown(vk::Add);
    EXPECT_EQ(flipSteps, Controller::slowestFlipSteps - 2) << "plus comes back from the cap";
}

}  // namespace
