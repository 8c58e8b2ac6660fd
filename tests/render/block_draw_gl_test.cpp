// Drawing one Block: its colour by code, nothing for an empty place, grey and scaled while
// it explodes, and the matrix and colour as they were afterwards.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/block.h"
#include "render/block_mesh.h"
#include "tests/support/scene_probe.h"

namespace {

// Draws single blocks in an offscreen context and compares what comes out with fixed expectations.
// Each test builds a Block with no owner, optionally fills its shrinkQueue to make it explode, and
// calls draw(false). Two tests turn captured polygons into vertices to check colour and position,
// while the others compare GL snapshots taken before and after the draw. SetUp must confirm the
// context before it sets any GL state.
class BlockDrawGl : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        gameState();
        flatLight();
    }
    // Built with the fixture, so the context exists before SetUp runs, and each test gets a fresh
    // one.
    OffscreenGl gl{200, 200};
};

// The member pointer picks the coordinate to measure; an empty list gives 0.
double maxAbs(const std::vector<ProbeVertex>& vs, double ProbeVertex::*axis) {
    double m = 0;
    for (const ProbeVertex& v : vs) m = std::max(m, std::abs(v.*axis));
    return m;
}

TEST_F(BlockDrawGl, ColourByCode) {
    struct Case {
        int code;
        bool exploding;
        float r, g, b;
    };
    // Exploding turns only the empty code grey: code 2 keeps its own colour with a filled queue.
    const Case cases[] = {
        {0, false, 0.9f, 0.08f, 0.3f},          {1, false, 0.2f, 0.5f, 0.2f},
        {2, false, 0.2f, 0.1f, 0.756f},         {3, false, 0.9f, 0.95f, 0.2f},
        {4, false, 0.596f, 0.1176f, 0.6078f},   {5, false, 0.2196f, 0.6745f, 0.945f},
        {GreyColour, false, 0.62f, 0.62f, 0.62f}, {EmptyColour, true, 0.62f, 0.62f, 0.62f},
        {2, true, 0.2f, 0.1f, 0.756f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << (c.exploding ? " exploding" : ""));
        Block block(nullptr, c.code);
        if (c.exploding) block.shrinkQueue = {0.9, 0.8};
        const std::vector<ProbeVertex> vs = vertices(capture([&] { block.draw(false); }, 1));
        // Without this, a block that drew nothing would pass, as the loop below would check no
        // vertices.
        ASSERT_FALSE(vs.empty());
        for (const ProbeVertex& v : vs) {
            ASSERT_NEAR(v.r, c.r, 0.005);
            ASSERT_NEAR(v.g, c.g, 0.005);
            ASSERT_NEAR(v.b, c.b, 0.005);
            ASSERT_NEAR(v.a, 1.0f, 0.005);
        }
    }
}

TEST_F(BlockDrawGl, EmptyPlaceDrawsNothingAndKeepsState) {
    Block block(nullptr, EmptyColour);
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    glTranslatef(0.5f, 0, 0);
    const GlSnapshot before = GlSnapshot::take();
    EXPECT_TRUE(capture([&] { block.draw(false); }, 1).empty());
    EXPECT_TRUE(GlSnapshot::take() == before);
}

// An explosion shrinks the block uniformly about its centre, by the front of its queue.
TEST_F(BlockDrawGl, ShrinkScalesAboutTheCentre) {
    Block whole(nullptr, 4);
    Block shrinking(nullptr, EmptyColour);
    // Only the front counts: a vertex at z 0.2 must land at 0.1, and using 0.4 would put it at
    // 0.08, far outside the tolerance.
    shrinking.shrinkQueue = {0.5, 0.4};
    const auto full = vertices(capture([&] { whole.draw(false); }, 1));
    const auto half = vertices(capture([&] { shrinking.draw(false); }, 1));
    // The loop indexes both lists together, so their lengths must match first.
    ASSERT_EQ(full.size(), half.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        ASSERT_NEAR(half[i].x, 0.5 * full[i].x, 1e-4);
        ASSERT_NEAR(half[i].y, 0.5 * full[i].y, 1e-4);
        ASSERT_NEAR(half[i].z, 0.5 * full[i].z, 1e-4);
    }
    // Pins the absolute size too, since the ratios alone would hold for a mesh of any size.
    EXPECT_NEAR(maxAbs(full, &ProbeVertex::z), 0.21, 0.005);
}

TEST_F(BlockDrawGl, LeavesMatrixColourAndMaterial) {
    struct Case {
        int code;
        bool exploding;
    };
    for (const Case c : {Case{0, false}, Case{GreyColour, false}, Case{EmptyColour, true}}) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        Block block(nullptr, c.code);
        if (c.exploding) block.shrinkQueue = {0.3};
        // Starts every case from the same matrix; otherwise the rotations and translations would
        // pile up.
        glLoadIdentity();
        glRotatef(33, 1, 2, 3);
        glTranslatef(0.1f, -0.2f, 0.3f);
        glColor4f(0.25f, 0.5f, 0.75f, 0.5f);
        const GlSnapshot before = GlSnapshot::take();
        block.draw(false);
        EXPECT_TRUE(GlSnapshot::take() == before);
        // The material is checked apart from the snapshot because drawing is expected to leave its
        // own values set.
        GLfloat specular[4], shininess;
        glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
        glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
        EXPECT_FLOAT_EQ(specular[0], 2.4f);
        EXPECT_FLOAT_EQ(specular[3], 1.0f);
        EXPECT_FLOAT_EQ(shininess, 12.0f);
    }
}

}  // namespace
