// A game being played with the room's scenery off: the same scene draws the same picture
// whatever normal the drawing before it left behind (the black floor is lit, and the spikes'
// strong specular material stays in force on it).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/game_graphics.h"
#include "app/projection.h"
#include "game/game.h"
#include "game/random.h"
#include "game/room.h"
#include "game/settings.h"
#include "tests/support/data_home.h"
#include "tests/support/fake_platform.h"
#include "tests/support/gl_context.h"

namespace {

unsigned fixedSeed() { return 4321u; }

TEST(PlainRoomGl, APlayedSceneLooksTheSameWhateverNormalWasLeftBefore) {
    OffscreenGl gl{700, 581};
    ASSERT_TRUE(gl.ok());
    TempDataHome home;
    fake::reset();
    soundOn = false;
    gameRandom().clock = fixedSeed;
    gameRandom().seedFromClock();
    Game game;
    GameGraphics graphics;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    graphics.init(game);
    setProjection(gl.width(), gl.height());
    game.newGame();
    ASSERT_EQ(game.state(), GameState::Playing);
    theSettings.scenery = false;

    struct Leftover {
        const char* what;
        float x, y, z;
    };
    const Leftover leftovers[] = {{"up", 0, 0, 1}, {"down", 0, 0, -1}, {"sideways", 0.7f, 0, 0.7f}};
    // The first frame sets the materials that stay in force for the frames after it.
    graphics.draw(game);
    std::vector<unsigned char> first;
    for (const Leftover& n : leftovers) {
        glNormal3f(n.x, n.y, n.z);
        graphics.draw(game);
        glFinish();
        const std::vector<unsigned char> frame = gl.readPixels();
        if (first.empty()) {
            first = frame;
            continue;
        }
        int differing = 0;
        for (std::size_t i = 0; i < frame.size(); ++i) differing += frame[i] != first[i];
        EXPECT_EQ(differing, 0) << "normal left " << n.what;
    }
    theSettings.scenery = true;
    gameRandom().clock = Random::wallClockSeconds;
}

}  // namespace
