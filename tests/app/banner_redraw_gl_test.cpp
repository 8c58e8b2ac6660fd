// While only the banner moves and the buffer still holds the last frame, the game draws only
// the box the banner sweeps; in play with the camera at rest, only the column's box. Two games step alike, each in a framebuffer of its own: one may
// build on its last frame (colour and depth), the other always draws whole; every frame of
// the first must equal the second's. A marker
// painted in a corner the banner never reaches shows which frames were drawn in part.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <memory>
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

unsigned fixedSeed() { return 1234u; }

int differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); i += 3)
        n += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
    return a.size() == b.size() ? n : -1;
}

class BannerRedrawGl : public ::testing::Test {
protected:
    OffscreenGl gl{700, 581, 2};
    TempDataHome home;
    std::unique_ptr<Game> inPart, whole;
    GameGraphics inPartGraphics, wholeGraphics;

    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        fake::reset();
        soundOn = false;
        theSettings.scenery = true;
        gameRandom().clock = fixedSeed;
        for (auto* g : {&inPart, &whole}) {
            gl.bind(g == &inPart ? 0 : 1);
            gameRandom().seedFromClock();
            *g = std::make_unique<Game>();
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            (g == &inPart ? inPartGraphics : wholeGraphics).init(**g);
        }
        setProjection(gl.width(), gl.height());
    }
    void TearDown() override { gameRandom().clock = Random::wallClockSeconds; }

    // Both games alike: the same action, with the random source at the same point.
    void both(const std::function<void(Game&)>& action) {
        for (Game* g : {inPart.get(), whole.get()}) {
            gameRandom().seedFromClock();
            action(*g);
        }
    }

    // Green in a corner no frame drawn in part ever reaches: the bottom left for the banner,
    // the top left in play (the score's wheels are at the bottom).
    int markY = 0;
    void mark() const {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, markY, 8, 8);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        glDisable(GL_SCISSOR_TEST);
    }
    bool marked(const std::vector<unsigned char>& p) const {
        const std::size_t i = static_cast<std::size_t>(markY) * gl.width() * 3;
        return p[i] == 0 && p[i + 1] == 255;
    }

    // One tick of both; true when the game that may build on its last frame drew in part.
    bool frame() {
        both([](Game& g) { g.tickAnimation(); });
        gl.bind(0);
        mark();

        fake::recorder().frameKept = true;
        gameRandom().seedFromClock();
        inPartGraphics.draw(*inPart);
        std::vector<unsigned char> part = gl.readPixels();
        const bool inPartDrawn = marked(part);

        gl.bind(1);
        fake::recorder().frameKept = false;
        gameRandom().seedFromClock();
        wholeGraphics.draw(*whole);
        const std::vector<unsigned char> full = gl.readPixels();
        // The marker is no part of the picture.
        if (inPartDrawn)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    for (int c = 0; c < 3; ++c) {
                        const std::size_t i =
                            (static_cast<std::size_t>(markY + y) * gl.width() + x) * 3 + c;
                        part[i] = full[i];
                    }
        EXPECT_EQ(differing(part, full), 0) << "pixels differ from the whole frame";
        return inPartDrawn;
    }

    int framesInPart(int ticks) {
        int n = 0;
        for (int i = 0; i < ticks; ++i) n += frame() ? 1 : 0;
        return n;
    }
};

TEST_F(BannerRedrawGl, WelcomeFadeAndWobbleMatchWholeFrames) {
    // The fade entrance and then a whole wobble turn: all in part but the first frame, which
    // takes the copy of the room.
    EXPECT_EQ(framesInPart(120), 119);
}

TEST_F(BannerRedrawGl, PausedGameMatchesWholeFrames) {
    both([](Game& g) {
        g.newGame();
        g.addScore(5);
    });
    for (int i = 0; i < 3; ++i) frame();
    both([](Game& g) { g.togglePause(); });
    // The score's wheels roll on for a few ticks, and while they do each frame is whole.
    const int n = framesInPart(75);
    EXPECT_GE(n, 55);
    EXPECT_LT(n, 75);
}

TEST_F(BannerRedrawGl, AnythingElseMovingDrawsWhole) {
    EXPECT_GT(framesInPart(10), 0);
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"spin", [&] { both([](Game& g) { g.spin(30); }); }},
        {"tilt", [&] { both([](Game& g) { g.tilt(10); }); }},
        {"scenery", [] { theSettings.scenery = !theSettings.scenery; }},
        {"room", [&] { both([](Game& g) { g.room.index = (g.room.index + 1) % 10; }); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.change();
        EXPECT_FALSE(frame());
        // Once it rests again, frames are drawn in part.
        for (int i = 0; i < 40 && !frame();) ++i;
        EXPECT_TRUE(frame());
    }
}

TEST_F(BannerRedrawGl, PlayMatchesWholeFrames) {
    // Moves, flips with their explosions and falls, rows called up, the rise, spins and tilts,
    // the score rolling, in each of the ten rooms with the scenery on and off.
    markY = gl.height() - 8;
    both([](Game& g) { g.newGame(); });
    std::mt19937 pick(7);
    int drawnInPart = 0, ticks = 0;
    for (int room = 0; room < 10; ++room)
        for (bool scenery : {true, false}) {
            SCOPED_TRACE(room * 2 + (scenery ? 0 : 1));
            theSettings.scenery = scenery;
            both([room](Game& g) { g.room.index = room; });
            for (int t = 0; t < 24; ++t, ++ticks) {
                const unsigned r = pick() % 32;
                both([r, room, t](Game& g) {
                    if (t % 3 == 0) g.tickRules();
                    // A line of three in a row: it explodes, and what stands on it falls.
                    if (t == 5)
                        for (int k = 0; k < 3; ++k) g.column->at(room + k, 2).colour = room % 6;
                    if (r < 4) g.moveCursor(static_cast<int>(r % 2 ? MoveUp : MoveRight));
                    else if (r < 12) g.flip();
                    else if (room == 1 && t == 0) g.requestRow();
                    else if (r == 13) g.spin(24);
                    else if (r == 14) g.tilt(room % 2 ? 5 : -5);
                });
                drawnInPart += frame() ? 1 : 0;
            }
        }
    EXPECT_EQ(inPart->state(), GameState::Playing);
    EXPECT_GT(inPart->scorePanel->score(), 0) << "no line exploded, no wheel rolled";
    EXPECT_GT(drawnInPart, ticks / 2);
}

TEST_F(BannerRedrawGl, NoKeptFrameMeansWholeFrames) {
    // The platform cannot vouch for the buffer: the marker is always painted over.
    for (int i = 0; i < 5; ++i) {
        both([](Game& g) { g.tickAnimation(); });
        mark();
        fake::recorder().frameKept = false;
        inPartGraphics.draw(*inPart);
        EXPECT_FALSE(marked(gl.readPixels()));
    }
}

}  // namespace
