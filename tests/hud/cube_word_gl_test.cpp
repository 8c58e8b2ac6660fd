// Drawing of cube words: where each letter cube lands, blanks and empty words, the side
// faces' colour, and the state a draw leaves behind.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "hud/cube_word.h"
#include "tests/support/feedback.h"
#include "tests/support/gl_context.h"

namespace {

// Renders CubeWords in an offscreen GL context and checks where their geometry and colours end up.
// The position tests capture a draw in feedback mode, reduce its polygons to one x per cube from
// left to right, and compare that list with the expected one within a tolerance. Culling is
// switched off before each capture so that faces turned away from the view are counted too. The
// colour test reads back pixels instead. Each test creates its OffscreenGl first, since the GL
// calls after it need a current context.
std::vector<float> centresX(const CubeWord& word) {
    glDisable(GL_CULL_FACE);
    // The x range leans to the right because a word grows that way from its first letter at 0; a
    // polygon outside the range would be clipped and missing from the list.
    auto shot = feedback::capture([&] { word.draw(); }, -0.5f, 4.5f, -2.5f, 2.5f);
    std::vector<float> xs;
    for (const auto& c : feedback::boxCentres(shot.polygons)) xs.push_back(c.x);
    return xs;
}

void expectCentres(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
    // On a mismatch this leaves the helper before got can be indexed past its end; the calling
    // test itself carries on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << what << " cube " << i;
}

}  // namespace

TEST(CubeWordGl, LettersSitTwoPointTwoSizesApartAndBlanksTakeOnePointTwo) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    const float s = 0.1f;
    CubeWord title(12, s, "High Scores");
    // In cube sizes: the letters of the first word end at 6.6, and the blank adds 1.2 to the usual
    // step, so S sits at 6.6 + 2.2 + 1.2 = 10.0.
    std::vector<float> want;
    for (float k : {0.0f, 2.2f, 4.4f, 6.6f, 10.0f, 12.2f, 14.4f, 16.6f, 18.8f, 21.0f})
        want.push_back(k * s);
    expectCentres(centresX(title), want, "High Scores");
}

TEST(CubeWordGl, CharactersOutsideTheAlphabetShowAsBlanks) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    const float s = 0.1f;
    CubeWord word(5, s, "A1B~");
    // The blank standing in for 1 puts B at 2.2 + 1.2 = 3.4 sizes.
    expectCentres(centresX(word), {0, 3.4f * s}, "A1B~");
}

TEST(CubeWordGl, EmptyAndBlankWordsDrawNothing) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    for (const char* text : {"", "   "}) {
        CubeWord word(10, 0.125, text);
        glDisable(GL_CULL_FACE);
        EXPECT_TRUE(feedback::capture([&] { word.draw(); }).polygons.empty()) << '"' << text << '"';
    }
}

TEST(CubeWordGl, ACubeIsFiveFacesWoundOutwardsWithNoBack) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    const float s = 0.2f;
    CubeWord word(1, s, "Q");
    glDisable(GL_CULL_FACE);
    const auto polygons = feedback::capture([&] { word.draw(); }).polygons;
    ASSERT_FALSE(polygons.empty());
    bool faces[3][2] = {};   // axis, positive side
    for (const auto& poly : polygons) {
        const feedback::Point c = feedback::centroid(poly);
        const feedback::Point n = feedback::windingNormal(poly);
        // The cube is centred on the origin, so a polygon's centroid points outwards from it; a
        // positive dot product means the winding normal does too.
        EXPECT_GT(n.x * c.x + n.y * c.y + n.z * c.z, 0) << "at " << c.x << ", " << c.y << ", " << c.z;
        // The cube reaches s to each side of its centre, so a centroid coordinate of plus or minus
        // s marks a face on that axis.
        const float coords[3] = {c.x, c.y, c.z};
        for (int axis = 0; axis < 3; ++axis)
            if (std::abs(std::abs(coords[axis]) - s) < 1e-3) faces[axis][coords[axis] > 0] = true;
    }
    EXPECT_TRUE(faces[0][0] && faces[0][1]) << "left and right";
    EXPECT_TRUE(faces[1][0] && faces[1][1]) << "bottom and top";
    EXPECT_TRUE(faces[2][1]) << "front";
    EXPECT_FALSE(faces[2][0]) << "a letter cube has no back";
}

TEST(CubeWordGl, SidesShowTheBottomPicturesCornerColour) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    CubeWord::loadTextures();
    CubeWord word(1, 0.1, "A");
    LetterCube& cube = word.cubes[0];
    // Top and bottom get different pictures and only the bottom one is repainted, so green sides
    // cannot come from the top.
    cube.topLetter = 1;
    cube.bottomLetter = 2;
    // A red picture whose four corner texels are green: the repeat wrap blends exactly them.
    const int n = 8;
    std::vector<unsigned char> picture(n * n * 3);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool corner = (x == 0 || x == n - 1) && (y == 0 || y == n - 1);
            unsigned char* p = &picture[(y * n + x) * 3];
            p[0] = corner ? 0 : 255;
            p[1] = corner ? 255 : 0;
            p[2] = 0;
        }
    glBindTexture(GL_TEXTURE_2D, CubeWord::letterTexture(2));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, n, n, 0, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
    glBindTexture(GL_TEXTURE_2D, 0);

    glClearColor(0, 0, 0, 1);
    for (float turn : {-90.0f, 90.0f}) {   // right side, then left side, towards the viewer
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-0.3, 0.3, -0.3, 0.3, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(turn, 0, 1, 0);
        word.draw();
        const auto pixels = gl.readPixels();
        // The cube covers 0.1 of the 0.3 from the centre of the view to its edge, so this pixel
        // lies well inside the side face.
        const unsigned char* centre = &pixels[((gl.height() / 2) * gl.width() + gl.width() / 2) * 3];
        EXPECT_LT(centre[0], 8) << turn;
        EXPECT_GT(centre[1], 247) << turn;
        EXPECT_LT(centre[2], 8) << turn;
    }
}
