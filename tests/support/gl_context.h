// An offscreen OpenGL context for the gl tests: EGL on Mesa's software renderer, no X
// server, with a framebuffer of the game's viewport size.
#pragma once

#include <vector>

class OffscreenGl {
public:
    OffscreenGl(int width = 700, int height = 581);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool ok() const { return ok_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // RGB bytes of the colour buffer, bottom row first.
    std::vector<unsigned char> readPixels() const;

private:
    bool ok_ = false;
    int width_, height_;
    void* display_ = nullptr;
    void* context_ = nullptr;
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
};
