// The block mesh: its evaluated tables at known points, the rim profiles, rebuilding, the
// winding seen from outside and inside, and the material it leaves in force.
#include "render/block_mesh.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "tests/support/scene_probe.h"

namespace {

BlockMesh built() {
    BlockMesh m;
    m.build();
    return m;
}

TEST(BlockMeshTables, CornerPointsAndNormals) {
    const BlockMesh m = built();
    const int n = m.level;
    ASSERT_EQ(n, 7);
    struct Case {
        int i, j;
        double x, y, z, nx, ny, nz;
    };
    const Case cases[] = {
        {0, 0, 0.1, -0.2, 0.17, 0.8694, -0.4420, 0.2210},
        {n, n, 0.1, 0.2, -0.17, 0.8694, 0.4420, -0.2210},
        {0, n, 0.1, 0.2, 0.17, 0.8694, 0.4420, 0.2210},
        {n, 0, 0.1, -0.2, -0.17, 0.8694, -0.4420, -0.2210},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point (" << c.i << ", " << c.j << ")");
        EXPECT_NEAR(m.X[c.i][c.j], c.x, 1e-9);
        EXPECT_NEAR(m.Y[c.i][c.j], c.y, 1e-9);
        EXPECT_NEAR(m.Z[c.i][c.j], c.z, 1e-9);
        EXPECT_NEAR(m.NX[c.i][c.j], c.nx, 1e-4);
        EXPECT_NEAR(m.NY[c.i][c.j], c.ny, 1e-4);
        EXPECT_NEAR(m.NZ[c.i][c.j], c.nz, 1e-4);
    }
}

TEST(BlockMeshTables, FaceSpanAndUnitNormals) {
    const BlockMesh m = built();
    double minY = 1, maxY = -1, minZ = 1, maxZ = -1, maxX = -1;
    for (int i = 0; i <= m.level; ++i) {
        for (int j = 0; j <= m.level; ++j) {
            minY = std::min(minY, m.Y[i][j]);
            maxY = std::max(maxY, m.Y[i][j]);
            minZ = std::min(minZ, m.Z[i][j]);
            maxZ = std::max(maxZ, m.Z[i][j]);
            maxX = std::max(maxX, m.X[i][j]);
            const double len = std::sqrt(m.NX[i][j] * m.NX[i][j] + m.NY[i][j] * m.NY[i][j] +
                                         m.NZ[i][j] * m.NZ[i][j]);
            EXPECT_NEAR(len, 1.0, 1e-12) << i << ", " << j;
            EXPECT_GT(m.NX[i][j], 0) << "normals point outward at " << i << ", " << j;
        }
    }
    EXPECT_NEAR(minY, -0.2147, 1e-4);
    EXPECT_NEAR(maxY, 0.2147, 1e-4);
    EXPECT_NEAR(minZ, -0.2067, 1e-4);
    EXPECT_NEAR(maxZ, 0.2067, 1e-4);
    EXPECT_LT(maxX, 0.221875);   // the centre is not a grid point at an odd level
    EXPECT_GT(maxX, 0.2);
}

TEST(BlockMeshTables, RimProfiles) {
    const BlockMesh m = built();
    const int n = m.level;
    struct Case {
        const char* name;
        const std::vector<double>& profile;
        double end, middle;
    };
    // At an odd level the middle sample is s = 3, where sin(3pi/7) = 0.97493.
    const double w = std::sin(3.14159265359 * 3 / 7);
    const Case cases[] = {
        {"top", m.rimTop, 0.18, 0.18 + 0.02 * w},
        {"bottom", m.rimBottom, -0.18, -0.18 - 0.02 * w},
        {"left", m.rimLeft, -0.11, -0.11 - 0.05 * w},
        {"right", m.rimRight, 0.11, 0.11 + 0.05 * w},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.profile.size(), static_cast<std::size_t>(n + 1));
        EXPECT_NEAR(c.profile.front(), c.end, 1e-12);
        EXPECT_NEAR(c.profile.back(), c.end, 1e-12);
        EXPECT_NEAR(c.profile[3], c.middle, 1e-12);
    }
}

TEST(BlockMeshTables, RebuildingStoresTheSameTables) {
    BlockMesh m = built();
    const BlockMesh first = m;
    m.build();
    EXPECT_EQ(std::memcmp(m.X, first.X, sizeof m.X), 0);
    EXPECT_EQ(std::memcmp(m.NZ, first.NZ, sizeof m.NZ), 0);
    EXPECT_EQ(m.rimTop, first.rimTop);
    EXPECT_EQ(m.rimBottom, first.rimBottom);
    EXPECT_EQ(m.rimLeft, first.rimLeft);
    EXPECT_EQ(m.rimRight, first.rimRight);
    EXPECT_EQ(m.rimTop.size(), static_cast<std::size_t>(m.level + 1));
}

TEST(BlockMeshTables, LevelIsCappedAtTheTableSize) {
    BlockMesh m;
    m.level = 25;
    m.build();
    EXPECT_EQ(m.level, BlockMesh::maxLevel);
    EXPECT_EQ(m.rimLeft.size(), static_cast<std::size_t>(BlockMesh::maxLevel + 1));
    EXPECT_NEAR(m.X[BlockMesh::maxLevel][BlockMesh::maxLevel], 0.1, 1e-9);
}

class BlockMeshGl : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        gameState();
    }
    OffscreenGl gl{200, 200};
};

// With back faces culled the block shows from every side outside it and from nowhere
// inside it.
TEST_F(BlockMeshGl, WoundCounterClockwiseFromOutside) {
    struct Case {
        const char* name;
        double eye[3], up[3];
    };
    const Case cases[] = {
        {"front", {2, 0, 0}, {0, 0, 1}},  {"back", {-2, 0, 0}, {0, 0, 1}},
        {"left", {0, -2, 0}, {0, 0, 1}},  {"right", {0, 2, 0}, {0, 0, 1}},
        {"top", {0, 0, 2}, {1, 0, 0}},    {"bottom", {0, 0, -2}, {1, 0, 0}},
    };
    const unsigned char clear[3] = {255, 0, 255};
    for (bool inside : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (inside ? " inside" : " outside"));
            glClearColor(1, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glMatrixMode(GL_PROJECTION);
            glLoadIdentity();
            gluPerspective(inside ? 150 : 30, 1, 0.001, 10);   // inside: see all round
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            // From inside, stand at the middle of the wedge and look out towards the side.
            if (inside) {
                gluLookAt(0, 0, 0, c.eye[0], c.eye[1], c.eye[2], c.up[0], c.up[1], c.up[2]);
                glTranslated(0.02, 0, 0);
            } else {
                gluLookAt(c.eye[0], c.eye[1], c.eye[2], 0, 0, 0, c.up[0], c.up[1], c.up[2]);
            }
            glColor3f(0.9f, 0.95f, 0.2f);
            blockMesh().draw(false);
            glFinish();
            const int painted = paintedPixels(gl, clear);
            if (inside)
                EXPECT_EQ(painted, 0);
            else
                EXPECT_GT(painted, 2000);
        }
    }
}

TEST_F(BlockMeshGl, LeavesItsMaterialAndNormalizeInForce) {
    for (bool scaled : {false, true}) {
        SCOPED_TRACE(scaled ? "scaled" : "unscaled");
        glEnable(GL_NORMALIZE);
        glDisable(GL_LIGHTING);
        blockMesh().draw(scaled);
        GLfloat specular[4], shininess;
        glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
        glGetMaterialfv(GL_BACK, GL_SHININESS, &shininess);
        EXPECT_FLOAT_EQ(specular[0], 2.4f);
        EXPECT_FLOAT_EQ(specular[1], 2.0f);
        EXPECT_FLOAT_EQ(specular[2], 2.0f);
        EXPECT_FLOAT_EQ(shininess, 12.0f);
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    }
}

// Leaving out what culling would drop changes no pixel: the block drawn from all round,
// near and far, stretched and squashed, matches its strips sent whole with culling on.
TEST_F(BlockMeshGl, LeavesOutOnlyWhatCullingDrops) {
    const BlockMesh& m = blockMesh();
    auto whole = [&] {
        const GLfloat specular[] = {2.4f, 2.0f, 2.0f, 1.0f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 12.0f);
        for (const BlockMesh::Run& r : m.runs) {
            glBegin(r.mode);
            for (int k = r.first; k < r.first + r.count; ++k) {
                glNormal3fv(m.vertices[k].normal);
                glVertex3fv(m.vertices[k].position);
            }
            glEnd();
        }
    };
    int views = 0;
    for (double azimuth = 0; azimuth < 360; azimuth += 37) {
        for (double elevation : {-70.0, -20.0, 0.0, 35.0, 80.0}) {
            for (double distance : {0.6, 2.0}) {
                for (bool squashed : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "azimuth " << azimuth << ", elevation "
                                                    << elevation << ", distance " << distance
                                                    << (squashed ? ", squashed" : ""));
                    const double a = azimuth * M_PI / 180, e = elevation * M_PI / 180;
                    auto shoot = [&](const std::function<void()>& draw) {
                        glClearColor(1, 0, 1, 1);
                        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                        glMatrixMode(GL_PROJECTION);
                        glLoadIdentity();
                        gluPerspective(60, 1, 0.05, 10);
                        glMatrixMode(GL_MODELVIEW);
                        glLoadIdentity();
                        gluLookAt(distance * std::cos(e) * std::cos(a), distance * std::cos(e) * std::sin(a),
                                  distance * std::sin(e), 0, 0, 0, 0, 0, 1);
                        if (squashed) glScalef(1, 0.7f, 1.3f);
                        glColor3f(0.2f, 0.5f, 0.2f);
                        draw();
                        glFinish();
                        return gl.readPixels();
                    };
                    // The mesh renormalises only scaled normals; so does the reference.
                    const auto expected = shoot([&] {
                        if (!squashed) glDisable(GL_NORMALIZE);
                        whole();
                        glEnable(GL_NORMALIZE);
                    });
                    const auto drawn = shoot([&] { m.draw(squashed); });
                    int differing = 0;
                    for (std::size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i];
                    ASSERT_EQ(differing, 0);
                    ++views;
                }
            }
        }
    }
    EXPECT_EQ(views, 200);
}

double area(const ProbePolygon& p) {
    const ProbeVertex &a = p.v[0], &b = p.v[1], &c = p.v[2];
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
    return std::sqrt(std::pow(uy * vz - uz * vy, 2) + std::pow(uz * vx - ux * vz, 2) +
                     std::pow(ux * vy - uy * vx, 2)) / 2;
}

// The face strips, the four bands and the cap fan, in that order. Stitching strips
// together (as a display list may) only adds empty triangles.
TEST_F(BlockMeshGl, SendsTheFaceBandsAndCap) {
    const BlockMesh& m = blockMesh();
    const std::vector<ProbePolygon> polygons = capture([&] { m.draw(false); }, 1);
    // N strips of 2N triangles, four bands of 2N, and a fan of 4N + 3 of which the three
    // where one rim run meets the next are empty.
    const int n = m.level;
    int solid = 0;
    for (const ProbePolygon& p : polygons) solid += area(p) > 1e-9;
    EXPECT_EQ(solid, n * 2 * n + 4 * 2 * n + 4 * n);
    // The first triangle of the face: (0,0), (1,0), (0,1).
    ASSERT_FALSE(polygons.empty());
    const ProbeVertex& v0 = polygons[0].v[0];
    EXPECT_NEAR(v0.x, m.X[0][0], 1e-4);
    EXPECT_NEAR(v0.y, m.Y[0][0], 1e-4);
    EXPECT_NEAR(v0.z, m.Z[0][0], 1e-4);
    const ProbeVertex& v1 = polygons[0].v[1];
    EXPECT_NEAR(v1.z, m.Z[1][0], 1e-4);
    // The last triangle closes the cap at its centre behind the rim.
    const ProbeVertex& centre = polygons.back().v[0];
    EXPECT_NEAR(centre.x, -0.23, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
}

}  // namespace

namespace {

// The recorded mesh belongs to one context; a later context gets it recorded anew.
TEST(BlockMeshContexts, DrawsInEveryNewContext) {
    std::size_t first = 0;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(testing::Message() << "context " << k);
        OffscreenGl gl(64, 64);
        ASSERT_TRUE(gl.ok());
        const std::size_t count = capture([] { blockMesh().draw(false); }, 1).size();
        EXPECT_GT(count, 150u);
        if (k == 0) first = count;
        EXPECT_EQ(count, first);
    }
}

}  // namespace
