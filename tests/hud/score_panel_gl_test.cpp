// Drawing of the score panel: every cube of the two numbers and their captions at its
// place, the captions built once, on the first draw, and all of it inside the window box
// the panel reports.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "app/projection.h"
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

// The game draws the panel again only where its box meets the part of the window being
// redrawn: a cube drawn outside the box would be left stale.
TEST(ScorePanelGl, EveryCubeMidRollLiesInsideItsScreenBox) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    glDisable(GL_CULL_FACE);
    setProjection(gl.width(), gl.height());
    glTranslatef(0.0f, 0.0f, 1.5f);   // where the game draws it
    ScorePanel panel(nullptr);
    panel.scoreDigits->rollTo(99999);
    panel.levelDigits->rollTo(99);
    const PixelBox box = panel.screenBox();
    // It keeps to the lower part of the window, clear of where the banner shows.
    EXPECT_LT(box.y1, gl.height() / 3);
    EXPECT_GT(box.x1 - box.x0, gl.width() / 2);

    std::vector<GLfloat> buffer(1 << 18);
    PixelBox reached{gl.width(), gl.height(), 0, 0};
    for (int tick = 0; tick < 16; ++tick) {
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
        glRenderMode(GL_FEEDBACK);
        panel.draw();
        const GLint used = glRenderMode(GL_RENDER);
        ASSERT_GT(used, 0);
        float lowX = 1e9f, lowY = 1e9f, highX = -1e9f, highY = -1e9f;
        for (GLint i = 0; i < used;) {
            ASSERT_EQ(buffer[i++], GL_POLYGON_TOKEN);
            const int n = static_cast<int>(buffer[i++]);
            for (int k = 0; k < n; ++k, i += 2) {
                lowX = std::min(lowX, buffer[i]);
                highX = std::max(highX, buffer[i]);
                lowY = std::min(lowY, buffer[i + 1]);
                highY = std::max(highY, buffer[i + 1]);
            }
        }
        EXPECT_GE(lowX, box.x0) << "tick " << tick;
        EXPECT_GE(lowY, box.y0) << "tick " << tick;
        EXPECT_LE(highX, box.x1) << "tick " << tick;
        EXPECT_LE(highY, box.y1) << "tick " << tick;
        reached = {std::min(reached.x0, static_cast<int>(lowX)), std::min(reached.y0, static_cast<int>(lowY)),
                   std::max(reached.x1, static_cast<int>(highX)), std::max(reached.y1, static_cast<int>(highY))};
        panel.scoreDigits->tick();
        panel.levelDigits->tick();
    }
    // Nor much larger than what was drawn (a box round a cube mid-roll is loose by nature),
    // or it would meet boxes it need not.
    EXPECT_LE(reached.x0 - box.x0, 24);
    EXPECT_LE(reached.y0 - box.y0, 24);
    EXPECT_LE(box.x1 - reached.x1, 24);
    EXPECT_LE(box.y1 - reached.y1, 24);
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
