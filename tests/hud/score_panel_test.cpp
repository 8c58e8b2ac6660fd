// Scoring of match passes: the points table, the level and cascade multipliers, the
// level-up once enough blocks have gone, and the reset for a new game.
#include <gtest/gtest.h>

#include "game/game.h"
#include "hud/score_panel.h"
#include "tests/support/fake_platform.h"

namespace {

// Checks how a match pass turns into points, cascade and level. addBlocks adds basePoints(count)
// times level times cascade to the score, raises the cascade by one and adds the count to
// clearedBlocks; once that total exceeds fifty times the level, the level goes up. panelAt puts
// the game's own panel into a chosen starting state through setValue, so the level digits do not
// roll, and leaves the score to the test.
class ScorePanelTest : public ::testing::Test {
protected:
    // Runs after the game member has been constructed, so whatever that left recorded in the fake
    // platform is dropped before the test body starts.
    void SetUp() override { fake::reset(); }

    // A panel at a given level and cascade, with a settled score.
    ScorePanel& panelAt(int level, int cascade, int cleared = 0) {
        ScorePanel& p = *game.scorePanel;
        p.levelDigits->setValue(level);
        p.cascade = cascade;
        p.clearedBlocks = cleared;
        return p;
    }

    Game game;
};

}  // namespace

TEST(BasePoints, GrowsSteeplyWithThePass) {
    // Beyond 18 each further block adds 50, which the last case follows far out: 600 + 25 * 50 =
    // 1850 for 45 blocks.
    const struct {
        int n, base;
    } cases[] = {{1, 1},   {2, 1},   {3, 1},   {4, 2},   {5, 4},   {6, 8},   {7, 10},
                 {8, 12},  {9, 14},  {10, 16}, {11, 18}, {12, 20}, {13, 30}, {14, 50},
                 {15, 100}, {16, 200}, {17, 300}, {18, 500}, {19, 550}, {20, 600}, {45, 1850}};
    for (const auto& c : cases) EXPECT_EQ(basePoints(c.n), c.base) << c.n << " blocks";
}

TEST_F(ScorePanelTest, StartsBeforeTheFirstGameAtLevelZero) {
    ScorePanel panel(&game);
    EXPECT_EQ(panel.level(), 0);
    EXPECT_EQ(panel.score(), 0);
    EXPECT_EQ(panel.cascade, 1);
    EXPECT_EQ(panel.clearedBlocks, 0);
    EXPECT_EQ(panel.game, &game);
    EXPECT_FALSE(panel.scoreCaption);
}

TEST_F(ScorePanelTest, PassesScoreBaseTimesLevelTimesCascade) {
    // For example, 6 blocks at level 3 and cascade 2 give 8 * 3 * 2 = 48, and 20 blocks at level 2
    // give 600 * 2 = 1200.
    const struct {
        int level, cascade, score, count, points;
    } cases[] = {
        {1, 1, 0, 3, 1},
        {1, 2, 1, 4, 4},
        {3, 2, 0, 6, 48},
        {2, 1, 0, 20, 1200},
        {1, 1, 99990, 5, 4},   // past what five cubes show: the score keeps it
    };
    for (const auto& c : cases) {
        // This also sets clearedBlocks back to 0, so the counts of the cases do not add up and
        // none causes a level-up.
        ScorePanel& p = panelAt(c.level, c.cascade);
        p.scoreDigits->setValue(c.score);
        p.addBlocks(c.count);
        EXPECT_EQ(p.score(), c.score + c.points) << c.count << " blocks at level " << c.level;
        EXPECT_EQ(p.cascade, c.cascade + 1);
        EXPECT_EQ(p.clearedBlocks, c.count);
    }
}

TEST_F(ScorePanelTest, CascadeCountsUpUntilReset) {
    ScorePanel& p = panelAt(1, 1);
    p.addBlocks(3);
    EXPECT_EQ(p.score(), 1);
    EXPECT_EQ(p.cascade, 2);
    // At cascade 2 four blocks give 2 * 2 = 4; after resetCascade the same four give 2.
    p.addBlocks(4);
    EXPECT_EQ(p.score(), 1 + 4);
    p.resetCascade();
    p.addBlocks(4);
    EXPECT_EQ(p.score(), 5 + 2);
}

TEST_F(ScorePanelTest, LevelRisesOnceMoreThanFiftyTimesTheLevelHaveGone) {
    // The limit itself is not enough: 47 + 3 = 50 stays at level 1, while 48 + 3 = 51 rises. The
    // total is kept through a rise.
    const struct {
        int cleared, count;
        bool rises;
    } cases[] = {{47, 3, false}, {48, 3, true}, {0, 51, true}, {50, 1, true}, {49, 1, false}};
    for (const auto& c : cases) {
        // Without this, a level-up sound from an earlier case would still be in the recorder.
        fake::reset();
        ScorePanel& p = panelAt(1, 1, c.cleared);
        p.scoreDigits->setValue(0);
        p.addBlocks(c.count);
        EXPECT_EQ(p.level(), c.rises ? 2 : 1) << c.cleared << " + " << c.count;
        EXPECT_EQ(p.clearedBlocks, c.cleared + c.count);
        // The pass is scored at the level it was made in.
        EXPECT_EQ(p.score(), basePoints(c.count));
        EXPECT_EQ(fake::recorder().sounds,
                  c.rises ? std::vector<std::string>{"IDR_LEVELUP"} : std::vector<std::string>{});
    }
}

TEST_F(ScorePanelTest, LevelUpGoesThroughTheGame) {
    // Level 2 lasts up to 100 blocks, so starting there the next pass, to 103, ends it.
    ScorePanel& p = panelAt(2, 1, 100);
    const int room = game.room.index;
    p.addBlocks(3);
    EXPECT_EQ(p.level(), 3);
    // A level-up moves on to the next room, with index 9 followed by 0.
    EXPECT_EQ(game.room.index, (room + 1) % 10);
    // Level 3 is left after more than 150 blocks, not 101.
    p.addBlocks(45);
    // 103 + 45 = 148, still within the 150 of level 3.
    EXPECT_EQ(p.level(), 3);
}

TEST_F(ScorePanelTest, ResetRollsOnlyTheChangedPlacesBack) {
    ScorePanel& p = panelAt(4, 5, 170);
    p.scoreDigits->setValue(1230);
    p.reset();
    EXPECT_EQ(p.level(), 1);
    EXPECT_EQ(p.score(), 0);
    EXPECT_EQ(p.cascade, 1);
    EXPECT_EQ(p.clearedBlocks, 0);
    EXPECT_EQ(p.levelDigits->cubes[0].current(), 1);
    EXPECT_FALSE(p.levelDigits->cubes[0].rollAngles.empty());
    EXPECT_TRUE(p.levelDigits->cubes[1].rollAngles.empty());
    // From the units up, 1230 is 0, 3, 2, 1, 0: the outer two places already show 0 and have
    // nothing to roll.
    const bool rolls[5] = {false, true, true, true, false};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p.scoreDigits->cubes[i].current(), 0) << i;
        EXPECT_EQ(!p.scoreDigits->cubes[i].rollAngles.empty(), rolls[i]) << i;
    }
    // Fifteen ticks are one full roll, and the panel's tick advances both numbers.
    for (int t = 0; t < 15; ++t) p.tick();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(p.scoreDigits->cubes[i].rollAngles.empty()) << i;
    EXPECT_TRUE(p.levelDigits->cubes[0].rollAngles.empty());
}

TEST_F(ScorePanelTest, FirstResetRollsTheLevelFromZeroToOne) {
    ScorePanel panel(&game);
    // A new panel stands at level 0, so the reset to 1 is a change and rolls, while the score is 0
    // already.
    panel.reset();
    EXPECT_EQ(panel.level(), 1);
    EXPECT_EQ(panel.levelDigits->cubes[0].previous(), 0);
    EXPECT_EQ(panel.levelDigits->cubes[0].current(), 1);
    EXPECT_FALSE(panel.levelDigits->cubes[0].rollAngles.empty());
    EXPECT_TRUE(panel.scoreDigits->cubes[0].rollAngles.empty());
}

TEST_F(ScorePanelTest, ScoreShowsItsLowestFivePlaces) {
    ScorePanel& p = panelAt(1, 1);
    p.scoreDigits->rollTo(123456);
    EXPECT_EQ(p.score(), 123456);
    // Units first; the leading 1 of 123456 would need a sixth cube.
    const int shown[5] = {6, 5, 4, 3, 2};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p.scoreDigits->cubes[i].current(), shown[i]);
}
