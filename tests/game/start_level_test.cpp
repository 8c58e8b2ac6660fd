// A game started above level 1: that level's rise, room and level cubes, as if the levels
// below were cleared, and a score that stays out of the high-score table.
#include <gtest/gtest.h>

#include "game/column.h"
#include "game/game.h"
#include "game/settings.h"
#include "tests/support/rules_fixture.h"

namespace {

// Starts games at chosen levels and checks what the level sets: the rise period, the room, the
// cubes and whether the game is practice. Each start stores the level in the settings and then
// begins a new game, which is when the level is taken up. One Game object lives through a test, so
// its high-score table carries over from one start to the next.
class StartLevelTest : public RulesTest {
protected:
    void startAt(int level) {
        Settings s;
        s.startLevel = level;
        applySettings(s);
        game.newGame();
    }

    Game game;
};

TEST_F(StartLevelTest, AGameBeginsWithItsLevelsRiseRoomAndCubes) {
    struct Case {
        int level, risePeriod, room;
        bool practice;
    };
    // Level 1 is the game as it always was; 11 wraps round the ten rooms; 20 is the last row.
    for (const Case c : {Case{1, 1000, 0, false}, Case{9, 175, 8, true}, Case{11, 155, 0, true},
                         Case{20, 50, 9, true}}) {
        startAt(c.level);
        EXPECT_EQ(game.column->risePeriod, c.risePeriod) << c.level;
        EXPECT_EQ(game.column->levelIndex, c.level - 1) << c.level;
        EXPECT_EQ(game.column->riseProgress, 0) << c.level;
        // The room is (level - 1) % 10: level 9 gives 8, level 11 gives 0 and level 20 gives 9.
        EXPECT_EQ(game.room.index, c.room) << c.level;
        EXPECT_EQ(game.scorePanel->level(), c.level) << c.level;
        EXPECT_EQ(game.scorePanel->score(), 0) << c.level;
        EXPECT_EQ(game.practice(), c.practice) << c.level;
        EXPECT_EQ(game.state(), GameState::Playing);
    }
}

TEST_F(StartLevelTest, TheNextLevelComesAfterFiftyBlocksAsIfTheLevelsBelowWereCleared) {
    startAt(9);
    game.addScore(50);
    EXPECT_EQ(game.scorePanel->level(), 9) << "fifty blocks are the level's share, not past it";
    // The total is now 53, past the fifty that kept the game at level 9.
    game.addScore(3);
    EXPECT_EQ(game.scorePanel->level(), 10);
    // riseTable counts from 0, so entry 9 belongs to level 10.
    EXPECT_EQ(game.column->risePeriod, riseTable[9]);
    EXPECT_EQ(game.room.index, 9);
}

TEST_F(StartLevelTest, APracticeScoreStaysOutOfTheTableAndLevelOnesGoesIn) {
    // Level 9 must come first: the check for an untouched table expects 0 at the top, and the
    // level 1 game leaves its score there.
    for (int level : {9, 1}) {
        fake::recorder().dialogs.clear();
        startAt(level);
        game.addScore(5);
        // A score of 0 would make a kept and an ignored result look the same in the table.
        ASSERT_GT(game.scorePanel->score(), 0);
        game.gameOver();
        if (level > 1) {
            EXPECT_EQ(game.banner.mode, BannerGameOver) << "the banner of any game's end";
            EXPECT_TRUE(game.banner.visible);
            EXPECT_TRUE(fake::recorder().dialogs.empty()) << "no name box for a practice game";
            EXPECT_EQ(game.state(), GameState::GameOver);
            EXPECT_EQ(game.highScores.score(0), 0) << "the table is not touched";
        } else {
            EXPECT_EQ(fake::recorder().dialogs, std::vector<std::string>{"HighScoreBox"});
            EXPECT_EQ(game.state(), GameState::ViewingHighScores);
            EXPECT_EQ(game.highScores.score(0), game.scorePanel->score());
        }
    }
}

TEST_F(StartLevelTest, AChangedStartLevelWaitsForTheNextGame) {
    startAt(1);
    // Copies the settings in force, so the start level is the only change.
    Settings s = theSettings;
    s.startLevel = 5;
    applySettings(s);
    EXPECT_EQ(game.column->risePeriod, 1000);
    // Practice follows the level the running game began with, not the one now stored.
    EXPECT_FALSE(game.practice());
    game.newGame();
    EXPECT_EQ(game.column->risePeriod, 300);
    EXPECT_TRUE(game.practice());
}

}  // namespace
