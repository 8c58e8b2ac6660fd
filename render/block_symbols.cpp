// The symbols' textures, made once from the generator's masks (white cover, black rim, the
// rest transparent), and the symbol laid over the front face with the face's own vertices.
#include "render/block_symbols.h"

#include <GL/gl.h>

#include <vector>

#include "render/block_mesh.h"
#include "render/texture.h"
#include "resources/resources.h"

namespace {

constexpr int symbolCount = 6;
// The part of the face the picture covers, either way from its centre: the symbol's edge sits
// well inside the face's rim, so the block keeps its outline.
constexpr double halfSpan = 0.17;

GLuint textures[symbolCount] = {};

// A texture belongs to the context it was made in; a name from another one may be missing
// here or name another picture. Leaves the texture bound.
bool stillOurs(GLuint name, int side) {
    if (name == 0 || !glIsTexture(name)) return false;
    glBindTexture(GL_TEXTURE_2D, name);
    GLint width = 0, format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    return width == side && format == GL_RGBA;
}

GLuint textureOf(int colour) {
    int side = 0;
    const unsigned char* bgr = blockSymbolMask(colour, side);
    if (!bgr) return 0;
    if (stillOurs(textures[colour], side)) return textures[colour];
    const int row = (side * 3 + 3) & ~3;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const unsigned char* p = bgr + y * row + x * 3;
            unsigned char* q = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            const unsigned char cover = p[2], rimmed = p[1];
            // Premultiplied towards black: the rim is dark and the cover white.
            q[0] = q[1] = q[2] = rimmed > 0 ? static_cast<unsigned char>(cover * 255 / rimmed) : 0;
            q[3] = rimmed;
        }
    glGenTextures(1, &textures[colour]);
    glBindTexture(GL_TEXTURE_2D, textures[colour]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Past the picture's edge, whose pixels are clear, nothing is laid on the face.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return textures[colour];
}

}  // namespace

const unsigned char* blockSymbolMask(int colour, int& side) {
    if (colour < 0 || colour >= symbolCount) return nullptr;
    EmbeddedResource r = findSymbolResource(colour);
    if (!r.data) return nullptr;
    int w = 0, h = 0;
    const unsigned char* pixels = bitmapPixelsIn(r.data, r.size, w, h);
    if (!pixels || w != h) return nullptr;
    side = w;
    return pixels;
}

void drawBlockSymbol(int colour) {
    if (colour < 0 || colour >= symbolCount) return;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT |
                 GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
    const GLuint texture = textureOf(colour);
    if (texture == 0) {
        glPopAttrib();
        return;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Modulated by the lit white, the symbol takes the face's light and shade.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

    // The front face's own grid: rows i along z, columns j across y, as the mesh has them.
    const BlockMesh& mesh = blockMesh();
    const int n = mesh.level;
    auto vertex = [&](int i, int j) {
        glNormal3d(mesh.NX[i][j], mesh.NY[i][j], mesh.NZ[i][j]);
        glTexCoord2d(0.5 + mesh.Y[i][j] / (2 * halfSpan), 0.5 + mesh.Z[i][j] / (2 * halfSpan));
        glVertex3d(mesh.X[i][j], mesh.Y[i][j], mesh.Z[i][j]);
    };
    glDisable(GL_CULL_FACE);   // the grid's winding is the mesh's business; only the front shows
    for (int i = 0; i < n; ++i) {
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j <= n; ++j) {
            vertex(i, j);
            vertex(i + 1, j);
        }
        glEnd();
    }
    glPopAttrib();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}
