// Captures what a drawing routine sends down the pipeline through GL feedback mode: the one
// reader of the feedback buffer, and the capture the HUD tests use, under an orthographic
// projection and back in the routine's own scene units.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace feedback {

// A vertex as the buffer gives it: window position and depth, and with GL_3D_COLOR_TEXTURE
// also the lit colour and the texture coordinate.
struct RawVertex {
    float x, y, z;
    float r = 0, g = 0, b = 0, a = 0;
    float s = 0, t = 0;
};

struct Recording {
    std::vector<std::vector<RawVertex>> polygons;
    bool onlyPolygons = true;   // nothing else (points, lines, pixels) was sent
};

// Runs draw in feedback mode with the given vertex type (GL_3D or GL_3D_COLOR_TEXTURE) and a
// buffer of that many floats, under the matrices in force now.
inline Recording record(const std::function<void()>& draw, GLenum type, std::size_t floats) {
    const int perVertex = type == GL_3D_COLOR_TEXTURE ? 11 : 3;
    std::vector<GLfloat> buffer(floats);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), type, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);

    Recording out;
    auto vertex = [&](const GLfloat* f) {
        RawVertex v{f[0], f[1], f[2]};
        if (type == GL_3D_COLOR_TEXTURE) {
            v.r = f[3], v.g = f[4], v.b = f[5], v.a = f[6];
            v.s = f[7], v.t = f[8];
        }
        return v;
    };
    for (GLint i = 0; i < used;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        if (token == GL_POLYGON_TOKEN) {
            const int n = static_cast<int>(buffer[i++]);
            std::vector<RawVertex> polygon;
            for (int k = 0; k < n; ++k, i += perVertex) polygon.push_back(vertex(&buffer[i]));
            out.polygons.push_back(polygon);
            continue;
        }
        out.onlyPolygons = false;
        if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN ||
            token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
            i += perVertex;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 2 * perVertex;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        } else {
            break;
        }
    }
    return out;
}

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

    Capture out;
    for (const auto& polygon : record(draw, GL_3D, 1 << 20).polygons) {
        std::vector<Point> poly;
        for (const RawVertex& v : polygon)
            poly.push_back({l + (v.x - viewport[0]) / viewport[2] * (r - l),
                            b + (v.y - viewport[1]) / viewport[3] * (t - b),
                            // window depth 0..1 back to the ortho's -near..-far range, then flip
                            -(-10 + v.z * 20)});
        out.polygons.push_back(poly);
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

// The number of polygons a routine draws under the matrices in force now; -1 when it sends
// anything but polygons.
inline int countPolygons(const std::function<void()>& draw) {
    const Recording r = record(draw, GL_3D, 1 << 20);
    return r.onlyPolygons ? static_cast<int>(r.polygons.size()) : -1;
}

}  // namespace feedback
