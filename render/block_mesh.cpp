// The block mesh: evaluating the Bezier front face and the back rim profiles into tables,
// and replaying them as the face strips, the four bands and the back cap fan.
#include "render/block_mesh.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>

namespace {

struct Point {
    double x, y, z;
};

// Control points of the front patch, [row along u][column along v].
const Point control[4][4] = {
    {{0.1, -0.2, 0.17}, {0.15, -0.07666, 0.22}, {0.15, 0.07666, 0.22}, {0.1, 0.2, 0.17}},
    {{0.1, -0.22, 0.13}, {0.3, -0.22, 0.13}, {0.3, 0.22, 0.13}, {0.1, 0.22, 0.13}},
    {{0.1, -0.22, -0.13}, {0.3, -0.22, -0.13}, {0.3, 0.22, -0.13}, {0.1, 0.22, -0.13}},
    {{0.1, -0.2, -0.17}, {0.15, -0.07666, -0.22}, {0.15, 0.07666, -0.22}, {0.1, 0.2, -0.17}},
};

const double pi = 3.14159265359;
const double rimX = -0.2;
const double capCentreX = -0.23;
const GLfloat specular[] = {2.4f, 2.0f, 2.0f, 1.0f};
const GLfloat shininess = 12.0f;

void bernstein(double t, double w[4], double dw[4]) {
    const double s = 1.0 - t;
    w[0] = s * s * s;
    w[1] = 3 * t * s * s;
    w[2] = 3 * t * t * s;
    w[3] = t * t * t;
    dw[0] = -3 * s * s;
    dw[1] = 3 * s * s - 6 * t * s;
    dw[2] = 6 * t * s - 3 * t * t;
    dw[3] = 3 * t * t;
}

}  // namespace

void BlockMesh::build() {
    list_ = 0;   // the tables may change; the next draw records them anew
    if (level > maxLevel) level = maxLevel;
    const int n = level;
    const double step = 1.0 / n;
    for (int i = 0; i <= n; ++i) {
        double bu[4], dbu[4];
        bernstein(i * step, bu, dbu);
        for (int j = 0; j <= n; ++j) {
            double bv[4], dbv[4];
            bernstein(j * step, bv, dbv);
            Point p{0, 0, 0}, du{0, 0, 0}, dv{0, 0, 0};
            for (int r = 0; r < 4; ++r) {
                for (int c = 0; c < 4; ++c) {
                    const Point& q = control[r][c];
                    const double w = bu[r] * bv[c], wu = dbu[r] * bv[c], wv = bu[r] * dbv[c];
                    p.x += w * q.x;
                    p.y += w * q.y;
                    p.z += w * q.z;
                    du.x += wu * q.x;
                    du.y += wu * q.y;
                    du.z += wu * q.z;
                    dv.x += wv * q.x;
                    dv.y += wv * q.y;
                    dv.z += wv * q.z;
                }
            }
            X[i][j] = p.x;
            Y[i][j] = p.y;
            Z[i][j] = p.z;
            double nx = du.y * dv.z - du.z * dv.y;
            double ny = du.z * dv.x - du.x * dv.z;
            double nz = du.x * dv.y - du.y * dv.x;
            const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
            // A degenerate corner keeps its zero normal rather than dividing by zero.
            if (len > 0) {
                nx /= len;
                ny /= len;
                nz /= len;
            }
            NX[i][j] = nx;
            NY[i][j] = ny;
            NZ[i][j] = nz;
        }
    }

    rimTop.clear();
    rimBottom.clear();
    rimLeft.clear();
    rimRight.clear();
    for (int s = 0; s <= n; ++s) {
        const double w = std::sin(pi * s / n);
        rimTop.push_back(0.18 + 0.02 * w);
        rimBottom.push_back(-0.18 - 0.02 * w);
        rimLeft.push_back(-0.11 - 0.05 * w);
        rimRight.push_back(0.11 + 0.05 * w);
    }
    record();
}

void BlockMesh::record() {
    vertices.clear();
    runs.clear();
    const int n = level;
    auto f = [](double v) { return static_cast<float>(v); };
    auto face = [&](int i, int j) {
        vertices.push_back({{f(NX[i][j]), f(NY[i][j]), f(NZ[i][j])}, {f(X[i][j]), f(Y[i][j]), f(Z[i][j])}});
    };
    // A rim vertex borrows the normal of its face partner, mirrored front to back.
    auto rim = [&](int i, int j, double y, double z) {
        vertices.push_back({{f(-NX[i][j]), f(NY[i][j]), f(NZ[i][j])}, {f(rimX), f(y), f(z)}});
    };
    // The cap shares the front face's normal direction, as the lit look was tuned with.
    auto cap = [&](double x, double y, double z) {
        vertices.push_back({{1, 0, 0}, {f(x), f(y), f(z)}});
    };
    auto begin = [&](unsigned mode) { runs.push_back({mode, static_cast<int>(vertices.size()), 0}); };
    auto end = [&] { runs.back().count = static_cast<int>(vertices.size()) - runs.back().first; };
    const double rimStepZ = 0.36 / n, rimStepY = 0.22 / n;

    for (int i = 0; i < n; ++i) {
        begin(GL_TRIANGLE_STRIP);
        for (int j = 0; j <= n; ++j) {
            face(i, j);
            face(i + 1, j);
        }
        end();
    }

    begin(GL_TRIANGLE_STRIP);
    for (int i = n; i >= 0; --i) {
        rim(i, 0, rimLeft[i], 0.18 - i * rimStepZ);
        face(i, 0);
    }
    end();
    begin(GL_TRIANGLE_STRIP);
    for (int i = n; i >= 0; --i) {
        face(i, n);
        rim(i, n, rimRight[i], 0.18 - i * rimStepZ);
    }
    end();
    begin(GL_TRIANGLE_STRIP);
    for (int j = 0; j <= n; ++j) {
        rim(0, j, -0.11 + j * rimStepY, rimTop[j]);
        face(0, j);
    }
    end();
    begin(GL_TRIANGLE_STRIP);
    for (int j = 0; j <= n; ++j) {
        face(n, j);
        rim(n, j, -0.11 + j * rimStepY, rimBottom[j]);
    }
    end();

    begin(GL_TRIANGLE_FAN);
    cap(capCentreX, 0, 0);
    for (int s = n; s >= 0; --s) cap(rimX, rimRight[s], -0.18 + s * rimStepZ);
    for (int s = n; s >= 0; --s) cap(rimX, -0.11 + s * rimStepY, rimBottom[s]);
    for (int s = n; s >= 0; --s) cap(rimX, rimLeft[s], 0.18 - s * rimStepZ);
    for (int s = n; s >= 0; --s) cap(rimX, 0.11 - s * rimStepY, rimTop[s]);
    end();

    // The same triangles one by one, as OpenGL takes the strips apart: every other strip
    // triangle swaps its first two corners so all keep the strip's winding.
    triangles_.clear();
    planes_.clear();
    for (const Run& r : runs) {
        for (int t = 0; t + 2 < r.count; ++t) {
            int a = r.first + t, b = a + 1, c = a + 2;
            if (r.mode == GL_TRIANGLE_FAN) {
                a = r.first;
                b = r.first + t + 1;
                c = r.first + t + 2;
            } else if (t % 2 == 1) {
                std::swap(a, b);
            }
            triangles_.insert(triangles_.end(), {static_cast<unsigned short>(a),
                                                 static_cast<unsigned short>(b),
                                                 static_cast<unsigned short>(c)});
            const float* p = vertices[a].position;
            const float* q = vertices[b].position;
            const float* w = vertices[c].position;
            const float u[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
            const float v[3] = {w[0] - p[0], w[1] - p[1], w[2] - p[2]};
            double nx = u[1] * v[2] - u[2] * v[1], ny = u[2] * v[0] - u[0] * v[2],
                   nz = u[0] * v[1] - u[1] * v[0];
            // An empty triangle keeps a zero plane, which every eye is on.
            const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
            if (len > 0) {
                nx /= len;
                ny /= len;
                nz /= len;
            }
            planes_.push_back({{nx, ny, nz}, nx * p[0] + ny * p[1] + nz * p[2]});
        }
    }
    // Neighbouring strips repeat the vertices they share. Lit alike, a repeat only costs the
    // renderer: the triangles name the first vertex of each position and normal instead.
    std::map<std::array<std::uint32_t, 6>, unsigned short> first;
    std::vector<unsigned short> same(vertices.size());
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        std::array<std::uint32_t, 6> bits;
        std::memcpy(bits.data(), vertices[v].normal, sizeof(float) * 3);
        std::memcpy(bits.data() + 3, vertices[v].position, sizeof(float) * 3);
        same[v] = first.emplace(bits, static_cast<unsigned short>(v)).first->second;
    }
    for (unsigned short& v : triangles_) v = same[v];
}

void BlockMesh::sendGeometry() const {
    for (const Run& r : runs) {
        // The fan's one normal goes before it, as the mesh was first sent: a display list
        // keeps such a run apart from the strips.
        const bool fan = r.mode == GL_TRIANGLE_FAN;
        if (fan) glNormal3fv(vertices[r.first].normal);
        glBegin(r.mode);
        for (int k = r.first; k < r.first + r.count; ++k) {
            if (!fan) glNormal3fv(vertices[k].normal);
            glVertex3fv(vertices[k].position);
        }
        glEnd();
    }
}

namespace {

// Where the eye is in the current modelview's frame, when back faces are culled the usual
// way under a perspective lens with the eye at the origin; otherwise false, and nothing may
// be left out.
bool eyeInModel(double eye[3]) {
    GLint mode = 0, cullMode = 0, front = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode != GL_RENDER || !glIsEnabled(GL_CULL_FACE)) return false;
    glGetIntegerv(GL_CULL_FACE_MODE, &cullMode);
    glGetIntegerv(GL_FRONT_FACE, &front);
    if (cullMode != GL_BACK || front != GL_CCW) return false;
    GLfloat p[16], m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    // A frustum's lens, unmirrored: x and y scale up, w is -z.
    if (!(p[0] > 0 && p[5] > 0 && p[1] == 0 && p[2] == 0 && p[3] == 0 && p[4] == 0 &&
          p[6] == 0 && p[7] == 0 && p[11] == -1 && p[12] == 0 && p[13] == 0 && p[15] == 0))
        return false;
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    if (m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1) return false;
    // The eye is the origin of eye space: solve A x = -t for the model frame's x.
    const double a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2],
                 h = m[6], k = m[10];
    const double det = a * (e * k - f * h) - b * (d * k - f * g) + c * (d * h - e * g);
    // A mirroring matrix turns windings round; a flat one leaves nothing to see anyway.
    if (!(det > 1e-12)) return false;
    const double t[3] = {-m[12], -m[13], -m[14]};
    eye[0] = ((e * k - f * h) * t[0] - (b * k - c * h) * t[1] + (b * f - c * e) * t[2]) / det;
    eye[1] = (-(d * k - f * g) * t[0] + (a * k - c * g) * t[1] - (a * f - c * d) * t[2]) / det;
    eye[2] = ((d * h - e * g) * t[0] - (a * h - b * g) * t[1] + (a * e - b * d) * t[2]) / det;
    return true;
}

}  // namespace

// Only the triangles that face the eye, or so nearly edge-on that culling might keep them,
// in their drawing order: the rest would be culled after their vertices had been lit.
bool BlockMesh::drawFacing() const {
    double eye[3];
    if (triangles_.empty() || !eyeInModel(eye)) return false;
    // Only the corners of those triangles go down, so only they are lit.
    facing_.clear();
    packed_.clear();
    slot_.assign(vertices.size(), 0xffff);
    for (std::size_t i = 0; i < planes_.size(); ++i) {
        const Plane& pl = planes_[i];
        // The eye's distance in front of the plane: a little behind still counts, as the
        // rasteriser's own test may round either way there.
        if (pl.n[0] * eye[0] + pl.n[1] * eye[1] + pl.n[2] * eye[2] - pl.d < -1e-4) continue;
        for (int k = 0; k < 3; ++k) {
            const unsigned short v = triangles_[3 * i + k];
            if (slot_[v] == 0xffff) {
                slot_[v] = static_cast<unsigned short>(packed_.size());
                packed_.push_back(vertices[v]);
            }
            facing_.push_back(slot_[v]);
        }
    }
    if (facing_.empty()) return true;
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), packed_[0].position);
    glNormalPointer(GL_FLOAT, sizeof(Vertex), packed_[0].normal);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(facing_.size()), GL_UNSIGNED_SHORT,
                   facing_.data());
    glPopClientAttrib();
    return true;
}

void BlockMesh::draw(bool scaled) const {
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
    // Unit normals need no renormalising unless the caller scaled the matrix.
    if (!scaled) glDisable(GL_NORMALIZE);
    if (drawFacing()) {
        glEnable(GL_NORMALIZE);
        return;
    }
    // Otherwise (feedback, no culling) the strips as they are, replayed from a display list.
    // A list belongs to the context it was made in: a new context has no such list yet.
    if (list_ == 0 || !glIsList(list_)) {
        list_ = glGenLists(1);
        if (list_ != 0) {
            glNewList(list_, GL_COMPILE);
            sendGeometry();
            glEndList();
        }
    }
    if (list_ != 0)
        glCallList(list_);
    else
        sendGeometry();
    glEnable(GL_NORMALIZE);
}

const BlockMesh& blockMesh() {
    static const BlockMesh mesh = [] {
        BlockMesh m;
        m.build();
        return m;
    }();
    return mesh;
}
