// Drawing of the score panel: every cube of the two numbers and their captions at its
// place, and the captions built once, on the first draw.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "hud/score_panel.h"
#include "tests/hud/feedback.h"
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
