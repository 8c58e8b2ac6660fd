// Drawing of digit cubes and cube numbers, mid-roll included, and the class-wide table of
// the ten digit textures. The cube is drawn in black so nothing tints it; the caller's
// colour comes back afterwards.
#include <GL/gl.h>

#include <cassert>

#include "hud/cube_faces.h"
#include "hud/cube_number.h"
#include "render/texture.h"

namespace {

unsigned digitTextures[10] = {};

const int digitBitmaps[10] = {116, 121, 125, 124, 119, 118, 123, 122, 117, 120};

}  // namespace

void CubeNumber::loadTextures() { setUpTextureSet(digitTextures, 10, digitBitmaps, 10); }

unsigned CubeNumber::digitTexture(int digit) {
    // An empty face (-1) shows a 0, like an odometer wheel. Anything else is a caller's
    // mistake; a release build shows a 0 for it too.
    assert(digit >= -1 && digit < 10);
    return digit >= 0 && digit < 10 ? digitTextures[digit] : digitTextures[0];
}

void CubeNumber::draw(const PixelBox* within) const {
    glPushMatrix();
    const float step = static_cast<float>(2.2 * size);
    for (int i = digitCount - 1; i >= 0; --i) {
        if (!within || cubeScreenBox(size, true).meets(*within)) cubes[i].draw();
        glTranslatef(step, 0, 0);
    }
    glPopMatrix();
}

PixelBox CubeNumber::screenBox() const {
    glPushMatrix();
    const float step = static_cast<float>(2.2 * size);
    PixelBox box;
    for (int i = digitCount - 1; i >= 0; --i) {
        box = box.united(cubeScreenBox(size, true));
        glTranslatef(step, 0, 0);
    }
    glPopMatrix();
    return box;
}

void DigitCube::draw() const {
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glColor4f(0, 0, 0, 1);
    glPushMatrix();
    if (!rollAngles.empty()) glRotatef(static_cast<float>(rollAngles.front()), 1, 0, 0);
    const float s = static_cast<float>(size);

    bindTexture(CubeNumber::digitTexture(faceDigits[Current]));
    drawCubeFront(s);

    bindTexture(CubeNumber::digitTexture(faceDigits[Previous]));
    drawCubeTop(s);

    bindTexture(CubeNumber::digitTexture(faceDigits[Older]));
    glBegin(GL_QUADS);
    glTexCoord2f(1, 0); glVertex3f(s, s, -s);
    glTexCoord2f(1, 1); glVertex3f(s, -s, -s);
    glTexCoord2f(0, 1); glVertex3f(-s, -s, -s);
    glTexCoord2f(0, 0); glVertex3f(-s, s, -s);
    glEnd();

    bindTexture(CubeNumber::digitTexture(faceDigits[Waiting]));
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex3f(-s, -s, -s);
    glTexCoord2f(0, 1); glVertex3f(s, -s, -s);
    glTexCoord2f(1, 1); glVertex3f(s, -s, s);
    glTexCoord2f(1, 0); glVertex3f(-s, -s, s);
    glEnd();

    // The sides keep the bottom picture and its last corner: one flat frame colour each.
    drawCubeSides(s);

    glBindTexture(GL_TEXTURE_2D, 0);
    glPopMatrix();
    glColor4fv(colour);
}
