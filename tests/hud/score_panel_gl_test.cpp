// Drawing of the score panel: every cube of the two numbers and their captions at its
// place, the captions built once, on the first draw, and, drawn for a part of the window,
// only the cubes that reach into it.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "app/projection.h"
#include "hud/score_panel.h"
#include "tests/support/feedback.h"
#include "tests/support/gl_context.h"

TEST(ScorePanelGl, CubesSitAtTheirPlacesAndCaptionsAreBuiltOnce) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    ScorePanel panel(nullptr);   // drawing never reaches the game
    panel.scoreDigits->setValue(10203);
    panel.levelDigits->setValue(7);
    EXPECT_FALSE(panel.scoreCaption);
    glDisable(GL_CULL_FACE);
    const auto shot = feedback::capture([&] { panel.draw(); });
    ASSERT_TRUE(panel.scoreCaption && panel.levelCaption);
    EXPECT_EQ(panel.scoreCaption->text(), "SCORE");
    EXPECT_EQ(panel.levelCaption->text(), "LEVEL");
    const CubeWord* built = panel.scoreCaption.get();
    panel.draw();
    EXPECT_EQ(panel.scoreCaption.get(), built);

    std::vector<std::vector<feedback::Point>> digits, letters;
    for (const auto& poly : shot.polygons)
        (feedback::centroid(poly).y < -1.05f ? digits : letters).push_back(poly);

    std::vector<float> digitXs = {-1.75f, -1.486f, -1.222f, -0.958f, -0.694f, 1.24f, 1.504f};
    std::vector<float> letterXs;
    for (int i = 0; i < 5; ++i) letterXs.push_back(-1.75f + 0.22f * i);
    for (int i = 0; i < 5; ++i) letterXs.push_back(0.90f + 0.22f * i);

    const struct {
        const char* what;
        const std::vector<std::vector<feedback::Point>>& polygons;
        const std::vector<float>& xs;
        float y;
    } rows[] = {{"digits", digits, digitXs, -1.25f}, {"captions", letters, letterXs, -0.9f}};
    for (const auto& row : rows) {
        const auto centres = feedback::boxCentres(row.polygons);
        ASSERT_EQ(centres.size(), row.xs.size()) << row.what;
        for (size_t i = 0; i < centres.size(); ++i) {
            EXPECT_NEAR(centres[i].x, row.xs[i], 1e-3) << row.what << " " << i;
            EXPECT_NEAR(centres[i].y, row.y, 1e-3) << row.what << " " << i;
            EXPECT_NEAR(centres[i].z, 1.0, 1e-3) << row.what << " " << i;
        }
    }
}

// Drawn for a part of the window only, the panel leaves out the cubes that cannot reach it,
// and that part comes out as it does with every cube drawn: narrow strips across and along
// the panel put the part's edges at every place on the cubes, at rest and mid-roll.
TEST(ScorePanelGl, DrawnForABoxItShowsTheSamePixelsThere) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    glEnable(GL_DEPTH_TEST);
    setProjection(gl.width(), gl.height());
    glTranslatef(0.0f, 0.0f, 1.5f);
    ScorePanel panel(nullptr);
    panel.draw();   // builds the captions
    panel.scoreDigits->rollTo(98765);
    panel.levelDigits->rollTo(43);
    std::vector<GLfloat> buffer(1 << 18);
    auto sent = [&](const PixelBox* within) {
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        panel.draw(within);
        return glRenderMode(GL_RENDER);
    };
    glEnable(GL_SCISSOR_TEST);
    for (int tick = 0; tick < 16; ++tick) {
        if (tick == 7 || tick == 15) {   // mid-roll, then at rest
            std::vector<PixelBox> strips;
            for (int x = 0; x < gl.width(); x += 6) strips.push_back({x, 0, x + 6, gl.height()});
            for (int y = 0; y < gl.height() / 3; y += 4) strips.push_back({0, y, gl.width(), y + 4});
            int differing = 0;
            for (const PixelBox& strip : strips) {
                glScissor(strip.x0, strip.y0, strip.x1 - strip.x0, strip.y1 - strip.y0);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                panel.draw();
                const auto whole = gl.readPixels();
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                panel.draw(&strip);
                differing += gl.readPixels() == whole ? 0 : 1;
                // A strip across meets a cube or two of the seventeen.
                if (strip.y1 == gl.height()) {
                    EXPECT_LT(sent(&strip), sent(nullptr) / 2) << "strip at " << strip.x0;
                }
            }
            EXPECT_EQ(differing, 0) << "tick " << tick;
        }
        panel.scoreDigits->tick();
        panel.levelDigits->tick();
    }
    glDisable(GL_SCISSOR_TEST);
}
