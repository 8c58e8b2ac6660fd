// Every drawing routine of the lettering, the panel and the banner hands back the
// modelview matrix, the current colour and the texture binding as it found them.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <functional>
#include <string>

#include "hud/banner.h"
#include "hud/cube_number.h"
#include "hud/cube_word.h"
#include "hud/score_panel.h"
#include "tests/support/gl_context.h"

// Runs each draw from the same known state and compares the GL state afterwards. The objects are
// set up first so that an empty word, a number in mid-roll and a fading banner are among them, and
// a table pairs each draw with a name for the failure messages. The loop then sets a matrix and a
// colour, draws, and expects both back, along with the old stack depth, no bound texture and no GL
// error.
TEST(HudDrawState, EveryDrawRestoresMatrixAndColour) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    CubeWord::loadTextures();
    CubeNumber::loadTextures();

    CubeWord word(12, 0.18, "High Scores");
    CubeWord empty(10, 0.125, "");
    CubeNumber rolling(5, 0.12);
    // 98765 differs from the initial zeros in every place, so all five cubes roll, including cube
    // 4, which is also drawn on its own below.
    rolling.rollTo(98765);
    rolling.tick();
    ScorePanel panel(nullptr);
    panel.levelDigits->rollTo(3);
    Banner fading, resting;
    fading.show(BannerGameOver, EntranceFade);
    fading.tick();
    resting.show(BannerWelcome, EntranceNone);
    resting.initGraphics();
    // The fading banner gets no initGraphics of its own; it borrows the texture of the resting
    // one, which has run it by now.
    fading.captionTextures[BannerGameOver] = resting.captionTextures[BannerWelcome];

    const struct {
        std::string what;
        std::function<void()> draw;
    } draws[] = {
        {"word", [&] { word.draw(); }},
        {"empty word", [&] { empty.draw(); }},
        {"letter cube", [&] { word.cubes[0].draw(); }},
        {"rolling number", [&] { rolling.draw(); }},
        {"rolling digit", [&] { rolling.cubes[4].draw(); }},
        {"score panel", [&] { panel.draw(); }},
        {"fading banner", [&] { fading.draw(); }},
        {"resting banner", [&] { resting.draw(); }},
    };
    for (const auto& d : draws) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.5f, -0.25f, -4);
        glRotatef(30, 0, 1, 0);
        GLfloat before[16], after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        GLint depthBefore = 0, depthAfter = 0, bound = -1;
        // The depth is compared as well because a push without its pop can leave an equal matrix
        // on top.
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
        // Four unequal components, none at its default of 1, so a draw that resets the colour to
        // white is noticed.
        glColor4f(0.25f, 0.5f, 0.75f, 0.625f);

        d.draw();

        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(after[i], before[i]) << d.what << " element " << i;
        EXPECT_EQ(depthAfter, depthBefore) << d.what;
        EXPECT_EQ(bound, 0) << d.what;
        EXPECT_FLOAT_EQ(colour[0], 0.25f) << d.what;
        EXPECT_FLOAT_EQ(colour[1], 0.5f) << d.what;
        EXPECT_FLOAT_EQ(colour[2], 0.75f) << d.what;
        EXPECT_FLOAT_EQ(colour[3], 0.625f) << d.what;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << d.what;
    }
}
