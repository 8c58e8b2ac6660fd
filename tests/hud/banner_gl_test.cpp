// Drawing of the banner: the frame's strips facing the way their normals say, the picture
// panel showing only the upper half of its caption, and the fade entrance seen through
// blending.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "app/projection.h"
#include "hud/banner.h"
#include "tests/support/feedback.h"
#include "tests/support/gl_context.h"

namespace {

// Strip normals of the moulding: along the side's outward direction, and along z.
const float stripNormals[10][2] = {{-1, 0},   {-0.3f, 0.9f}, {-0.8f, 0.4f}, {0, 1},      {0.8f, 0.4f},
                                   {-0.2f, 0.92f}, {-0.8f, 0.4f}, {0, 1},   {0.8f, 0.4f}, {0.5f, 0.5f}};
// Indexed by quad / 10, so the order must be the one in which the banner draws its sides, ten
// strips to each.
const float sideOutward[4][2] = {{0, 1}, {1, 0}, {-1, 0}, {0, -1}};   // top, right, left, bottom

void gameView(const OffscreenGl& gl) {
    setProjection(gl.width(), gl.height());
    // Moves the scene 1.9 towards the viewer, who looks along negative z.
    glTranslatef(0, 0, 1.9f);
}

// A caption picture whose upper half is red and lower half blue.
unsigned twoHalvesTexture() {
    // Needs a current GL context. It also leaves texturing, depth test and culling switched on for
    // the caller's drawing.
    unsigned name = 0;
    glGenTextures(1, &name);
    const int n = 16;
    std::vector<unsigned char> picture(n * n * 3);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            unsigned char* p = &picture[(y * n + x) * 3];
            const bool upper = y >= n / 2;   // rows go bottom first
            p[0] = upper ? 255 : 0;
            p[1] = 0;
            p[2] = upper ? 0 : 255;
        }
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter wants mipmaps; with only level 0 loaded the texture would be
    // incomplete and the panel drawn without it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, n, n, 0, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_TEXTURE_2D);
    // The picture's colours reach the screen unchanged by lighting or the current colour, so the
    // tests can compare pixels with pure red and blue.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_NORMALIZE);
    return name;
}

// Three bytes a pixel, rows without padding. There is no range check, and the pointer is good only
// while the vector lives.
const unsigned char* pixelAt(const std::vector<unsigned char>& pixels, const OffscreenGl& gl, int x, int y) {
    return &pixels[(static_cast<size_t>(y) * gl.width() + x) * 3];
}

}  // namespace

TEST(BannerGl, HiddenBannerDrawsNothing) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    Banner banner;
    gameView(gl);
    // With culling off, a count of 0 means nothing was sent, not that faces were turned away. A
    // line or point would give -1.
    glDisable(GL_CULL_FACE);
    EXPECT_EQ(feedback::countPolygons([&] { banner.draw(); }), 0);
}

TEST(BannerGl, EveryFrameStripFacesAlongItsNormal) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    Banner banner;
    banner.show(BannerWelcome, EntranceNone);
    banner.pitchWobble[0] = 0;   // measure the frame in its own axes
    // The back panel and any strip wound the wrong way must reach the capture to be checked.
    glDisable(GL_CULL_FACE);
    const auto polygons = feedback::capture([&] { banner.draw(); }).polygons;
    // The panel, then 40 strips and the back panel, each split alike by the pipeline.
    ASSERT_EQ(polygons.size() % 42, 0u);
    const size_t per = polygons.size() / 42;
    ASSERT_GT(per, 0u);
    // Starting at per skips the picture panel. If each quad arrives as two triangles, polygons 2
    // and 3 are quad 0 and polygons 82 and 83 are quad 40, the back panel.
    for (size_t i = per; i < polygons.size(); ++i) {
        const int quad = static_cast<int>(i / per) - 1;
        float want[3];
        if (quad == 40) {
            want[0] = 0, want[1] = 0, want[2] = -1;
        } else {
            const float* out = sideOutward[quad / 10];
            const float* n = stripNormals[quad % 10];
            // The strip's outward part is laid along its side and the rest along z. Quad 12 is
            // strip 2 of the right side: (1, 0) with (-0.8, 0.4) gives (-0.8, 0, 0.4).
            want[0] = out[0] * n[0], want[1] = out[1] * n[0], want[2] = n[1];
        }
        const feedback::Point got = feedback::windingNormal(polygons[i]);
        // A positive dot product means less than 90 degrees between the two, so neither vector
        // needs unit length.
        EXPECT_GT(got.x * want[0] + got.y * want[1] + got.z * want[2], 0) << "quad " << quad;
    }
    // The banner measures 2.8 by 1.8 with its frame.
    float maxX = 0, maxY = 0;
    for (const auto& poly : polygons)
        for (const auto& p : poly) maxX = std::max(maxX, std::abs(p.x)), maxY = std::max(maxY, std::abs(p.y));
    EXPECT_NEAR(maxX, 1.4f, 1e-3);
    EXPECT_NEAR(maxY, 0.9f, 1e-3);
}

TEST(BannerGl, FromTheFrontOnlyTheBackPanelIsCulled) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    Banner banner;
    banner.show(BannerGameOver, EntranceNone);
    banner.pitchWobble[0] = 0;   // squarely facing the camera, every lip is in view
    gameView(gl);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    // Counted under the game's own perspective, since countPolygons leaves the matrices alone
    // where capture would replace them.
    const int all = feedback::countPolygons([&] { banner.draw(); });
    glEnable(GL_CULL_FACE);
    const int shown = feedback::countPolygons([&] { banner.draw(); });
    ASSERT_EQ(all % 42, 0);
    // Of 42 equal shares one goes, whatever number of polygons each quad is split into.
    EXPECT_EQ(shown, all / 42 * 41);
}

TEST(BannerGl, PanelShowsOnlyTheUpperHalfOfItsPicture) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    Banner banner;
    banner.captionTextures[BannerPaused] = twoHalvesTexture();
    banner.show(BannerPaused, EntranceNone);
    glClearColor(1, 1, 1, 1);
    // Looks at the banner after 0, 15, 30 and 45 ticks, so the lower half must stay hidden at
    // several tilts.
    for (int tick = 0; tick < 60; tick += 15) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gameView(gl);
        banner.draw();
        const auto pixels = gl.readPixels();
        const unsigned char* centre = pixelAt(pixels, gl, gl.width() / 2, gl.height() / 2);
        EXPECT_GT(centre[0], 240) << "wobble " << banner.wobbleIndex;
        EXPECT_LT(centre[2], 16) << "wobble " << banner.wobbleIndex;
        int blue = 0;
        for (size_t i = 0; i < pixels.size(); i += 3)
            blue += pixels[i + 2] > 128 && pixels[i] < 64 && pixels[i + 1] < 64;
        EXPECT_EQ(blue, 0) << "wobble " << banner.wobbleIndex;
        for (int i = 0; i < 15; ++i) banner.tick();
    }
}

TEST(BannerGl, FadeEntranceBlendsAndLeavesBlendingOff) {
    OffscreenGl gl;
    ASSERT_TRUE(gl.ok());
    Banner banner;
    banner.captionTextures[BannerWelcome] = twoHalvesTexture();
    banner.show(BannerWelcome, EntranceFade);
    glClearColor(1, 1, 1, 1);
    auto centreRed = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gameView(gl);
        banner.draw();
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_POLYGON_SMOOTH));
        const auto pixels = gl.readPixels();
        const unsigned char* c = pixelAt(pixels, gl, gl.width() / 2, gl.height() / 2);
        // Both white and the red picture have full red, so green is what shows the blend: it falls
        // from 255 to 0 as the panel becomes opaque.
        return 255 - c[1];   // how far the white ground has turned red
    };
    const int first = centreRed();
    // The first of 45 steps is already visible: 255 / 45 = 5, with 3 to spare for rounding.
    EXPECT_LE(first, 255 / 45 + 3);
    for (int i = 0; i < 21; ++i) banner.tick();
    const int middle = centreRed();
    // After 21 ticks the 22nd step shows: 255 * 22 / 45 = 124.
    EXPECT_NEAR(middle, 255 * 22 / 45, 6);
    for (int i = 0; i < 23; ++i) banner.tick();
    // 21 + 23 = 44 ticks use up the entrance, because its first step was shown before any tick.
    ASSERT_TRUE(banner.keyframes.empty());
    EXPECT_GE(centreRed(), 250);
}
