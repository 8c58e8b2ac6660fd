// An offscreen OpenGL context for the gl tests: EGL on Mesa's software renderer, no X
// server, with framebuffers of the game's viewport size and the window's depth bits.
#pragma once

#include <vector>

class OffscreenGl {
public:
    // More than one framebuffer stands in for more than one window: each keeps its own
    // colour and depth between frames, while the context's textures serve all.
    OffscreenGl(int width = 700, int height = 581, int framebuffers = 1);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool ok() const { return ok_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Draws into framebuffer i from now on (the first to begin with).
    void bind(int i);

    // RGB bytes of the colour buffer, bottom row first.
    std::vector<unsigned char> readPixels() const;

private:
    bool ok_ = false;
    int width_, height_;
    void* display_ = nullptr;
    void* context_ = nullptr;
    int framebuffers_ = 0;
    unsigned fbo_[2] = {}, colour_[2] = {}, depth_[2] = {};
};
