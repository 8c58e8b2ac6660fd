// Drawing the column: where the rise puts the rows, the ring layout, the fall frame, the
// half-circle flip path, the cursor brackets, and the matrix and colour left unchanged.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/column.h"
#include "game/game.h"
#include "tests/support/fake_platform.h"
#include "tests/support/rules_fixture.h"
#include "tests/support/scene_probe.h"

namespace {

class ColumnDrawGl : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        gameState();
        flatLight();
        clearColumn();
    }

    // Nine rows of empty places, the cursor and the flip out of the way.
    void clearColumn() {
        column.stacks.assign(stackCount, std::deque<Block>());
        for (auto& stack : column.stacks)
            for (int row = 0; row < 9; ++row) stack.emplace_back(&column, EmptyColour);
        column.riseProgress = 0;
        column.risePeriod = 1000;
        column.cursor = GridPos{0, 100};   // no row shows the cursor
        column.flipLeft = column.flipRight = NoPos;
        column.flipLeftAngles.clear();
        column.flipRightAngles.clear();
    }

    OffscreenGl gl{200, 200};
    Column column{nullptr};
};

void expectSameVertices(const std::vector<ProbeVertex>& got, const std::vector<ProbeVertex>& want,
                        double tolerance) {
    ASSERT_EQ(got.size(), want.size());
    ASSERT_FALSE(got.empty());
    for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_NEAR(got[i].x, want[i].x, tolerance) << "vertex " << i;
        ASSERT_NEAR(got[i].y, want[i].y, tolerance) << "vertex " << i;
        ASSERT_NEAR(got[i].z, want[i].z, tolerance) << "vertex " << i;
    }
}

bool isRed(const ProbeVertex& v) { return v.r > 0.99f && v.g < 0.01f && v.b < 0.01f; }

TEST_F(ColumnDrawGl, RiseOffsetPlacesRowZero) {
    struct Case {
        int progress, period;
        double offset;
    };
    const Case cases[] = {
        {0, 1000, -0.225}, {500, 1000, 0.0}, {999, 1000, -0.225 + 0.45 * 999 / 1000},
        {0, 37, -0.225},   {36, 37, -0.225 + 0.45 * 36 / 37},
    };
    for (const Case& c : cases) {
        column.risePeriod = c.period;
        EXPECT_DOUBLE_EQ(column.riseOffset(c.progress), c.offset) << c.progress << "/" << c.period;
    }
    column.risePeriod = 1000;
    EXPECT_NEAR(column.riseOffset(0) + 8 * rowPitch, 3.375, 1e-12);
}

// A block is drawn at its stack's angle on the ring, at its row's height above the rise.
TEST_F(ColumnDrawGl, BlocksStandOnTheRing) {
    struct Case {
        int stack, row, progress;
    };
    for (const Case c : {Case{0, 0, 0}, Case{3, 2, 0}, Case{14, 8, 700}}) {
        SCOPED_TRACE(testing::Message() << "stack " << c.stack << " row " << c.row);
        clearColumn();
        column.at(c.stack, c.row).setColour(1);
        column.riseProgress = c.progress;
        const auto got = vertices(capture([&] { column.draw(false); }));
        const double z = column.riseOffset(c.progress) + rowPitch * c.row;
        Block reference(nullptr, 1);
        const auto want = vertices(capture([&] {
            glRotated(24.0 * c.stack, 0, 0, 1);
            glTranslated(1, 0, z);
            reference.draw(false);
        }));
        expectSameVertices(got, want, 2e-4);
    }
}

// Translation first, then the stretch along the axis and the narrowing across the stack.
TEST_F(ColumnDrawGl, FallFrameLiftsAndStretches) {
    column.at(5, 3).setColour(2);
    const auto rest = vertices(capture([&] { column.drawBlockAt(5, 3, false); }, 2));
    column.at(5, 3).fallQueue = {FallFrame{0.9f, 0.8f, 1.25f}, FallFrame{0.5f, 1, 1}};
    const auto falling = vertices(capture([&] { column.drawBlockAt(5, 3, false); }, 2));
    std::vector<ProbeVertex> want = rest;
    for (ProbeVertex& v : want) {
        v.y *= 0.8;
        v.z = v.z * 1.25 + 0.9;
    }
    expectSameVertices(falling, want, 2e-4);
}

// Each flipping block travels on a half circle of radius 0.209 about the point midway
// between its two stacks, turned to that middle frame; also across the seam of the ring.
TEST_F(ColumnDrawGl, FlipPathDisplacements) {
    struct Case {
        int angle;
        double radial, tangential;
    };
    const Case cases[] = {
        {-144, -0.1228, 0.1691}, {-108, -0.1988, 0.0646}, {-72, -0.1988, -0.0646},
        {-36, -0.1228, -0.1691}, {144, 0.1228, -0.1691},  {108, 0.1988, -0.0646},
        {72, 0.1988, 0.0646},    {36, 0.1228, 0.1691},
    };
    for (int left : {4, 14}) {
        const int right = (left + 1) % stackCount;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "stacks " << left << "/" << right << " angle " << c.angle);
            clearColumn();
            const bool atLeft = c.angle < 0;
            const int stack = atLeft ? left : right;
            column.at(stack, 4).setColour(3);
            column.flipLeft = GridPos{left, 4};
            column.flipRight = GridPos{right, 4};
            column.flipLeftAngles = {atLeft ? c.angle : -c.angle, -36};
            column.flipRightAngles = {atLeft ? -c.angle : c.angle, 36};
            const auto got = vertices(capture([&] {
                glRotated(24.0 * stack, 0, 0, 1);
                glTranslated(1, 0, 0);
                column.drawBlockAt(stack, 4, false);
            }));
            Block reference(nullptr, 3);
            const auto want = vertices(capture([&] {
                glRotated(24.0 * left + 12, 0, 0, 1);
                glTranslated(1 + c.radial, c.tangential, 0);
                reference.draw(false);
            }));
            expectSameVertices(got, want, 3e-4);
        }
    }
}

// Each part's bracket: six red ellipsoids just in front of the face, reaching past the
// block's inner edge towards its partner and closing its outer edge.
TEST_F(ColumnDrawGl, CursorBrackets) {
    EXPECT_TRUE(capture([&] { column.drawCursorMarker(0, false); }, 1).empty());
    struct Case {
        int part;
        double minY, maxY, meanY;
    };
    // Five slices leave the sides short of the full radius, so the y extents are loose; the
    // mean tells which way the bracket opens.
    for (const Case c : {Case{1, -0.24, 0.25, -0.0433}, Case{2, -0.25, 0.24, 0.0433}}) {
        SCOPED_TRACE(testing::Message() << "part " << c.part);
        const auto polygons = capture([&] { column.drawCursorMarker(c.part, false); }, 1);
        const auto vs = vertices(polygons);
        ASSERT_FALSE(vs.empty());
        double minX = 1, maxX = -1, minY = 1, maxY = -1, minZ = 1, maxZ = -1, sumY = 0;
        for (const ProbeVertex& v : vs) {
            ASSERT_TRUE(isRed(v));
            sumY += v.y;
            minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
            minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
            minZ = std::min(minZ, v.z), maxZ = std::max(maxZ, v.z);
        }
        EXPECT_NEAR(minX, 0.23, 0.003);
        EXPECT_NEAR(maxX, 0.27, 0.003);
        EXPECT_NEAR(minY, c.minY, 0.025);
        EXPECT_NEAR(maxY, c.maxY, 0.025);
        EXPECT_NEAR(sumY / vs.size(), c.meanY, 0.01);
        EXPECT_NEAR(minZ, -0.255, 0.003);
        EXPECT_NEAR(maxZ, 0.255, 0.003);
    }
}

// The cursor shows on empty places too, once per block of the pair, in the row's frame.
TEST_F(ColumnDrawGl, CursorDrawnOverEmptyPlaces) {
    column.cursor = GridPos{14, 6};
    const auto one = capture([&] { column.drawCursorMarker(1, false); }, 1);
    const auto polygons = capture([&] { column.draw(false); });
    int red = 0;
    for (const ProbePolygon& p : polygons) {
        if (!isRed(p.v[0])) continue;
        ++red;
        const double z = p.v[0].z - (column.riseOffset(0) + 6 * rowPitch);
        EXPECT_LT(std::abs(z), 0.26);
    }
    EXPECT_EQ(red, 2 * static_cast<int>(one.size()));
}

TEST_F(ColumnDrawGl, EmptyColumnDrawsOnlyTheGreyRow) {
    for (auto& stack : column.stacks) stack[0].setColour(GreyColour);
    const auto polygons = capture([&] { column.draw(false); });
    Block grey(nullptr, GreyColour);
    const auto one = capture([&] { grey.draw(false); }, 1);
    EXPECT_EQ(polygons.size(), stackCount * one.size());
    for (const ProbeVertex& v : vertices(polygons)) ASSERT_LT(v.z, 0.0);
}

// A paused game hides its column; playing and ended games show it.
TEST_F(ColumnDrawGl, PausedGameDrawsNothing) {
    fake::reset();
    TempDataHome home;   // an ended game may store its score
    Game game;
    game.newGame();
    const Column& c = *game.column;
    struct Case {
        const char* name;
        std::function<void()> action;
        bool drawn;
    };
    const Case cases[] = {
        {"playing", [] {}, true},
        {"paused", [&] { game.togglePause(); }, false},
        {"resumed", [&] { game.togglePause(); }, true},
        {"over", [&] { game.gameOver(); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.action();
        const GlSnapshot before = GlSnapshot::take();
        const auto polygons = capture([&] { c.draw(false); });
        EXPECT_EQ(!polygons.empty(), k.drawn);
        EXPECT_TRUE(GlSnapshot::take() == before);
    }
    EXPECT_EQ(game.state(), GameState::GameOver);
}

TEST_F(ColumnDrawGl, LeavesMatrixAndColour) {
    for (auto& stack : column.stacks)
        for (int row = 0; row < 6; ++row) stack[row].setColour(row == 0 ? GreyColour : row % 6);
    column.cursor = GridPos{7, 3};
    column.flipLeft = GridPos{7, 3};
    column.flipRight = GridPos{8, 3};
    column.flipLeftAngles = {-108, -72};
    column.flipRightAngles = {108, 72};
    column.at(2, 4).fallQueue = {FallFrame{0.3f, 0.9f, 1.1f}};
    column.at(9, 2).shrinkQueue = {0.6};
    column.riseProgress = 321;

    struct Case {
        const char* name;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"column", [&] { column.draw(false); }},
        {"left flip block", [&] { column.drawBlockAt(7, 3, false); }},
        {"right flip block", [&] { column.drawBlockAt(8, 3, false); }},
        {"falling block", [&] { column.drawBlockAt(2, 4, false); }},
        {"left bracket", [&] { column.drawCursorMarker(1, false); }},
        {"right bracket", [&] { column.drawCursorMarker(2, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glLoadIdentity();
        glTranslatef(0, 0, -5);
        glRotatef(-80, 1, 0, 0);
        glColor4f(0.2f, 0.2f, 1, 1);
        const GlSnapshot before = GlSnapshot::take();
        c.draw();
        EXPECT_TRUE(GlSnapshot::take() == before);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

}  // namespace
