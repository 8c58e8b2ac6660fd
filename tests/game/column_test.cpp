// The column's rules: the no-line fill, the cursor, flips, line search, gravity and falls.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/game.h"
#include "tests/support/rules_fixture.h"

namespace {

// Rule checks for a column, run mainly on boards laid out by hand. A typical test clears the
// board, colours a few blocks, acts through the cursor, a flip, a search or gravity, and then
// steps time with tick. Colours move or vanish at once, while queues of angles, shrink sizes and
// fall frames are used up one entry a tick, so most timing checks count what is left in a queue.
// Explosions are read from the score panel's running total, which is why later checks in a test
// expect sums.
class ColumnTest : public NewGameTest {
protected:
    int exploded() const { return game.scorePanel->clearedBlocks; }
    void tick(int n) {
        for (int i = 0; i < n; ++i) c.tick();
    }
};

// Takes each block as the start of a line running to the next two stacks. The remainder by 15
// closes the ring, so a start at stack 13 looks at 13, 14 and 0; the 15 must equal stackCount.
bool anyLineInPlayRows(const Column& c, int top) {
    for (int s = 0; s < stackCount; ++s)
        for (int r = 1; r <= top; ++r) {
            const Block& b = c.at(s, r);
            if (b.sameColour(c.at((s + 1) % 15, r)) && b.sameColour(c.at((s + 2) % 15, r)))
                return true;
            // Upright lines are looked for downwards. Starting at row 3 keeps r - 2 at 1 or more,
            // so the grey row 0 is never compared.
            if (r >= 3 && b.sameColour(c.at(s, r - 1)) && b.sameColour(c.at(s, r - 2)))
                return true;
        }
    return false;
}

// At namespace scope so that the clock lambda can read it without a capture.
unsigned currentSeed;

TEST_F(ColumnTest, ResetFillsFiveRowsWithNoLineAcrossTheSeamOrUpright) {
    // The lambda reads currentSeed at each call, so installing it once serves all 200 seeds.
    gameRandom().clock = [] { return currentSeed; };
    for (currentSeed = 1; currentSeed <= 200; ++currentSeed) {
        c.reset(5, 8);
        for (int s = 0; s < stackCount; ++s) {
            // Nine rows: grey row 0, five filled rows and the empty rows 6 to 8. It is an ASSERT
            // because the checks below read up to row 8.
            ASSERT_EQ(c.stacks[s].size(), 9u);
            EXPECT_EQ(c.at(s, 0).colour, GreyColour);
            for (int r = 1; r <= 5; ++r) {
                EXPECT_GE(c.at(s, r).colour, 0);
                EXPECT_LE(c.at(s, r).colour, 5);
            }
            for (int r = 6; r <= 8; ++r) EXPECT_EQ(c.at(s, r).colour, EmptyColour);
        }
        ASSERT_FALSE(anyLineInPlayRows(c, 5)) << "seed " << currentSeed;
        EXPECT_EQ(c.cursor.row, 3);
        EXPECT_EQ(c.riseProgress, 0);
        EXPECT_EQ(c.risePeriod, 1000);
    }
}

TEST_F(ColumnTest, ConstructionPutsTheCursorOnStacks14And0) {
    Game fresh;
    // The cursor is stored as its left stack, and its right half lies on the next stack round the
    // ring, here 14 + 1 wrapping to 0. cursorPart gives 1 for the left half, 2 for the right and 0
    // elsewhere.
    EXPECT_EQ(fresh.column->cursor, (GridPos{14, 3}));
    EXPECT_EQ(fresh.column->cursorPart(14, 3), 1);
    EXPECT_EQ(fresh.column->cursorPart(0, 3), 2);
    EXPECT_EQ(fresh.column->cursorPart(1, 3), 0);
}

TEST_F(ColumnTest, NewGameKeepsTheCursorStack) {
    c.cursor = GridPos{6, 7};
    c.reset(5, 8);
    // Only the row goes back to 3; stack 6 survives the reset.
    EXPECT_EQ(c.cursor, (GridPos{6, 3}));
}

TEST_F(ColumnTest, APlaceOutsideTheColumnAssertsOrReadsEmptyAndKeepsNoWrite) {
    c.reset(5, 8);
    // Flattens the whole column, so one comparison at the end finds a stray write in any stack or
    // row.
    const auto colours = [this] {
        std::vector<int> all;
        for (const auto& stack : c.stacks)
            for (const Block& b : stack) all.push_back(b.colour);
        return all;
    };
    const std::vector<int> before = colours();
    // One step beyond each edge, then a row far beyond. After reset(5, 8) the rows are 0 to 8, so
    // 9 is the first row too high.
    const GridPos outside[] = {{-1, 1}, {stackCount, 1}, {0, -1}, {0, 9}, {7, 40}};
    for (const GridPos p : outside) {
        // With asserts on, the write runs in a child process that must die with a message holding
        // this word, so this process keeps its board. With NDEBUG the write runs here, and the
        // checks below look for its traces.
        EXPECT_DEBUG_DEATH(c.at(p.stack, p.row).setColour(3), "holds")
            << p.stack << "," << p.row;
#ifdef NDEBUG
        EXPECT_EQ(c.at(p.stack, p.row).colour, EmptyColour) << p.stack << "," << p.row;
        c.at(p.stack, p.row).setColour(4);
        // Reads through the const overload what was just written through the other one, so both
        // must give an empty block.
        EXPECT_EQ(std::as_const(c).at(p.stack, p.row).colour, EmptyColour);
#endif
    }
    EXPECT_EQ(colours(), before);
}

TEST_F(ColumnTest, CursorMovesWrapAroundTheRingAndStopAtThePlayRows) {
    struct Case {
        GridPos from;
        int move;
        bool accepted;
        GridPos to;
    };
    // Sideways moves wrap between stacks 14 and 0, while up stops at row 7 and down at row 1. The
    // last case passes a code that is none of the four moves: it is accepted and the cursor stays
    // put.
    const Case cases[] = {
        {{14, 3}, MoveRight, true, {0, 3}},  {{0, 3}, MoveLeft, true, {14, 3}},
        {{7, 7}, MoveUp, false, {7, 7}},     {{7, 6}, MoveUp, true, {7, 7}},
        {{7, 1}, MoveDown, false, {7, 1}},   {{7, 2}, MoveDown, true, {7, 1}},
        {{7, 4}, 9, true, {7, 4}},
    };
    for (const Case& k : cases) {
        c.cursor = k.from;
        EXPECT_EQ(c.moveCursor(k.move), k.accepted) << k.from.stack << "," << k.from.row;
        EXPECT_EQ(c.cursor, k.to);
    }
}

TEST_F(ColumnTest, FlipExchangesAtOnceAndAnimatesFourTicks) {
    clearBoard(c);
    c.cursor = GridPos{14, 1};
    c.at(14, 1).setColour(2);
    c.at(0, 1).setColour(4);
    c.flip();
    EXPECT_EQ(c.at(14, 1).colour, 4);
    EXPECT_EQ(c.at(0, 1).colour, 2);
    EXPECT_EQ(c.flipLeft, (GridPos{14, 1}));
    EXPECT_EQ(c.flipRight, (GridPos{0, 1}));
    // The halves turn in opposite senses, in steps of 36 towards 0. The first angle is already one
    // step into the half turn, 180 - 36 = 144, which leaves four angles for four ticks.
    EXPECT_EQ(c.flipLeftAngles, (AngleQueue{-144, -108, -72, -36}));
    EXPECT_EQ(c.flipRightAngles, (AngleQueue{144, 108, 72, 36}));
    tick(3);
    EXPECT_EQ(c.flipLeft, (GridPos{14, 1}));
    tick(1);
    // The positions are given up in the same tick that uses the last angle, not one tick later.
    EXPECT_EQ(c.flipLeft, NoPos);
    EXPECT_EQ(c.flipRight, NoPos);
    EXPECT_TRUE(c.flipLeftAngles.empty());
}

TEST_F(ColumnTest, FlipIntoAnEmptyPlaceFallsWhenTheAnimationEndsThenSearchesOnLanding) {
    clearBoard(c);
    c.at(0, 1).setColour(3);  // holds up the red at (0, 2)
    c.at(0, 2).setColour(0);
    // These two reds wait beside the empty (1, 1), so a red landing there completes a line over
    // stacks 1 to 3.
    c.at(2, 1).setColour(0);
    c.at(3, 1).setColour(0);
    c.cursor = GridPos{0, 2};
    c.flip();                 // the red moves over the empty (1, 1)
    EXPECT_EQ(c.at(1, 2).colour, 0);
    tick(4);                  // the flip ends: the red drops into (1, 1) with 7 frames,
    EXPECT_EQ(c.at(1, 1).colour, 0);  // the first of them shown in the same tick
    EXPECT_EQ(c.at(1, 1).fallQueue.size(), 6u);
    // Five of the six remaining frames go, leaving the block one frame above its landing.
    tick(5);
    EXPECT_EQ(exploded(), 0);  // the search waits for the landing
    tick(1);
    // The click and the explosion come in the same tick as the last fall frame.
    EXPECT_EQ(count(fake::recorder().sounds, "IDR_CLICK"), 1);
    EXPECT_EQ(exploded(), 3);
}

TEST_F(ColumnTest, FlippingTwoEmptyPlacesStillAnimatesFourTicks) {
    clearBoard(c);
    c.cursor = GridPos{5, 6};
    c.flip();
    tick(3);
    // Four angles less three ticks: an exchange of nothing takes as long as any other.
    EXPECT_EQ(c.flipLeftAngles.size(), 1u);
    tick(1);
    EXPECT_TRUE(c.flipLeftAngles.empty());
    EXPECT_EQ(exploded(), 0);
}

TEST_F(ColumnTest, InterruptedFlipDropsItsFramesAndSearchesBeforeTheNewExchange) {
    clearBoard(c);
    c.at(0, 1).setColour(1);
    c.at(1, 1).setColour(1);
    c.at(3, 1).setColour(1);
    c.at(2, 1).setColour(5);
    c.cursor = GridPos{2, 1};
    c.flip();          // (2,1) and (3,1) exchange: green line 0,1,2
    EXPECT_EQ(exploded(), 0);
    c.cursor = GridPos{7, 1};
    c.flip();          // the four dropped frames each run the search: the line goes at once
    // Still 3 after several searches, so no block is counted twice.
    EXPECT_EQ(exploded(), 3);
    EXPECT_EQ(c.flipLeft, (GridPos{7, 1}));
    EXPECT_EQ(c.flipLeftAngles.size(), 4u);
}

struct LineCase {
    const char* name;
    std::vector<GridPos> cells;  // all of colour 2
    int expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineSearch : public ColumnTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineSearch, CountsEveryExplodedBlockOnce) {
    clearBoard(c);
    for (const GridPos& p : GetParam().cells) c.at(p.stack, p.row).setColour(2);
    c.findMatches();
    EXPECT_EQ(exploded(), GetParam().expected);
    // One sound for the whole search, even when two lines cross, and none without a line.
    EXPECT_EQ(count(fake::recorder().sounds, "IDR_EXPLODE"), GetParam().expected > 0 ? 1 : 0);
    // Exploded blocks turn empty at once, before any tick; without a line they keep colour 2.
    const int expectedColour = GetParam().expected > 0 ? EmptyColour : 2;
    for (const GridPos& p : GetParam().cells) EXPECT_EQ(c.at(p.stack, p.row).colour, expectedColour);
}

// A full ring holds 15 overlapping triples, one from each stack, yet must count as 15 blocks.
std::vector<GridPos> wholeRing() {
    std::vector<GridPos> v;
    for (int s = 0; s < 15; ++s) v.push_back({s, 4});
    return v;
}

// In ell the corner (3, 1) lies in both lines, so 3 + 3 - 1 = 5 blocks go; in plus the shared
// block is (5, 2). The names become test name suffixes, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineSearch,
    ::testing::Values(LineCase{"seam", {{14, 1}, {0, 1}, {1, 1}}, 3},
                      LineCase{"seamFour", {{13, 2}, {14, 2}, {0, 2}, {1, 2}}, 4},
                      LineCase{"ring", wholeRing(), 15},
                      LineCase{"ell", {{3, 1}, {4, 1}, {5, 1}, {3, 2}, {3, 3}}, 5},
                      LineCase{"plus", {{4, 2}, {5, 2}, {6, 2}, {5, 1}, {5, 3}}, 5},
                      LineCase{"upright", {{6, 1}, {6, 2}, {6, 3}}, 3},
                      LineCase{"uprightFour", {{6, 1}, {6, 2}, {6, 3}, {6, 4}}, 4},
                      LineCase{"twoOnly", {{6, 1}, {7, 1}}, 0},
                      LineCase{"gap", {{6, 1}, {7, 1}, {9, 1}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColumnTest, TheGreyRowNeverExplodes) {
    clearBoard(c);
    c.at(6, 1).setColour(GreyColour);
    c.at(6, 2).setColour(GreyColour);  // grey over grey over the grey row: still no line
    c.findMatches();
    EXPECT_EQ(exploded(), 0);
    EXPECT_EQ(c.at(6, 0).colour, GreyColour);
}

TEST_F(ColumnTest, ExplosionShrinksNineTicksThenTheBlocksAboveFall) {
    clearBoard(c);
    for (int s = 3; s <= 5; ++s) c.at(s, 1).setColour(0);
    c.at(4, 2).setColour(1);
    c.at(4, 3).setColour(2);
    c.findMatches();
    EXPECT_EQ(c.at(4, 1).shrinkQueue.size(), 9u);
    EXPECT_DOUBLE_EQ(c.at(4, 1).shrinkQueue.front(), 0.9);
    // One of the nine shrink frames is left, and gravity must not act before it is gone.
    tick(8);
    EXPECT_EQ(c.at(4, 2).colour, 1);  // still waiting above the shrinking block
    EXPECT_TRUE(c.at(4, 2).fallQueue.empty());
    tick(1);
    // One row down: 7 moving frames; the block resting on it waits 2 more. Each has shown
    // its first frame in the tick that gave them.
    EXPECT_EQ(c.at(4, 1).colour, 1);
    // Both blocks have already changed rows. Only their lift still draws them higher up.
    EXPECT_EQ(c.at(4, 2).colour, 2);
    const auto& lower = c.at(4, 1).fallQueue;
    const auto& upper = c.at(4, 2).fallQueue;
    ASSERT_EQ(lower.size(), 6u);
    ASSERT_EQ(upper.size(), 8u);
    // A block waiting for a one-row drop is drawn at the full lift of 0.45; the next frame is its
    // first moving one.
    EXPECT_FLOAT_EQ(upper[0].lift, 0.45f);  // the second waiting frame
    EXPECT_LT(upper[1].lift, 0.45f);
    // The last frame has no lift and normal size, so nothing jumps when the queue runs out.
    EXPECT_NEAR(lower.back().lift, 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(lower.back().width, 1.0f);
    EXPECT_FLOAT_EQ(lower.back().height, 1.0f);
    for (std::size_t k = 1; k < lower.size(); ++k) EXPECT_LT(lower[k].lift, lower[k - 1].lift);
    EXPECT_GT(lower[3].height, 1.0f);  // stretched along the axis mid-fall
    EXPECT_LT(lower[3].width, 1.0f);
}

TEST_F(ColumnTest, FallFrameCountsGrowWithTheDrop) {
    // Frames for drops of 1 to 6 rows. They grow more slowly than the distance: four rows take 15
    // frames, not 28.
    const int expected[] = {7, 10, 12, 15, 16, 18};
    for (int rows = 1; rows <= 6; ++rows) {
        clearBoard(c);
        for (int r = 1; r <= rows; ++r) c.at(9, r).setColour(EmptyColour);
        c.at(9, rows + 1).setColour(3);
        // Called without a tick, so the queue is still whole: one row gives 7 here, where the
        // tests that tick find 6.
        c.applyGravity();
        EXPECT_EQ(c.at(9, 1).colour, 3);
        EXPECT_EQ(static_cast<int>(c.at(9, 1).fallQueue.size()), expected[rows - 1]) << rows;
    }
}

TEST_F(ColumnTest, ALandingCompletesALineScoredWithARaisedMultiplier) {
    clearBoard(c);
    // Three yellows stand upright in stack 2 under a green; greens wait at (1, 1), (3, 1).
    c.at(1, 1).setColour(1);
    c.at(3, 1).setColour(1);
    for (int r = 1; r <= 3; ++r) c.at(2, r).setColour(3);
    c.at(2, 4).setColour(1);
    c.findMatches();
    EXPECT_EQ(exploded(), 3);
    EXPECT_EQ(game.scorePanel->score(), 1);  // 3 blocks at level 1, multiplier 1
    tick(9);                                 // the shrink ends: the green drops three rows
    EXPECT_EQ(c.at(2, 1).colour, 1);
    // A three-row drop has 12 frames, and the tick that began it has used one.
    EXPECT_EQ(c.at(2, 1).fallQueue.size(), 11u);
    tick(10);
    EXPECT_EQ(exploded(), 3);
    tick(1);                                 // it lands and completes the green line
    EXPECT_EQ(exploded(), 6);
    // The same three blocks at level 1 earn 1 at first and 2 with the multiplier raised, 3 in all.
    EXPECT_EQ(game.scorePanel->score(), 1 + 1 * 1 * 2);
}

}  // namespace
