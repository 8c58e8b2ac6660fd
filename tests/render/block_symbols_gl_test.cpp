// The colour-blind symbols: each block colour's symbol sits inside its front face, lit with
// it, and leaves the block's outline alone; under simulated deuteranopia, protanopia and
// tritanopia every symbol still stands out from its face and every pair of colours differs
// by its symbol; the cursor's dark rim keeps it apart from crimson and green blocks where
// its red alone does not. With SPINDREL_PICTURE_DIR set, the six blocks plain and with
// symbols under each sight are written there as symbols.ppm.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/block.h"
#include "game/column.h"
#include "render/block_symbols.h"
#include "tests/render/colour_vision.h"
#include "tests/support/scene_probe.h"

namespace {

constexpr int tile = 96;        // pixels a block
constexpr int colours = 6;

using Image = std::vector<unsigned char>;   // RGB, bottom row first, colours * tile wide

class BlockSymbolsGl : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        gameState();
        glDisable(GL_TEXTURE_2D);
        glClearColor(0, 0, 0, 1);
    }
    // Each colour's block face on in its own square, the face's +y to the right and +z up.
    Image render(bool symbols, bool cursor = false) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int c = 0; c < colours; ++c) {
            glViewport(c * tile, 0, tile, tile);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            glOrtho(-0.3, 0.3, -0.3, 0.3, -1, 1);
            glMatrixMode(GL_MODELVIEW);
            const GLfloat faceOn[16] = {0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
            glLoadMatrixf(faceOn);
            Block(nullptr, c).draw(symbols);
            if (cursor) column.drawCursorMarker(1, symbols);
        }
        glFinish();
        return gl.readPixels();
    }

    static Rgb at(const Image& img, int c, int x, int y, Sight sight) {
        const unsigned char* p = &img[(static_cast<std::size_t>(y) * colours * tile + c * tile + x) * 3];
        return simulate(sight, {toLinear(p[0]), toLinear(p[1]), toLinear(p[2])});
    }
    static bool differs(const Image& a, const Image& b, int c, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * colours * tile + c * tile + x) * 3;
        return std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
    }
    static bool lit(const Image& img, int c, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * colours * tile + c * tile + x) * 3;
        return img[i] + img[i + 1] + img[i + 2] > 0;
    }

    // What `over` adds to `under` in colour c: the mean luminance of the face left bare and
    // the darkest and brightest tenth of the added pixels, under one sight.
    struct Added {
        std::vector<bool> mask;
        double face = 0, dark = 0, bright = 0;
    };
    static Added added(const Image& under, const Image& over, int c, Sight sight) {
        Added a;
        a.mask.assign(tile * tile, false);
        std::vector<double> mine;
        double faceSum = 0;
        int faceCount = 0;
        for (int y = 0; y < tile; ++y)
            for (int x = 0; x < tile; ++x) {
                if (differs(under, over, c, x, y)) {
                    a.mask[y * tile + x] = true;
                    mine.push_back(luminance(at(over, c, x, y, sight)));
                } else if (lit(under, c, x, y)) {
                    faceSum += luminance(at(under, c, x, y, sight));
                    ++faceCount;
                }
            }
        a.face = faceCount ? faceSum / faceCount : 0;
        std::sort(mine.begin(), mine.end());
        if (!mine.empty()) {
            a.dark = mine[mine.size() / 10];
            a.bright = mine[mine.size() * 9 / 10];
        }
        return a;
    }

    OffscreenGl gl{colours * tile, tile};
    Column column{nullptr};
};

TEST_F(BlockSymbolsGl, EachSymbolSitsInsideItsFaceAndLeavesTheOutline) {
    const Image plain = render(false);
    const Image marked = render(true);
    for (int c = 0; c < colours; ++c) {
        SCOPED_TRACE(testing::Message() << "colour " << c);
        int face = 0, symbol = 0, onEdge = 0;
        for (int y = 1; y + 1 < tile; ++y)
            for (int x = 1; x + 1 < tile; ++x) {
                if (!lit(plain, c, x, y)) continue;
                ++face;
                const bool edge = !lit(plain, c, x - 3 < 0 ? 0 : x - 3, y) ||
                                  !lit(plain, c, x + 3 >= tile ? tile - 1 : x + 3, y) ||
                                  !lit(plain, c, x, y - 3 < 0 ? 0 : y - 3) ||
                                  !lit(plain, c, x, y + 3 >= tile ? tile - 1 : y + 3);
                if (!differs(plain, marked, c, x, y)) continue;
                ++symbol;
                if (edge) ++onEdge;
            }
        ASSERT_GT(face, tile * tile / 3) << "the block is on screen";
        EXPECT_GT(symbol, face / 8) << "a symbol large enough to read";
        EXPECT_LT(symbol, face / 2) << "the face still shows its colour";
        EXPECT_EQ(onEdge, 0) << "the block's outline is left as it was";
        // Nothing is drawn outside the block either.
        for (int y = 0; y < tile; ++y)
            for (int x = 0; x < tile; ++x)
                if (!lit(plain, c, x, y)) {
                    ASSERT_FALSE(lit(marked, c, x, y)) << x << "," << y;
                }
    }
}

TEST_F(BlockSymbolsGl, TheSymbolIsLitWithTheFace) {
    // Dimmer light, dimmer symbol: it is modulated by the face's lighting, not pasted on.
    const Image plain = render(false);
    const Image bright = render(true);
    const GLfloat dim[] = {0.1f, 0.1f, 0.1f, 1}, none[] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, dim);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dim);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, dim);
    const Image dimPlain = render(false);
    const Image dimmed = render(true);
    for (int c = 0; c < colours; ++c) {
        const Added before = added(plain, bright, c, Sight::Normal);
        const Added after = added(dimPlain, dimmed, c, Sight::Normal);
        EXPECT_LT(after.bright, before.bright * 0.7) << "colour " << c;
    }
}

TEST_F(BlockSymbolsGl, UnderEachSightEverySymbolStandsOutAndEveryPairDiffers) {
    const Image plain = render(false);
    const Image marked = render(true);
    for (Sight sight : allSights) {
        std::vector<Added> symbols;
        for (int c = 0; c < colours; ++c) {
            symbols.push_back(added(plain, marked, c, sight));
            const Added& s = symbols.back();
            const double rim = contrast(s.dark, s.face), cover = contrast(s.bright, s.face);
            std::printf("%-13s colour %d: face %.3f, rim contrast %.2f, symbol contrast %.2f\n",
                        sightName(sight), c, s.face, rim, cover);
            EXPECT_GE(std::max(rim, cover), 3.0) << sightName(sight) << " colour " << c;
        }
        for (int a = 0; a < colours; ++a)
            for (int b = a + 1; b < colours; ++b) {
                int both = 0, either = 0;
                for (int i = 0; i < tile * tile; ++i) {
                    both += symbols[a].mask[i] && symbols[b].mask[i];
                    either += symbols[a].mask[i] || symbols[b].mask[i];
                }
                // A circle and a square share most of their pixels; their corners still tell.
                EXPECT_GT(either - both, either / 10) << sightName(sight) << ": colours " << a
                                                      << " and " << b << " carry one shape";
            }
    }

    const char* dir = std::getenv("SPINDREL_PICTURE_DIR");
    if (dir == nullptr || *dir == '\0') return;
    // Rows top to bottom: each sight, plain then with symbols.
    const int width = colours * tile;
    std::vector<unsigned char> sheet;
    for (Sight sight : allSights)
        for (const Image* img : {&plain, &marked})
            for (int y = tile - 1; y >= 0; --y)
                for (int x = 0; x < width; ++x) {
                    const Rgb c = at(*img, x / tile, x % tile, y, sight);
                    for (double v : c) sheet.push_back(toByte(v));
                }
    const std::string path = std::string(dir) + "/symbols.ppm";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fprintf(f, "P6\n%d %d\n255\n", width, static_cast<int>(sheet.size() / 3 / width));
    std::fwrite(sheet.data(), 1, sheet.size(), f);
    std::fclose(f);
}

TEST_F(BlockSymbolsGl, TheCursorsRimKeepsItApartFromCrimsonAndGreen) {
    const Image blocks = render(false);
    const Image redOnly = render(false, true);
    const Image blocksMarked = render(true);
    const Image rimmed = render(true, true);
    for (int c : {0, 1}) {   // crimson, green
        for (Sight sight : allSights) {
            const Added before = added(blocks, redOnly, c, sight);
            const Added after = added(blocksMarked, rimmed, c, sight);
            const double red = contrast(before.bright, before.face);
            const double rim = contrast(after.dark, after.face);
            std::printf("cursor on colour %d, %-13s: red against the face %.2f, rim %.2f\n", c,
                        sightName(sight), red, rim);
            EXPECT_GE(rim, 3.0) << sightName(sight) << " colour " << c;
            EXPECT_GT(rim, red) << sightName(sight) << " colour " << c;
        }
    }
}

}  // namespace
