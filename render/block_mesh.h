// The one rounded, wedge-shaped block every stack is built of: a Bezier cushion for the
// front face, four side bands to a narrower back rim, and a domed back cap. Evaluated once
// into tables; drawing only replays them, leaving out the triangles culling would drop.
#pragma once

#include <vector>

class BlockMesh {
public:
    static constexpr int maxLevel = 20;

    // Evaluates the tables; the input never changes, so every call stores the same data.
    void build();
    // Draws at the current matrix in the current colour. `scaled` when the caller has
    // scaled the matrix, so the normals need renormalising.
    void draw(bool scaled) const;

    int level = 7;   // tessellation; reduced to maxLevel by build
    double X[maxLevel + 1][maxLevel + 1] = {};
    double Y[maxLevel + 1][maxLevel + 1] = {};
    double Z[maxLevel + 1][maxLevel + 1] = {};
    double NX[maxLevel + 1][maxLevel + 1] = {};
    double NY[maxLevel + 1][maxLevel + 1] = {};
    double NZ[maxLevel + 1][maxLevel + 1] = {};
    std::vector<double> rimTop, rimBottom, rimLeft, rimRight;

    // The strips and the fan as sent, in order: each vertex with its normal.
    struct Vertex {
        float normal[3];
        float position[3];
    };
    struct Run {
        unsigned mode;   // GL_TRIANGLE_STRIP or GL_TRIANGLE_FAN
        int first, count;
    };
    std::vector<Vertex> vertices;
    std::vector<Run> runs;

private:
    void record();
    void sendGeometry() const;
    bool drawFacing() const;

    // The runs' triangles in drawing order, three vertex indices each, and their planes.
    struct Plane {
        double n[3], d;   // unit normal, so d and the test are in model units
    };
    std::vector<unsigned short> triangles_;
    std::vector<Plane> planes_;
    mutable std::vector<unsigned short> facing_, slot_;
    mutable std::vector<Vertex> packed_;
    mutable unsigned list_ = 0;   // display list of the strips in the current context
};

// The program's mesh, built on first use.
const BlockMesh& blockMesh();
