// Drawing of cube numbers: the row from the most significant place, the faces of a digit
// cube, and which digit faces the viewer while a roll runs.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "hud/cube_number.h"
#include "tests/support/feedback.h"
#include "tests/support/gl_context.h"

namespace {

// Gives every digit texture one plain colour of its own.
const unsigned char digitColours[10][3] = {
    {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255},
    {0, 255, 255}, {128, 0, 0}, {0, 128, 0}, {0, 0, 128}, {128, 128, 0}};

void paintDigitTextures() {
    CubeNumber::loadTextures();
    for (int d = 0; d < 10; ++d) {
        std::vector<unsigned char> picture(4 * 4 * 3);
        for (size_t i = 0; i < picture.size(); ++i) picture[i] = digitColours[d][i % 3];
        glBindTexture(GL_TEXTURE_2D, CubeNumber::digitTexture(d));
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// The digit whose colour fills the middle of the view, or -1.
int digitInMiddle(const OffscreenGl& gl, const DigitCube& cube) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-0.2, 0.2, -0.2, 0.2, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    cube.draw();
    const auto pixels = gl.readPixels();
    const unsigned char* p = &pixels[((gl.height() / 2) * gl.width() + gl.width() / 2) * 3];
    for (int d = 0; d < 10; ++d)
        if (std::abs(p[0] - digitColours[d][0]) < 6 && std::abs(p[1] - digitColours[d][1]) < 6 &&
            std::abs(p[2] - digitColours[d][2]) < 6)
            return d;
    return -1;
}

}  // namespace

TEST(CubeNumberGl, MostSignificantPlaceSitsAtTheOrigin) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    CubeNumber number(5, 0.12);
    number.setValue(12345);
    glDisable(GL_CULL_FACE);
    const auto centres = feedback::boxCentres(feedback::capture([&] { number.draw(); }).polygons);
    ASSERT_EQ(centres.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(centres[i].x, 0.264 * i, 1e-3) << i;
        EXPECT_NEAR(centres[i].y, 0, 1e-3) << i;
    }
}

TEST(CubeNumberGl, ADigitCubeIsSixFacesWoundOutwards) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    CubeNumber number(1, 0.2);
    glDisable(GL_CULL_FACE);
    const auto polygons = feedback::capture([&] { number.draw(); }).polygons;
    ASSERT_FALSE(polygons.empty());
    int sides = 0;
    for (const auto& poly : polygons) {
        const feedback::Point c = feedback::centroid(poly);
        const feedback::Point n = feedback::windingNormal(poly);
        EXPECT_GT(n.x * c.x + n.y * c.y + n.z * c.z, 0) << "at " << c.x << ", " << c.y << ", " << c.z;
        sides |= (std::abs(c.x) > 0.19f) << (c.x > 0) | (std::abs(c.y) > 0.19f) << (2 + (c.y > 0)) |
                 (std::abs(c.z) > 0.19f) << (4 + (c.z > 0));
    }
    EXPECT_EQ(sides, 0x3f);
}

TEST(CubeNumberGl, ARollTipsTheOldDigitAwayOverTheTop) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    paintDigitTextures();
    CubeNumber number(1, 0.1);
    number.setValue(3);
    const DigitCube& cube = number.cubes[0];
    EXPECT_EQ(digitInMiddle(gl, cube), 3);
    number.rollTo(4);
    // At 84 degrees the top face, with the old digit, still almost faces the viewer.
    EXPECT_EQ(digitInMiddle(gl, cube), 3);
    for (int i = 0; i < 12; ++i) number.tick();
    EXPECT_EQ(digitInMiddle(gl, cube), 4);   // 12 degrees to go: the new digit is up
    for (int i = 0; i < 3; ++i) number.tick();
    EXPECT_TRUE(cube.rollAngles.empty());
    EXPECT_EQ(digitInMiddle(gl, cube), 4);
}

TEST(CubeNumberGl, AnEmptyFaceShowsZero) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    paintDigitTextures();
    EXPECT_EQ(CubeNumber::digitTexture(-1), CubeNumber::digitTexture(0));
    CubeNumber number(1, 0.1);
    DigitCube& cube = number.cubes[0];
    cube.setDigit(7);
    // At rest the waiting and older digits are -1; turned to the viewer, their faces show 0.
    cube.rollAngles.assign(1, -90.0);   // the bottom face
    EXPECT_EQ(digitInMiddle(gl, cube), 0);
    cube.rollAngles.assign(1, 180.0);   // the back face
    EXPECT_EQ(digitInMiddle(gl, cube), 0);
    cube.rollAngles.clear();
    EXPECT_EQ(digitInMiddle(gl, cube), 7);
}
