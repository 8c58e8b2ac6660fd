// The faces shared by letter and digit cubes.
#include "hud/cube_faces.h"

#include <GL/gl.h>

PixelBox cubeScreenBox(double s, bool rolling) {
    // Turned about x, an edge reaches no further than the face's half diagonal, 1.41 half edges.
    const double x = s, yz = rolling ? 1.5 * s : s;
    const double low[3] = {-x, -yz, -yz}, high[3] = {x, yz, yz};
    return projectedBox(low, high);
}

void drawCubeFront(float s) {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1); glVertex3f(-s, s, s);
    glTexCoord2f(0, 0); glVertex3f(-s, -s, s);
    glTexCoord2f(1, 0); glVertex3f(s, -s, s);
    glTexCoord2f(1, 1); glVertex3f(s, s, s);
    glEnd();
}

void drawCubeTop(float s) {
    glBegin(GL_QUADS);
    glTexCoord2f(1, 0); glVertex3f(s, s, s);
    glTexCoord2f(1, 1); glVertex3f(s, s, -s);
    glTexCoord2f(0, 1); glVertex3f(-s, s, -s);
    glTexCoord2f(0, 0); glVertex3f(-s, s, s);
    glEnd();
}

void drawCubeSides(float s) {
    glBegin(GL_QUADS);
    glVertex3f(-s, s, s);
    glVertex3f(-s, s, -s);
    glVertex3f(-s, -s, -s);
    glVertex3f(-s, -s, s);
    glVertex3f(s, s, s);
    glVertex3f(s, -s, s);
    glVertex3f(s, -s, -s);
    glVertex3f(s, s, -s);
    glEnd();
}
