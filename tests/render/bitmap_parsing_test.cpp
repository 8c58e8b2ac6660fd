// The bitmap loader's check of a .bmp file in memory: a whole 24-bit uncompressed bottom-up
// file is accepted, and every damage to its headers or its length is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/texture.h"

namespace {

// A valid 2 x 1 bitmap (rows padded to 8 bytes), then damaged one field at a time.
std::vector<unsigned char> tinyBitmap() {
    std::vector<unsigned char> b(54 + 8, 0);
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 255;
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 62);
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 1);
    b[26] = 1;
    b[28] = 24;
    put32(34, 8);
    return b;
}

TEST(BitmapParsing, AcceptsAWholeFileAndRefusesEveryDamage) {
    std::vector<unsigned char> good = tinyBitmap();
    int w = 0, h = 0;
    ASSERT_EQ(bitmapPixelsIn(good.data(), good.size(), w, h), good.data() + 54);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);

    struct Damage {
        const char* what;
        int at;
        unsigned char value;
    };
    const Damage damages[] = {
        {"signature", 0, 'X'},          {"info header size", 14, 12},
        {"top-down height", 25, 0xFF},  {"zero width", 18, 0},
        {"zero height", 22, 0},
        {"planes", 26, 2},              {"32 bits per pixel", 28, 32},
        {"RLE compression", 30, 1},     {"colour table", 46, 16},
        {"offset into the header", 10, 20}, {"offset past the pixels", 10, 60},
        {"huge width", 21, 0x40},
    };
    for (const Damage& d : damages) {
        std::vector<unsigned char> bad = good;
        bad[d.at] = d.value;
        int bw = -7, bh = -7;
        EXPECT_EQ(bitmapPixelsIn(bad.data(), bad.size(), bw, bh), nullptr) << d.what;
        EXPECT_EQ(bw, -7) << d.what;
        EXPECT_EQ(bh, -7) << d.what;
    }
    // Truncated anywhere, even by the last pad byte of the last row.
    for (std::size_t size : {std::size_t(0), std::size_t(13), std::size_t(53), good.size() - 1})
        EXPECT_EQ(bitmapPixelsIn(good.data(), size, w, h), nullptr) << size;
    EXPECT_EQ(bitmapPixelsIn(nullptr, 100, w, h), nullptr);
}

}  // namespace
