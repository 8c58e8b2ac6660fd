// The 3D view of the high-score table under the game's camera: the title, names and scores
// stand where the player expects them, and the view leaves the matrix as it found it.
#include "scores/high_score_table.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include "app/projection.h"
#include "tests/support/data_home.h"
#include "tests/support/gl_context.h"

namespace {

class HighScoreView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        // Where the game draws the view: the camera's lens and base, then forward by 2.
        setProjection(gl.width(), gl.height());
        glTranslated(0, 0, 2);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        table.initGraphics();
    }

    // Whether the pixel under a point of the table's plane shows anything but the clear
    // colour; the point is taken on the cubes' front faces.
    bool covered(const std::vector<unsigned char>& pixels, double x, double y) const {
        double model[16], proj[16], wx, wy, wz;
        int view[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, view);
        gluProject(x, y, 0.125, model, proj, view, &wx, &wy, &wz);
        const unsigned char* p = &pixels[3 * (int(wy) * gl.width() + int(wx))];
        return !(p[0] == 0 && p[1] == 0 && p[2] == 255);
    }

    TempDataHome home;
    OffscreenGl gl;
    HighScoreTable table{nullptr};
};

TEST_F(HighScoreView, RowsStandAtTheirPlaces) {
    double before[16], after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, before);
    table.draw();
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]) << "modelview element " << i;

    std::vector<unsigned char> pixels = gl.readPixels();
    EXPECT_TRUE(covered(pixels, -1.9, 1.35)) << "title";
    for (int row = 0; row < highScoreCount; ++row) {
        double y = 0.5 - 0.375 * row;
        EXPECT_TRUE(covered(pixels, -1.9, y)) << "name of row " << row;
        EXPECT_TRUE(covered(pixels, 0.8, y)) << "score of row " << row;
        EXPECT_FALSE(covered(pixels, 0.0, y)) << "gap between name and score, row " << row;
    }
    EXPECT_FALSE(covered(pixels, -1.9, 0.5 - 0.375 * highScoreCount)) << "below the last row";
    EXPECT_FALSE(covered(pixels, -1.9, 0.5 + 0.375)) << "between the title and the first row";
}

}  // namespace
