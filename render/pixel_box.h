// A rectangle of window pixels, for drawing only part of a frame.
#pragma once

// Window pixels, GL's way up; x1 and y1 are one past the last column and row.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool contains(const PixelBox& b) const {
        return b.empty() || (x0 <= b.x0 && y0 <= b.y0 && b.x1 <= x1 && b.y1 <= y1);
    }
    bool meets(const PixelBox& b) const {
        return !empty() && !b.empty() && x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1;
    }
    PixelBox united(const PixelBox& b) const;
    PixelBox intersected(const PixelBox& b) const;
    PixelBox clippedTo(int width, int height) const;
};

// The window pixels a box of model space, low to high corner, covers under the current
// matrices and viewport, with two pixels' margin for the rasteriser's rounding at the edges;
// the whole viewport if part of it lies behind the eye.
PixelBox projectedBox(const double low[3], const double high[3]);
