// The room around the column: the ten textured boxes, the plain black floor when the
// scenery is off, and the ring of spikes hanging from the ceiling over the stacks.
#include "game/room.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "render/texture.h"

namespace {

// Bitmap of each surface slot.
const int surfaceBitmaps[25] = {179, 177, 178, 180, 181, 182, 191, 192, 190, 187, 188, 186, 184,
                                185, 199, 200, 198, 201, 202, 194, 195, 193, 196, 197, 189};

struct Surface {
    int slot;
    float repeat;
};

// Per room: floor, walls at x = +5, x = -5, y = -5, y = +5, ceiling.
const Surface rooms[10][6] = {
    {{0, 5}, {1, 3}, {1, 3}, {1, 3}, {1, 3}, {2, 3}},
    {{3, 5}, {4, 1}, {4, 1}, {4, 1}, {4, 1}, {5, 5}},
    {{6, 3}, {7, 3}, {7, 3}, {7, 3}, {7, 3}, {8, 5}},
    {{9, 3}, {10, 1}, {10, 1}, {10, 1}, {10, 1}, {11, 5}},
    {{12, 3}, {13, 1}, {13, 1}, {13, 1}, {13, 1}, {12, 3}},
    {{14, 1}, {15, 1}, {15, 1}, {15, 1}, {15, 1}, {16, 2}},
    {{17, 4}, {18, 2}, {18, 2}, {18, 2}, {18, 2}, {18, 4}},
    {{19, 4}, {20, 1}, {20, 1}, {20, 1}, {20, 1}, {21, 3}},
    {{22, 5}, {23, 7}, {23, 7}, {23, 7}, {23, 7}, {23, 10}},
    {{24, 5}, {24, 2}, {24, 2}, {24, 2}, {24, 2}, {24, 5}},
};

const float half = 5.0f;      // half the room's width
const float ceiling = Room::ceilingHeight;

struct Corner {
    float x, y, z;
    float s, t;   // texture coordinate in units of the repeat
};

// The four corners of each surface, counter-clockwise seen from inside the room. A wall's
// texture repeats twice as often along it as up it.
const Corner quads[6][4] = {
    {{-half, -half, 0, 1, 0}, {half, -half, 0, 0, 0}, {half, half, 0, 0, 1}, {-half, half, 0, 1, 1}},
    {{half, -half, 0, 2, 0}, {half, -half, ceiling, 2, 1}, {half, half, ceiling, 0, 1}, {half, half, 0, 0, 0}},
    {{-half, half, 0, 2, 0}, {-half, half, ceiling, 2, 1}, {-half, -half, ceiling, 0, 1}, {-half, -half, 0, 0, 0}},
    {{-half, -half, 0, 2, 0}, {-half, -half, ceiling, 2, 1}, {half, -half, ceiling, 0, 1}, {half, -half, 0, 0, 0}},
    {{half, half, 0, 2, 0}, {half, half, ceiling, 2, 1}, {-half, half, ceiling, 0, 1}, {-half, half, 0, 0, 0}},
    {{-half, half, ceiling, 1, 0}, {half, half, ceiling, 0, 0}, {half, -half, ceiling, 0, 1}, {-half, -half, ceiling, 1, 1}},
};

const GLfloat spikeSpecular[] = {2.4f, 2.0f, 2.0f, 1.0f};
const GLfloat spikeShininess = 12.0f;

// Quadrics hold no GL objects, so one made once serves every frame and every context.
GLUquadric* spikeQuadric() {
    static GLUquadric* quadric = gluNewQuadric();
    return quadric;
}

void sendCone() { gluCylinder(spikeQuadric(), 0.2, 0.001, 0.25, 8, 2); }

// Grey when calm; a warning pulses between a dark and a bright red, faster in the top row.
void spikeColour(int warning, int tick) {
    if (warning == SpikeCalm) {
        glColor4f(0.5f, 0.5f, 0.5f, 1);
        return;
    }
    const int period = warning == SpikeTop ? 8 : 16;
    const float pulse = 0.5f - 0.5f * std::cos(6.2831853f * static_cast<float>(tick % period) / period);
    glColor4f(0.3f + 0.7f * pulse, 0.03f + 0.17f * pulse, 0.03f + 0.12f * pulse, 1);
}

// One cone never changes: GLU works it out once per context into a display list. Feedback
// (the tests' view of what is sent) gets it straight from GLU.
void drawSpikes(const SpikeMarks& marks) {
    static unsigned list = 0;
    glPushMatrix();
    glTranslatef(0, 0, ceiling);
    glRotatef(180, 1, 0, 0);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, spikeSpecular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, spikeShininess);
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (mode == GL_RENDER && (list == 0 || !glIsList(list))) {
        list = glGenLists(1);
        if (list != 0) {
            glNewList(list, GL_COMPILE);
            sendCone();
            glEndList();
        }
    }
    for (int i = 0; i < 15; ++i) {
        // The turn about x runs the angles the other way: cone i hangs over stack 15 - i.
        spikeColour(marks.warning[(15 - i) % 15], marks.tick);
        glPushMatrix();
        glRotatef(static_cast<float>(360 * i / 15), 0, 0, 1);
        glTranslatef(1, 0, 0);
        if (mode == GL_RENDER && list != 0)
            glCallList(list);
        else
            sendCone();
        glPopMatrix();
    }
    glPopMatrix();
}

// Surfaces first to last: the floor is the first, the ceiling the last.
void drawBox(const unsigned* textures, const Surface* surfaces, int first = 0, int last = 5) {
    for (int k = first; k <= last; ++k) {
        if (textures) bindTexture(textures[surfaces[k].slot]);
        const float r = surfaces[k].repeat;
        glBegin(GL_QUADS);
        for (const Corner& c : quads[k]) {
            glTexCoord2f(c.s * r, c.t * r);
            glVertex3f(c.x, c.y, c.z);
        }
        glEnd();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void drawPlainFloor(bool coloured) {
    if (coloured) glColor4f(0, 0, 0, 1);
    // No texture: the black floor is lit like any other surface, with a normal of its own,
    // or it would take whatever the last drawing left.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glVertex3f(-half, -half, 0);
    glVertex3f(half, -half, 0);
    glVertex3f(half, half, 0);
    glVertex3f(-half, half, 0);
    glEnd();
}

}  // namespace

void Room::initTextures() {
    index = 0;
    setUpTextureSet(textures, 25, surfaceBitmaps, 25);
}

void Room::draw(const SpikeMarks& marks, bool scenery) const {
    drawSurfaces(scenery);
    drawSpikes(marks);
}

void Room::drawSurfaces(bool scenery) const {
    GLfloat saved[4];
    glGetFloatv(GL_CURRENT_COLOR, saved);
    if (scenery)
        drawBox(textures, rooms[index]);
    else
        drawPlainFloor(true);
    glColor4fv(saved);
}

void Room::drawSpikes(const SpikeMarks& marks) const {
    GLfloat saved[4];
    glGetFloatv(GL_CURRENT_COLOR, saved);
    ::drawSpikes(marks);
    glColor4fv(saved);
}

void Room::drawSurfaceDepth(RoomSurface surface, bool scenery) const {
    // The plain room has a floor alone.
    if (!scenery && surface != RoomFloor) return;
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    if (scenery)
        drawBox(nullptr, rooms[index], surface, surface);
    else
        drawPlainFloor(false);
    glPopAttrib();
}
