// Textures in a real context: the stored rows upload as they are (the first uploaded row is
// the picture's bottom row), the welcome caption's extra bytes stay out, a missing bitmap
// gives the checker, and a set-up routine leaves the agreed state behind.
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "render/texture.h"
#include "resources/resources.h"
#include "tests/support/gl_context.h"

namespace {

struct Level {
    int width, height, format;
};

Level levelOf(unsigned name) {
    Level l{};
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &l.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &l.height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &l.format);
    glBindTexture(GL_TEXTURE_2D, 0);
    return l;
}

// The texels as BGR rows, row 0 first, packed like the bitmap's rows.
std::vector<unsigned char> texelsOf(unsigned name, int width, int height) {
    std::vector<unsigned char> out(std::size_t(width) * height * 3);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGR, GL_UNSIGNED_BYTE, out.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return out;
}

int boundTexture() {
    int bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    return bound;
}

class TextureGl : public testing::Test {
protected:
    OffscreenGl gl{64, 64};
    void SetUp() override {
        if (!gl.ok()) GTEST_SKIP() << "no offscreen OpenGL context";
    }
};

TEST_F(TextureGl, DigitZeroUploadsBottomRowFirst) {
    unsigned name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, 5);  // anything bound before is replaced by texture 0
    loadTexture(116, name);
    EXPECT_EQ(boundTexture(), 0);
    Level l = levelOf(name);
    EXPECT_EQ(l.width, 64);
    EXPECT_EQ(l.height, 64);
    EXPECT_EQ(l.format, GL_RGB8);

    int w = 0, h = 0;
    const unsigned char* stored = loadBitmapPixels(116, w, h);
    ASSERT_NE(stored, nullptr);
    std::vector<unsigned char> texels = texelsOf(name, 64, 64);
    // Row 0 of the texture is the first row stored in the file, which a bottom-up bitmap
    // (positive height) holds as the bottom row of the picture.
    EXPECT_EQ(std::memcmp(texels.data(), stored, 64 * 3), 0) << "first row";
    EXPECT_EQ(std::memcmp(texels.data(), stored, texels.size()), 0) << "all rows as stored";
    EmbeddedResource file = findBitmapResource(116);
    ASSERT_NE(file.data, nullptr);
    EXPECT_LT(file.data[25], 0x80) << "positive height";
}

// The renderer keeps its own copy of an uploaded picture, so the embedded one gives its whole
// pages back; read again later, it is still the same picture.
TEST_F(TextureGl, UploadedPixelsDoNotStayResidentTwice) {
    const EmbeddedResource file = findBitmapResource(179);   // a 256 x 256 room surface
    ASSERT_NE(file.data, nullptr);
    const std::vector<unsigned char> copy(file.data, file.data + file.size);
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(file.data) + page - 1) & ~(page - 1);
    const std::size_t pages = (reinterpret_cast<std::uintptr_t>(file.data) + file.size - first) / page;
    ASSERT_GT(pages, 10u);
    // Mapped into this process, by the kernel's page map (bit 63: present).
    auto residentPages = [&] {
        std::FILE* map = std::fopen("/proc/self/pagemap", "rb");
        EXPECT_NE(map, nullptr);
        if (!map) return pages;
        std::vector<std::uint64_t> entries(pages);
        std::fseek(map, static_cast<long>(first / page * 8), SEEK_SET);
        const std::size_t got = std::fread(entries.data(), 8, pages, map);
        std::fclose(map);
        EXPECT_EQ(got, pages);
        std::size_t n = 0;
        for (std::uint64_t e : entries) n += e >> 63;
        return n;
    };
    EXPECT_EQ(residentPages(), pages) << "read just now";
    unsigned name = 0;
    glGenTextures(1, &name);
    loadTexture(179, name);
    EXPECT_EQ(residentPages(), 0u);
    EXPECT_EQ(std::memcmp(copy.data(), file.data, file.size), 0);
    EXPECT_EQ(levelOf(name).width, 256);
}

// Deferred, a set gets its names and filters at once and each picture when first bound: the
// same texels the eager upload gives, bound for drawing.
TEST_F(TextureGl, DeferredPicturesGoUpWhenFirstBound) {
    const int ids[2] = {129, 116};
    unsigned eager[2], deferred[3];
    setUpTextureSet(eager, 2, ids, 2);
    deferTextureUploads(true);
    setUpTextureSet(deferred, 3, ids, 2);
    deferTextureUploads(false);
    EXPECT_EQ(boundTexture(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(levelOf(deferred[i]).width, 0) << "slot " << i;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << i);
        int filter = 0;
        glBindTexture(GL_TEXTURE_2D, deferred[i]);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        EXPECT_EQ(filter, GL_LINEAR);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << i);
        bindTexture(deferred[i]);
        EXPECT_EQ(boundTexture(), static_cast<int>(deferred[i]));
        const Level l = levelOf(eager[i]);
        EXPECT_EQ(levelOf(deferred[i]).width, l.width);
        EXPECT_TRUE(texelsOf(deferred[i], l.width, l.height) == texelsOf(eager[i], l.width, l.height));
    }
    bindTexture(deferred[2]);
    EXPECT_EQ(levelOf(deferred[2]).width, 0) << "a slot without a bitmap stays empty";
}

TEST_F(TextureGl, WelcomeCaptionUploadsAs256Square) {
    unsigned name = 0;
    glGenTextures(1, &name);
    loadTexture(129, name);
    Level l = levelOf(name);
    EXPECT_EQ(l.width, 256);
    EXPECT_EQ(l.height, 256);
    int w = 0, h = 0;
    const unsigned char* stored = loadBitmapPixels(129, w, h);
    ASSERT_NE(stored, nullptr);
    std::vector<unsigned char> texels = texelsOf(name, 256, 256);
    EXPECT_EQ(std::memcmp(texels.data(), stored, texels.size()), 0);
}

TEST_F(TextureGl, FiltersAndWrapAreLinearAndRepeat) {
    unsigned name = 0;
    glGenTextures(1, &name);
    loadTexture(197, name);
    glBindTexture(GL_TEXTURE_2D, name);
    const int params[][2] = {{GL_TEXTURE_MIN_FILTER, GL_LINEAR},
                             {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
                             {GL_TEXTURE_WRAP_S, GL_REPEAT},
                             {GL_TEXTURE_WRAP_T, GL_REPEAT}};
    for (const auto& p : params) {
        int v = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, p[0], &v);
        EXPECT_EQ(v, p[1]) << std::hex << p[0];
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(TextureGl, MissingBitmapGivesMagentaAndBlackChecker) {
    unsigned name = 0;
    glGenTextures(1, &name);
    loadTexture(12345, name);
    EXPECT_EQ(boundTexture(), 0);
    Level l = levelOf(name);
    ASSERT_GT(l.width, 1);
    ASSERT_GT(l.height, 1);
    std::vector<unsigned char> texels = texelsOf(name, l.width, l.height);
    int magenta = 0, black = 0;
    for (std::size_t i = 0; i < texels.size(); i += 3) {
        const unsigned char b = texels[i], g = texels[i + 1], r = texels[i + 2];
        if (r == 255 && g == 0 && b == 255) ++magenta;
        else if (r == 0 && g == 0 && b == 0) ++black;
    }
    const int total = l.width * l.height;
    EXPECT_EQ(magenta + black, total) << "only magenta and black";
    EXPECT_EQ(magenta, total / 2);
}

TEST_F(TextureGl, SetUpFillsTheSetAndLeavesTheAgreedState) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    unsigned names[4] = {0, 0, 0, 0};
    const int ids[3] = {129, 140, 141};
    setUpTextureSet(names, 4, ids, 3);

    EXPECT_EQ(boundTexture(), 0);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    int front = 0, env = 0;
    glGetIntegerv(GL_FRONT_FACE, &front);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    EXPECT_EQ(front, GL_CCW);
    EXPECT_EQ(env, GL_REPLACE);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(names[i], 0u) << i;
        for (int j = 0; j < i; ++j) EXPECT_NE(names[i], names[j]);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(levelOf(names[i]).width, 256) << "slot " << i;
    EXPECT_EQ(levelOf(names[3]).width, 0) << "the fourth slot stays without a picture";
}

}  // namespace
