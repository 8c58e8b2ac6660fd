// Captures what a drawing routine sends down the pipeline, through GL feedback mode under an
// orthographic projection, back in the routine's own scene units.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace feedback {

struct Point {
    float x, y, z;
};

// Everything drawn is taken as seen through glOrtho(l, r, b, t, -10, 10) with an identity
// modelview matrix; the results are the vertices of the polygons that survive culling.
struct Capture {
    std::vector<std::vector<Point>> polygons;

    std::vector<Point> points() const {
        std::vector<Point> all;
        for (const auto& p : polygons) all.insert(all.end(), p.begin(), p.end());
        return all;
    }
};

inline Capture capture(const std::function<void()>& draw, float l = -2.5f, float r = 2.5f,
                       float b = -2.5f, float t = 2.5f) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(l, r, b, t, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);

    Capture out;
    auto toScene = [&](const GLfloat* v) {
        return Point{l + (v[0] - viewport[0]) / viewport[2] * (r - l),
                     b + (v[1] - viewport[1]) / viewport[3] * (t - b),
                     // window depth 0..1 back to the ortho's -near..-far range, then flip
                     -(-10 + v[2] * 20)};
    };
    for (GLint i = 0; i < used;) {
        const GLfloat token = buffer[i++];
        if (token == GL_POLYGON_TOKEN) {
            const int n = static_cast<int>(buffer[i++]);
            std::vector<Point> poly;
            for (int k = 0; k < n; ++k, i += 3) poly.push_back(toScene(&buffer[i]));
            out.polygons.push_back(poly);
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
                   token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
            i += 3;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 6;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        } else {
            break;
        }
    }
    return out;
}

// Centres of the boxes drawn, left to right: polygons whose x ranges overlap (or touch)
// belong to one box, and a box's centre is the middle of its extent on each axis.
inline std::vector<Point> boxCentres(const std::vector<std::vector<Point>>& polygons) {
    struct Box {
        Point lo, hi;
    };
    std::vector<Box> boxes;
    for (const auto& poly : polygons) {
        if (poly.empty()) continue;
        Box b{poly[0], poly[0]};
        for (const Point& p : poly) {
            b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y), std::min(b.lo.z, p.z)};
            b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y), std::max(b.hi.z, p.z)};
        }
        boxes.push_back(b);
    }
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.lo.x < b.lo.x; });
    std::vector<Box> merged;
    for (const Box& b : boxes) {
        if (!merged.empty() && b.lo.x <= merged.back().hi.x + 1e-4f) {
            Box& m = merged.back();
            m.lo = {std::min(m.lo.x, b.lo.x), std::min(m.lo.y, b.lo.y), std::min(m.lo.z, b.lo.z)};
            m.hi = {std::max(m.hi.x, b.hi.x), std::max(m.hi.y, b.hi.y), std::max(m.hi.z, b.hi.z)};
        } else {
            merged.push_back(b);
        }
    }
    std::vector<Point> centres;
    for (const Box& m : merged)
        centres.push_back({(m.lo.x + m.hi.x) / 2, (m.lo.y + m.hi.y) / 2, (m.lo.z + m.hi.z) / 2});
    return centres;
}

// The facing of a polygon from its winding (Newell's method): counter-clockwise seen from
// the side the result points to. Not normalised.
inline Point windingNormal(const std::vector<Point>& poly) {
    Point n{0, 0, 0};
    for (size_t i = 0; i < poly.size(); ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % poly.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

inline Point centroid(const std::vector<Point>& poly) {
    Point c{0, 0, 0};
    for (const Point& p : poly) c = {c.x + p.x, c.y + p.y, c.z + p.z};
    const float n = static_cast<float>(poly.size());
    return {c.x / n, c.y / n, c.z / n};
}

// The number of polygons a routine draws under the matrices in force now.
inline int countPolygons(const std::function<void()>& draw) {
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    int count = 0;
    for (GLint i = 0; i < used;) {
        const GLfloat token = buffer[i++];
        if (token != GL_POLYGON_TOKEN) return -1;   // only polygons are expected
        const int n = static_cast<int>(buffer[i++]);
        i += 3 * n;
        ++count;
    }
    return count;
}

}  // namespace feedback
