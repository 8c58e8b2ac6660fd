// Every embedded bitmap and the icon against the art tables: the header fields, the size of
// the file, that the loader finds exactly these and nothing else, and that the jigsaw room
// keeps clear of the blocks' colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "render/texture.h"
#include "resources/resources.h"

namespace {

std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// id -> side in pixels (every picture is square).
std::map<int, int> expectedBitmaps() {
    std::map<int, int> m;
    const int letters[] = {148, 149, 150, 151, 152, 153, 161, 162, 163, 154, 164, 165, 155,
                           166, 167, 168, 169, 156, 170, 171, 172, 173, 174, 175, 147, 176};
    const int digits[] = {116, 121, 125, 124, 119, 118, 123, 122, 117, 120};
    for (int id : letters) m[id] = 64;
    for (int id : digits) m[id] = 64;
    const int rooms[][2] = {{179, 256}, {177, 256}, {178, 256}, {180, 256}, {181, 256},
                            {182, 128}, {191, 128}, {192, 128}, {190, 128}, {187, 256},
                            {188, 256}, {186, 128}, {184, 128}, {185, 256}, {199, 256},
                            {200, 256}, {198, 256}, {201, 128}, {202, 128}, {194, 256},
                            {195, 256}, {193, 128}, {196, 256}, {197, 64},  {189, 128}};
    for (const auto& r : rooms) m[r[0]] = r[1];
    for (int id : {129, 140, 141}) m[id] = 256;
    return m;
}

void expectBitmapFile(const EmbeddedResource& r, int side, std::size_t extra) {
    ASSERT_NE(r.data, nullptr);
    ASSERT_GE(r.size, 54u);
    const unsigned char* f = r.data;
    const unsigned char* info = f + 14;
    const std::size_t pixels = std::size_t(side) * side * 3;
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(le32(f + 2), r.size) << "file size field";
    EXPECT_EQ(le32(f + 10), 54u) << "pixels follow the headers";
    EXPECT_EQ(le32(info), 40u) << "biSize";
    EXPECT_EQ(std::int32_t(le32(info + 4)), side) << "width";
    EXPECT_EQ(std::int32_t(le32(info + 8)), side) << "positive height: bottom-up rows";
    EXPECT_EQ(le16(info + 12), 1) << "planes";
    EXPECT_EQ(le16(info + 14), 24) << "bits per pixel";
    EXPECT_EQ(le32(info + 16), 0u) << "BI_RGB";
    EXPECT_EQ(le32(info + 32), 0u) << "no colour table";
    EXPECT_EQ(r.size, 54 + pixels + extra);
}

TEST(BitmapResources, EveryTableEntryHasItsHeaderAndSize) {
    for (const auto& [id, side] : expectedBitmaps()) {
        SCOPED_TRACE(testing::Message() << "bitmap " << id);
        EmbeddedResource r = findBitmapResource(id);
        // The welcome caption carries two bytes after its pixels.
        expectBitmapFile(r, side, id == 129 ? 2 : 0);
        int w = 0, h = 0;
        const unsigned char* p = loadBitmapPixels(id, w, h);
        EXPECT_EQ(p, r.data + 54);
        EXPECT_EQ(w, side);
        EXPECT_EQ(h, side);
    }
}

TEST(BitmapResources, NoOtherBitmapIsEmbedded) {
    const std::map<int, int> expected = expectedBitmaps();
    ASSERT_EQ(expected.size(), 64u);
    for (int id = -1; id < 1000; ++id) {
        if (expected.count(id)) continue;
        int w = -7, h = -7;
        EXPECT_EQ(findBitmapResource(id).data, nullptr) << id;
        EXPECT_EQ(loadBitmapPixels(id, w, h), nullptr) << id;
        EXPECT_EQ(w, -7) << "width left unwritten";
        EXPECT_EQ(h, -7) << "height left unwritten";
    }
}

TEST(BitmapResources, IconIsASquareBitmapOfTheSameLayout) {
    EmbeddedResource r = findIconResource(108);
    ASSERT_NE(r.data, nullptr);
    int w = 0, h = 0;
    ASSERT_NE(bitmapPixelsIn(r.data, r.size, w, h), nullptr);
    EXPECT_EQ(w, h);
    expectBitmapFile(r, w, 0);
    EXPECT_EQ(findIconResource(107).data, nullptr);
}

TEST(BitmapResources, PicturesAreNotBlank) {
    // A generator fault that writes one flat colour would still pass the header checks.
    for (const auto& [id, side] : expectedBitmaps()) {
        EmbeddedResource r = findBitmapResource(id);
        ASSERT_NE(r.data, nullptr);
        const unsigned char* p = r.data + 54;
        const std::size_t n = std::size_t(side) * side * 3;
        unsigned char lo = 255, hi = 0;
        for (std::size_t i = 0; i < n; ++i) {
            lo = std::min(lo, p[i]);
            hi = std::max(hi, p[i]);
        }
        EXPECT_GT(hi - lo, 60) << "bitmap " << id << " has almost no contrast";
    }
}

struct Hsv {
    double h, s, v;   // hue in degrees, saturation and value 0..1
};

Hsv hsv(double r, double g, double b) {
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    double h = 0;
    if (d > 0 && mx == r) h = std::fmod(60 * (g - b) / d + 360, 360);
    else if (d > 0 && mx == g) h = 60 * (b - r) / d + 120;
    else if (d > 0) h = 60 * (r - g) / d + 240;
    return {h, mx > 0 ? d / mx : 0, mx};
}

// Room 8's walls and ceiling are jigsaw pieces: the column must stand out against them, so
// no piece takes a block's colour. Every lit pixel of bitmap 197 lies 25 degrees of hue or 30
// points of saturation away from each block colour as the blocks are drawn.
TEST(BitmapResources, JigsawPiecesRepeatNoBlockColour) {
    const double blocks[6][3] = {{0.9, 0.08, 0.3},      {0.2, 0.5, 0.2},       {0.2, 0.1, 0.756},
                                 {0.9, 0.95, 0.2},      {0.596, 0.1176, 0.6078}, {0.2196, 0.6745, 0.945}};
    EmbeddedResource r = findBitmapResource(197);
    ASSERT_NE(r.data, nullptr);
    const unsigned char* p = r.data + 54;
    int lit = 0, close = 0;
    for (int i = 0; i < 64 * 64; ++i) {
        const Hsv c = hsv(p[3 * i + 2] / 255.0, p[3 * i + 1] / 255.0, p[3 * i] / 255.0);
        if (c.v < 0.3) continue;   // the dark seams between the pieces
        ++lit;
        for (const auto& b : blocks) {
            const Hsv k = hsv(b[0], b[1], b[2]);
            const double dh = std::min(std::fabs(c.h - k.h), 360 - std::fabs(c.h - k.h));
            if (dh < 25 && std::fabs(c.s - k.s) < 0.3) {
                ++close;
                break;
            }
        }
    }
    EXPECT_GT(lit, 64 * 64 / 2);
    EXPECT_EQ(close, 0) << close << " of " << lit << " lit pixels near a block colour";
}

}  // namespace
