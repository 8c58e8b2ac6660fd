// The block mesh: evaluating the Bezier front face and the back rim profiles into tables,
// and replaying them as the face strips, the four bands and the back cap fan.
#include "render/block_mesh.h"

#include <GL/gl.h>

#include <cmath>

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
}

void BlockMesh::sendGeometry() const {
    const int n = level;
    auto face = [this](int i, int j) {
        glNormal3d(NX[i][j], NY[i][j], NZ[i][j]);
        glVertex3d(X[i][j], Y[i][j], Z[i][j]);
    };
    // A rim vertex borrows the normal of its face partner, mirrored front to back.
    auto rim = [this](int i, int j, double y, double z) {
        glNormal3d(-NX[i][j], NY[i][j], NZ[i][j]);
        glVertex3d(rimX, y, z);
    };
    const double rimStepZ = 0.36 / n, rimStepY = 0.22 / n;

    for (int i = 0; i < n; ++i) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j <= n; ++j) {
            face(i, j);
            face(i + 1, j);
        }
        glEnd();
    }

    glBegin(GL_TRIANGLE_STRIP);
    for (int i = n; i >= 0; --i) {
        rim(i, 0, rimLeft[i], 0.18 - i * rimStepZ);
        face(i, 0);
    }
    glEnd();
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = n; i >= 0; --i) {
        face(i, n);
        rim(i, n, rimRight[i], 0.18 - i * rimStepZ);
    }
    glEnd();
    glBegin(GL_TRIANGLE_STRIP);
    for (int j = 0; j <= n; ++j) {
        rim(0, j, -0.11 + j * rimStepY, rimTop[j]);
        face(0, j);
    }
    glEnd();
    glBegin(GL_TRIANGLE_STRIP);
    for (int j = 0; j <= n; ++j) {
        face(n, j);
        rim(n, j, -0.11 + j * rimStepY, rimBottom[j]);
    }
    glEnd();

    // The cap shares the front face's normal direction, as the lit look was tuned with.
    glNormal3d(1, 0, 0);
    glBegin(GL_TRIANGLE_FAN);
    glVertex3d(capCentreX, 0, 0);
    for (int s = n; s >= 0; --s) glVertex3d(rimX, rimRight[s], -0.18 + s * rimStepZ);
    for (int s = n; s >= 0; --s) glVertex3d(rimX, -0.11 + s * rimStepY, rimBottom[s]);
    for (int s = n; s >= 0; --s) glVertex3d(rimX, rimLeft[s], 0.18 - s * rimStepZ);
    for (int s = n; s >= 0; --s) glVertex3d(rimX, 0.11 - s * rimStepY, rimTop[s]);
    glEnd();
}

void BlockMesh::draw(bool scaled) const {
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
    // Unit normals need no renormalising unless the caller scaled the matrix.
    if (!scaled) glDisable(GL_NORMALIZE);
    // Replaying a display list is the cheapest way to send the same strips every frame. A
    // list belongs to the context it was made in: a new context has no such list yet.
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
