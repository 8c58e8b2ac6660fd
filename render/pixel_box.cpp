// Uniting and clipping pixel rectangles.
#include "render/pixel_box.h"

#include <algorithm>

PixelBox PixelBox::united(const PixelBox& b) const {
    if (empty()) return b;
    if (b.empty()) return *this;
    return {std::min(x0, b.x0), std::min(y0, b.y0), std::max(x1, b.x1), std::max(y1, b.y1)};
}

PixelBox PixelBox::clippedTo(int width, int height) const {
    return {std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
}
