// Uniting, clipping and projecting pixel rectangles.
#include "render/pixel_box.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

// An empty box must not take part in the min and max: a default box at 0,0 united with {100, 50,
// 140, 90} would stretch the result back to the origin.
PixelBox PixelBox::united(const PixelBox& b) const {
    if (empty()) return b;
    if (b.empty()) return *this;
    return {std::min(x0, b.x0), std::min(y0, b.y0), std::max(x1, b.x1), std::max(y1, b.y1)};
}

PixelBox PixelBox::intersected(const PixelBox& b) const {
    return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
}

PixelBox PixelBox::clippedTo(int width, int height) const {
    return {std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
}

PixelBox projectedBox(const double low[3], const double high[3]) {
    GLdouble projection[16], model[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const PixelBox whole{viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3]};
    double lowX = 1e9, lowY = 1e9, highX = -1e9, highY = -1e9;
    // While the whole box is in front of the eye, its image lies within the hull of its projected
    // corners, so eight points bound it.
    for (double cx : {low[0], high[0]})
        for (double cy : {low[1], high[1]})
            for (double cz : {low[2], high[2]}) {
                GLdouble wx, wy, wz;
                if (gluProject(cx, cy, cz, model, projection, viewport, &wx, &wy, &wz) != GL_TRUE)
                    return whole;
                lowX = std::min(lowX, wx);
                lowY = std::min(lowY, wy);
                highX = std::max(highX, wx);
                highY = std::max(highY, wy);
            }
    // Rounds outward before the margin: 10.3 to 20.2 becomes 8 to 23, the upper bound exclusive.
    const PixelBox box{static_cast<int>(std::floor(lowX)) - 2, static_cast<int>(std::floor(lowY)) - 2,
                       static_cast<int>(std::ceil(highX)) + 2, static_cast<int>(std::ceil(highY)) + 2};
    return box.clippedTo(whole.x1, whole.y1);
}
