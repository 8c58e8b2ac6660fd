// A screen where nothing moves is not drawn again: the game says when a frame would equal
// the last one it drew. That must hold to the pixel, and any change to what the frame is made
// of (the camera, the room, the scenery, the viewport, the table) must end it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/game_graphics.h"
#include "app/projection.h"
#include "game/game.h"
#include "game/random.h"
#include "game/settings.h"
#include "tests/support/data_home.h"
#include "tests/support/fake_platform.h"
#include "tests/support/gl_context.h"

namespace {

class StillFrameGl : public ::testing::Test {
protected:
    OffscreenGl gl{700, 581};
    TempDataHome home;
    Game game;
    GameGraphics graphics;

    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        fake::reset();
        soundOn = false;
        theSettings.scenery = true;
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        graphics.init(game);
        setProjection(gl.width(), gl.height());
    }
    void TearDown() override {
        theSettings.scenery = true;
        setProjection(gl.width(), gl.height());
    }

    bool frameUnchanged() { return graphics.unchanged(sceneInputs(game)); }

    std::vector<unsigned char> drawn() {
        graphics.draw(game);
        return gl.readPixels();
    }
    // Ticks until the camera rests.
    void settle() {
        for (int i = 0; i < 20; ++i) game.tickAnimation();
    }
};

TEST_F(StillFrameGl, HighScoreViewIsStillAndDrawsTheSame) {
    game.showHighScores();
    EXPECT_FALSE(frameUnchanged()) << "nothing of this screen drawn yet";
    const std::vector<unsigned char> first = drawn();
    for (int i = 0; i < 3; ++i) {
        game.tickAnimation();
        ASSERT_TRUE(frameUnchanged());
        EXPECT_EQ(drawn(), first);
    }
}

TEST_F(StillFrameGl, AnyChangeToTheSceneEndsIt) {
    game.showHighScores();
    std::vector<unsigned char> last = drawn();
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"spin", [&] { game.spin(30); }},
        {"tilt", [&] { game.tilt(10); }},
        {"room", [&] { game.room.index = (game.room.index + 1) % 10; }},
        {"scenery", [] { theSettings.scenery = !theSettings.scenery; }},
        {"viewport", [&] { setProjection(gl.width() - 100, gl.height()); }},
        {"a score", [&] { game.highScores.scores[2]->setValue(777); }},
        {"a name", [&] { game.highScores.names[4]->setText("ZED"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.change();
        EXPECT_FALSE(frameUnchanged());
        settle();
        EXPECT_FALSE(frameUnchanged()) << "the frame drawn last is the old scene";
        const std::vector<unsigned char> now = drawn();
        EXPECT_NE(now, last);
        EXPECT_TRUE(frameUnchanged());
        last = now;
    }
}

TEST_F(StillFrameGl, MovingScreensAreNeverStill) {
    // The welcome and pause banners wobble every tick, play moves: each frame is new.
    const std::function<void()> screens[] = {[] {}, [&] { game.newGame(); },
                                             [&] { game.togglePause(); }};
    for (const auto& enter : screens) {
        enter();
        for (int i = 0; i < 3; ++i) {
            game.tickAnimation();
            drawn();
            EXPECT_FALSE(frameUnchanged());
        }
    }
}

}  // namespace
