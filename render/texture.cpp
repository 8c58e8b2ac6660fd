// Bitmaps to textures: parses the embedded .bmp files in place (no copy) and uploads their
// BGR rows as they are stored, bottom row first, at set-up or (deferred) at first use.
// Every header field is checked against the one layout the art uses, so a damaged file
// gives the checker instead of a wild read.
#include "render/texture.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "resources/resources.h"

namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::size_t infoHeaderSize = 40;
constexpr int maxSide = 4096;

std::uint32_t read32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

std::uint16_t read16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// A small magenta and black checker, so a missing picture is obvious on screen.
void uploadChecker() {
    constexpr int side = 8;
    unsigned char rgb[side * side * 3];
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            unsigned char* p = rgb + (y * side + x) * 3;
            bool on = ((x / 2) + (y / 2)) % 2 == 0;
            p[0] = on ? 255 : 0;
            p[1] = 0;
            p[2] = on ? 255 : 0;
        }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, side, side, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

// Once uploaded, a picture lives on in the renderer's own copy; the whole pages of the
// embedded file go back to the kernel, which reads them from the executable again should
// they ever be touched.
void releasePages(const unsigned char* data, std::size_t size) {
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

}  // namespace

const unsigned char* bitmapPixelsIn(const unsigned char* file, std::size_t size, int& width,
                                    int& height) {
    if (!file || size < fileHeaderSize + infoHeaderSize) return nullptr;
    const unsigned char* info = file + fileHeaderSize;
    if (file[0] != 'B' || file[1] != 'M') return nullptr;
    std::uint32_t pixelOffset = read32(file + 10);
    if (read32(info) != infoHeaderSize || read16(info + 12) != 1 || read16(info + 14) != 24 ||
        read32(info + 16) != 0 /* BI_RGB */ || read32(info + 32) != 0 /* no colour table */)
        return nullptr;
    std::int32_t w = std::int32_t(read32(info + 4));
    std::int32_t h = std::int32_t(read32(info + 8));
    // Only bottom-up rows upload as stored, so a negative (top-down) height is refused.
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) return nullptr;
    std::size_t rowBytes = (std::size_t(w) * 3 + 3) & ~std::size_t(3);
    if (pixelOffset < fileHeaderSize + infoHeaderSize || pixelOffset > size ||
        size - pixelOffset < rowBytes * std::size_t(h))
        return nullptr;
    width = w;
    height = h;
    return file + pixelOffset;
}

const unsigned char* loadBitmapPixels(int id, int& width, int& height) {
    EmbeddedResource res = findBitmapResource(id);
    return bitmapPixelsIn(res.data, res.size, width, height);
}

namespace {

bool deferring = false;

// Bitmap id waiting to be uploaded, by texture name; 0 for none (no bitmap has that id).
std::vector<int>& pending() {
    static std::vector<int> ids;
    return ids;
}

void setParameters(unsigned name) {
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace

void deferTextureUploads(bool on) { deferring = on; }

void bindTexture(unsigned name) {
    std::vector<int>& ids = pending();
    if (name < ids.size() && ids[name] != 0) loadTexture(ids[name], name);
    glBindTexture(GL_TEXTURE_2D, name);
}

void loadTexture(int id, unsigned name) {
    if (name < pending().size()) pending()[name] = 0;
    int width = 0, height = 0;
    const unsigned char* pixels = loadBitmapPixels(id, width, height);
    setParameters(name);
    // The rows are padded to 4 bytes; other code (the menu layer) may have changed this.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (pixels) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_BGR, GL_UNSIGNED_BYTE,
                     pixels);
        const EmbeddedResource file = findBitmapResource(id);
        releasePages(file.data, file.size);
    } else {
        uploadChecker();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void setUpTextureSet(unsigned* names, int count, const int* bitmapIds, int idCount) {
    glGenTextures(count, names);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    for (int i = 0; i < idCount && i < count; ++i) {
        if (!deferring) {
            loadTexture(bitmapIds[i], names[i]);
            continue;
        }
        setParameters(names[i]);
        if (names[i] >= pending().size()) pending().resize(names[i] + 1, 0);
        pending()[names[i]] = bitmapIds[i];
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}
