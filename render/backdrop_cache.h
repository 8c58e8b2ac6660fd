// A copy of a rectangle of the frame as it stood before the banner was drawn over it. While
// nothing but the banner moves, a frame puts back only the part the banner swept and draws
// the banner again, instead of filling the whole room once more.
#pragma once

#include "render/pixel_box.h"

class BackdropCache {
public:
    // Copies the box from the colour buffer being drawn; the current context owns the copy.
    void capture(const PixelBox& box);
    // Draws the copy back, pixel for pixel, inside box (which the copy must contain), and
    // clears the depth there: the copy stands at the far plane.
    void restore(const PixelBox& box) const;
    // The same, but only where the depth buffer holds something behind the far plane under
    // the current depth test: the part of the box this frame has not drawn over.
    void restoreBehind(const PixelBox& box) const;
    bool holds(const PixelBox& box) const { return valid_ && area_.contains(box); }
    void forget() { valid_ = false; }

private:
    void draw(const PixelBox& box, bool everywhere) const;

    PixelBox area_;
    bool valid_ = false;
    unsigned texture_ = 0;
    int textureWidth_ = 0, textureHeight_ = 0;
};
