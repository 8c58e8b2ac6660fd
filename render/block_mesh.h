// The one rounded, wedge-shaped block every stack is built of: a Bezier cushion for the
// front face, four side bands to a narrower back rim, and a domed back cap. Evaluated once
// into tables; drawing only replays them.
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

private:
    void sendGeometry() const;

    mutable unsigned list_ = 0;   // display list of the strips in the current context
};

// The program's mesh, built on first use.
const BlockMesh& blockMesh();
