// Drawing one Block with the shared mesh: its colour by code, grey while it explodes, and
// the uniform shrink of an explosion about its centre.
#include "game/block.h"

#include <GL/gl.h>

#include "render/block_mesh.h"
#include "render/block_symbols.h"

namespace {

const GLfloat colours[6][3] = {
    {0.9f, 0.08f, 0.3f},          // crimson
    {0.2f, 0.5f, 0.2f},           // green
    {0.2f, 0.1f, 0.756f},         // deep blue
    {0.9f, 0.95f, 0.2f},          // yellow
    {0.596f, 0.1176f, 0.6078f},   // purple
    {0.2196f, 0.6745f, 0.945f},   // sky blue
};
const GLfloat grey[3] = {0.62f, 0.62f, 0.62f};

}  // namespace

void Block::draw(bool symbols) const {
    const bool shrinking = !shrinkQueue.empty();
    // An empty place shows only while its explosion runs.
    if (colour == EmptyColour && !shrinking) return;

    GLfloat saved[4];
    glGetFloatv(GL_CURRENT_COLOR, saved);
    const GLfloat* rgb = (colour >= 0 && colour < 6) ? colours[colour] : grey;
    glColor4f(rgb[0], rgb[1], rgb[2], 1.0f);

    glPushMatrix();
    if (shrinking) {
        const float s = static_cast<float>(shrinkQueue.front());
        glScalef(s, s, s);
    }
    blockMesh().draw(shrinking);
    if (symbols && !shrinking) drawBlockSymbol(colour);
    glPopMatrix();
    glColor4fv(saved);
}
