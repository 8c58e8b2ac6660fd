// The room: the textured box with its repeats, the plain black floor when the scenery is
// off, the spikes under the ceiling either way, the surfaces' depth alone, and the state it
// leaves behind.
#include "game/room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <functional>
#include <vector>

#include "app/projection.h"
#include "tests/support/scene_probe.h"

namespace {

class RoomDrawGl : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        gameState();
        flatLight();
        room.initTextures();
    }

    OffscreenGl gl{200, 200};
    Room room;
};

bool onCeilingSpike(const ProbeVertex& v) {
    const double r = std::hypot(v.x, v.y);
    return v.z >= 3.35 - 1e-3 && v.z <= 3.6 + 1e-3 && r >= 0.79 && r <= 1.21;
}

bool near(double a, double b) { return std::abs(a - b) < 1e-3; }

TEST_F(RoomDrawGl, InitTexturesMakesTwentyFiveNamesInRoomZero) {
    room.index = 6;
    room.initTextures();
    EXPECT_EQ(room.index, 0);
    const std::set<unsigned> names(std::begin(room.textures), std::end(room.textures));
    EXPECT_EQ(names.size(), 25u);
    EXPECT_EQ(names.count(0u), 0u);
}

TEST_F(RoomDrawGl, PlainBackdropIsABlackFloorAndTheSpikes) {
    const auto polygons = capture([&] { room.draw({}, false); });
    int floor = 0, spikes = 0;
    for (const ProbeVertex& v : vertices(polygons)) {
        if (near(v.z, 0)) {
            EXPECT_TRUE(near(std::abs(v.x), 5) && near(std::abs(v.y), 5)) << v.x << ", " << v.y;
            EXPECT_TRUE(v.r == 0 && v.g == 0 && v.b == 0);
            ++floor;
        } else {
            ASSERT_TRUE(onCeilingSpike(v)) << v.x << ", " << v.y << ", " << v.z;
            EXPECT_NEAR(v.r, 0.5, 0.005);
            ++spikes;
        }
    }
    EXPECT_GE(floor, 4);
    EXPECT_GT(spikes, 15 * 8);
}

// Fifteen spikes, one over each stack, tips pointing down to 3.35.
TEST_F(RoomDrawGl, SpikesHangOverTheStacks) {
    const auto vs = vertices(capture([&] { room.draw({}, false); }));
    std::set<int> tipAngles;
    for (const ProbeVertex& v : vs) {
        if (!near(v.z, 3.35)) continue;
        const double angle = std::atan2(v.y, v.x) * 180 / 3.14159265358979 + 360;
        tipAngles.insert(static_cast<int>(std::lround(angle)) % 360);
        EXPECT_NEAR(std::hypot(v.x, v.y), 1, 0.002);
    }
    std::set<int> stacks;
    for (int i = 0; i < 15; ++i) stacks.insert(24 * i);
    EXPECT_EQ(tipAngles, stacks);
}

// The angle about z of a spike vertex, in whole degrees 0..359.
int angleOf(const ProbeVertex& v) {
    const double angle = std::atan2(v.y, v.x) * 180 / 3.14159265358979 + 360;
    return static_cast<int>(std::lround(angle)) % 360;
}

// The colour of each cone's tip, by the stack under it; red -1 where the tip has none, or
// vertices of different colours.
std::array<std::array<float, 3>, 15> tipColours(const std::vector<ProbePolygon>& polygons) {
    std::array<std::array<float, 3>, 15> colour;
    for (auto& c : colour) c = {-2, 0, 0};
    for (const ProbeVertex& v : vertices(polygons)) {
        if (!onCeilingSpike(v) || !near(v.z, 3.35)) continue;
        auto& c = colour[angleOf(v) / 24];
        const bool same = near(c[0], v.r) && near(c[1], v.g) && near(c[2], v.b);
        c = c[0] == -2 || same ? std::array<float, 3>{v.r, v.g, v.b} : std::array<float, 3>{-1, 0, 0};
    }
    return colour;
}

// A marked spike is red, pulsing with the ticks, twice as fast for the top row; the others
// stay grey. Cones are told apart by the angle of their tips, which sit over their stacks.
TEST_F(RoomDrawGl, MarkedSpikesPulseRed) {
    for (bool scenery : {true, false}) {
        SCOPED_TRACE(scenery ? "scenery" : "plain");
        SpikeMarks marks;
        marks.warning[4] = SpikeNear;
        marks.warning[10] = SpikeTop;
        std::array<std::array<float, 15>, 17> reds;
        for (int tick = 0; tick <= 16; ++tick) {
            SCOPED_TRACE(testing::Message() << "tick " << tick);
            marks.tick = 96 + tick;
            const auto colours = tipColours(capture([&] { room.draw(marks, scenery); }));
            for (int i = 0; i < 15; ++i) {
                const auto& c = colours[i];
                ASSERT_GE(c[0], 0) << "the cone over stack " << i;
                reds[tick][i] = c[0];
                if (i == 4 || i == 10) {
                    EXPECT_TRUE(c[0] >= 0.3f && c[1] < 0.25f && c[2] < 0.25f) << "red at stack " << i;
                } else {
                    EXPECT_TRUE(near(c[0], 0.5) && near(c[1], 0.5) && near(c[2], 0.5)) << "stack " << i;
                }
            }
        }
        const auto span = [&](int stack, int from, int to) {
            float lo = 1, hi = 0;
            for (int t = from; t <= to; ++t) {
                lo = std::min(lo, reds[t][stack]);
                hi = std::max(hi, reds[t][stack]);
            }
            return hi - lo;
        };
        EXPECT_GT(span(10, 0, 8), 0.3f) << "row 7's spike pulses";
        EXPECT_NEAR(reds[8][10], reds[0][10], 1e-3) << "row 7's pulse repeats every 8 ticks";
        EXPECT_GT(std::abs(reds[8][4] - reds[0][4]), 0.3f) << "row 6's is half way round at 8";
        EXPECT_NEAR(reds[16][4], reds[0][4], 1e-3) << "and repeats at 16";
    }
}

// The walls and ceiling appear only with the scenery on, with their repeats: room 8's
// jigsaw goes 14 times along each wall and 7 times up, 10 each way on the ceiling.
TEST_F(RoomDrawGl, BoxRepeatsItsTextures) {
    struct Case {
        int room;
        float floorRepeat, wallRepeat, ceilingRepeat;
    };
    const Case cases[] = {{0, 5, 3, 3}, {5, 1, 1, 2}, {8, 5, 7, 10}, {9, 5, 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "room " << c.room);
        room.index = c.room;
        // Largest (s, t) per surface: floor, walls, ceiling.
        float span[3][2] = {};
        int wallPolygons = 0;
        for (const ProbePolygon& p : capture([&] { room.draw({}, true); })) {
            bool spike = false, low = false, high = false;
            for (const ProbeVertex& v : p.v) {
                spike = spike || std::hypot(v.x, v.y) < 1.3;
                low = low || near(v.z, 0);
                high = high || near(v.z, 3.6);
            }
            if (spike) continue;
            const int surface = low && high ? 1 : (low ? 0 : 2);
            wallPolygons += surface == 1;
            for (const ProbeVertex& v : p.v) {
                span[surface][0] = std::max(span[surface][0], v.s);
                span[surface][1] = std::max(span[surface][1], v.t);
            }
        }
        EXPECT_GE(wallPolygons, 4);
        EXPECT_FLOAT_EQ(span[0][0], c.floorRepeat);
        EXPECT_FLOAT_EQ(span[0][1], c.floorRepeat);
        EXPECT_FLOAT_EQ(span[1][0], 2 * c.wallRepeat);
        EXPECT_FLOAT_EQ(span[1][1], c.wallRepeat);
        EXPECT_FLOAT_EQ(span[2][0], c.ceilingRepeat);
        EXPECT_FLOAT_EQ(span[2][1], c.ceilingRepeat);
    }
}

TEST_F(RoomDrawGl, LeavesMatrixColourAndTextureZero) {
    for (bool scenery : {true, false}) {
        SCOPED_TRACE(scenery ? "scenery" : "plain");
        room.index = 3;
        glLoadIdentity();
        glTranslatef(0, 0, -5);
        glRotatef(-90, 1, 0, 0);
        glColor4f(0.2f, 0.2f, 1, 1);
        glBindTexture(GL_TEXTURE_2D, room.textures[7]);
        const GlSnapshot before = GlSnapshot::take();
        room.draw({}, scenery);
        EXPECT_TRUE(GlSnapshot::take() == before);
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

}  // namespace

TEST_F(RoomDrawGl, TexturedRoomCoversEveryPixelOfEveryView) {
    // Frames with the scenery on clear only the depth: every pixel must be the room's, at
    // every angle the camera takes (tilts -90 to -70, any spin), in the window's shape and
    // in a full screen's. The plain floor leaves the clear showing.
    glEnable(GL_DEPTH_TEST);
    const unsigned char clear[3] = {255, 0, 255};
    for (const auto& shape : {std::array<int, 2>{700, 581}, std::array<int, 2>{1920, 1061}})
        for (int tilt = -90; tilt <= -70; tilt += 4)
            for (int spin = 0; spin < 360; spin += 6) {
                // The game's lens in that shape, squeezed into the test's buffer.
                setProjection(shape[0], shape[1]);
                glViewport(0, 0, gl.width(), gl.height());
                glRotatef(static_cast<float>(tilt), 1, 0, 0);
                glRotatef(static_cast<float>(spin), 0, 0, 1);
                glTranslatef(0, 0, -1.5f);
                glClearColor(1, 0, 1, 1);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                room.drawSurfaces(true);
                const int n = gl.width() * gl.height();
                ASSERT_EQ(paintedPixels(gl, clear), n) << "tilt " << tilt << ", spin " << spin;
            }
    EXPECT_TRUE(Room::coversView(true));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    room.drawSurfaces(false);
    EXPECT_LT(paintedPixels(gl, clear), gl.width() * gl.height());
    EXPECT_FALSE(Room::coversView(false));
    glClearColor(0, 0, 0, 0);
}

TEST_F(RoomDrawGl, SurfaceDepthIsTheDrawnDepthAndNoColour) {
    // Over the room's kept copy only the floor's and the ceiling's depth are drawn again:
    // where each writes, it must be the depth the textured surfaces leave, to the bit; the
    // walls stay at the far plane, and every pixel's colour stays as it was.
    setProjection(gl.width(), gl.height());
    glRotatef(-80, 1, 0, 0);
    glTranslatef(0, 0, -1.5f);
    const std::size_t n = static_cast<std::size_t>(gl.width()) * gl.height();
    const auto depthAfter = [&](const std::function<void()>& draw) {
        glClearColor(0.2f, 0.4f, 0.6f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        draw();
        std::vector<unsigned short> depth(n);
        glReadPixels(0, 0, gl.width(), gl.height(), GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                     depth.data());
        return depth;
    };
    const unsigned char clear[3] = {51, 102, 153};
    for (bool scenery : {true, false}) {
        SCOPED_TRACE(scenery);
        const std::vector<unsigned short> drawn = depthAfter([&] { room.drawSurfaces(scenery); });
        std::size_t inSight = 0;
        for (unsigned short d : drawn) inSight += d != 0xffff ? 1 : 0;
        std::size_t writtenByBoth = 0;
        for (const RoomSurface surface : {RoomFloor, RoomCeiling}) {
            SCOPED_TRACE(surface);
            const std::vector<unsigned short> alone =
                depthAfter([&] { room.drawSurfaceDepth(surface, scenery); });
            EXPECT_EQ(paintedPixels(gl, clear), 0);
            std::size_t written = 0, differ = 0;
            for (std::size_t i = 0; i < n; ++i) {
                if (alone[i] == 0xffff) continue;
                ++written;
                differ += alone[i] != drawn[i] ? 1 : 0;
            }
            EXPECT_EQ(differ, 0u) << "the depth differs from the drawn surfaces'";
            if (scenery || surface == RoomFloor) {
                EXPECT_GT(written, n / 20) << "the surface is in sight";
            } else {
                EXPECT_EQ(written, 0u) << "the plain room has no ceiling";
            }
            writtenByBoth += written;
        }
        if (scenery) {
            EXPECT_LT(writtenByBoth + n / 10, inSight) << "the walls were drawn too";
        }
    }
    glClearColor(0, 0, 0, 0);
}
