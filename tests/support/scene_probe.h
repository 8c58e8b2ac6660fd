// Test helpers for the scene drawing: an offscreen context set up as the game sets its GL
// state, feedback capture of what a routine sends (in scene units), and a check that a
// routine leaves the modelview matrix and the current colour as it found them.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "app/scene_layout.h"
#include "tests/support/feedback.h"
#include "tests/support/gl_context.h"

struct ProbeVertex {
    double x, y, z;      // in the frame the capture started from
    float r, g, b, a;    // lit colour
    float s, t;          // texture coordinate
};

struct ProbePolygon {
    std::vector<ProbeVertex> v;
};

// Unlit-looking light: only a white ambient term, so a lit vertex shows its material's
// ambient colour, which colour material ties to the current colour.
inline void flatLight() {
    const GLfloat white[] = {1, 1, 1, 1}, none[] = {0, 0, 0, 1};
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, none);
    glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
}

// The game's global state (scene::setUpGl, with the modelview at the identity), and the
// texturing its texture set-up leaves on: enabled, with the replace environment.
inline void gameState() {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    scene::setUpGl();
    glPopMatrix();
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

// Captures the polygons `draw` sends, with culling off, under an orthographic view of the
// cube [-extent, extent]^3 around the current origin; positions come back in that frame.
inline std::vector<ProbePolygon> capture(const std::function<void()>& draw, double extent = 8) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-extent, extent, -extent, extent, -extent, extent);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    const feedback::Recording r = feedback::record(draw, GL_3D_COLOR_TEXTURE, 1 << 22);

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    if (culling) glEnable(GL_CULL_FACE);

    std::vector<ProbePolygon> polygons;
    for (const auto& polygon : r.polygons) {
        ProbePolygon p;
        for (const feedback::RawVertex& f : polygon) {
            ProbeVertex v;
            v.x = (2.0 * (f.x - viewport[0]) / viewport[2] - 1) * extent;
            v.y = (2.0 * (f.y - viewport[1]) / viewport[3] - 1) * extent;
            v.z = -(2.0 * f.z - 1) * extent;
            v.r = f.r, v.g = f.g, v.b = f.b, v.a = f.a;
            v.s = f.s, v.t = f.t;
            p.v.push_back(v);
        }
        polygons.push_back(p);
    }
    return polygons;
}

inline std::vector<ProbeVertex> vertices(const std::vector<ProbePolygon>& polygons) {
    std::vector<ProbeVertex> all;
    for (const ProbePolygon& p : polygons) all.insert(all.end(), p.v.begin(), p.v.end());
    return all;
}

struct GlSnapshot {
    std::array<GLfloat, 16> modelview;
    std::array<GLfloat, 4> colour;

    static GlSnapshot take() {
        GlSnapshot s;
        glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview.data());
        glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
        return s;
    }
    bool operator==(const GlSnapshot& o) const {
        return modelview == o.modelview && colour == o.colour;
    }
};

// Counts pixels that differ from the clear colour.
inline int paintedPixels(const OffscreenGl& gl, const unsigned char clear[3]) {
    const std::vector<unsigned char> px = gl.readPixels();
    int n = 0;
    for (std::size_t i = 0; i < px.size(); i += 3)
        if (px[i] != clear[0] || px[i + 1] != clear[1] || px[i + 2] != clear[2]) ++n;
    return n;
}
