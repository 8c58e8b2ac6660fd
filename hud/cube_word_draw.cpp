// Drawing of letter cubes and cube words, and the class-wide table of the 26 letter
// textures shared by every word. Cubes set no colour: the replace environment shows the
// pictures unlit.
#include <GL/gl.h>

#include <cassert>

#include "hud/cube_faces.h"
#include "hud/cube_word.h"
#include "render/texture.h"

namespace {

unsigned letterTextures[26] = {};

// Bitmap ids of A..Z; the art was numbered in the order it was drawn, not alphabetically.
const int letterBitmaps[26] = {148, 149, 150, 151, 152, 153, 161, 162, 163, 154, 164, 165, 155,
                               166, 167, 168, 169, 156, 170, 171, 172, 173, 174, 175, 147, 176};

}  // namespace

void CubeWord::loadTextures() { setUpTextureSet(letterTextures, 26, letterBitmaps, 26); }

unsigned CubeWord::letterTexture(int letter) {
    // Blanks are never drawn with a letter; a release build gives them no texture.
    assert(letter >= 0 && letter < 26);
    return letter >= 0 && letter < 26 ? letterTextures[letter] : 0;
}

void CubeWord::draw(const PixelBox* within) const {
    glPushMatrix();
    const float gap = static_cast<float>(0.2 * size);
    const float s = static_cast<float>(size);
    for (int i = 0; i < shownCount; ++i) {
        // A blank is narrower than a letter, so words keep a natural spacing.
        if (cubes[i].letter() == blankLetter) {
            glTranslatef(gap + s, 0, 0);
            continue;
        }
        if (!within || cubeScreenBox(size, false).meets(*within)) cubes[i].draw();
        glTranslatef(2 * s + gap, 0, 0);
    }
    glPopMatrix();
}

void LetterCube::draw() const {
    if (letter_ < 0 || letter_ >= blankLetter) return;
    const float s = static_cast<float>(size);
    glPushMatrix();

    bindTexture(CubeWord::letterTexture(letter_));
    drawCubeFront(s);

    bindTexture(CubeWord::letterTexture(topLetter));
    drawCubeTop(s);

    bindTexture(CubeWord::letterTexture(bottomLetter));
    glBegin(GL_QUADS);
    glTexCoord2f(1, 1); glVertex3f(-s, -s, -s);
    glTexCoord2f(0, 1); glVertex3f(s, -s, -s);
    glTexCoord2f(0, 0); glVertex3f(s, -s, s);
    glTexCoord2f(1, 0); glVertex3f(-s, -s, s);
    glEnd();

    // The sides keep the bottom picture and its last corner: one flat border colour each.
    drawCubeSides(s);

    glBindTexture(GL_TEXTURE_2D, 0);
    glPopMatrix();
}
