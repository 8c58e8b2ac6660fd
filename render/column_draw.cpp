// Drawing the column: the ring of stacks lifted by the rise, each Block on its fall frame
// or its half-circle flip path, and the red brackets of the cursor.
#include "game/column.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>

#include "game/game.h"

namespace {

const double stackRadius = 1.0;
const float stackAngle = 360.0f / stackCount;
// Half the chord between neighbouring stacks: the flip path's radius.
const float flipRadius = 0.209f;
const float halfStackAngle = stackAngle / 2;
// Stacks handed to the renderer at a time: a software renderer fills one batch while the
// next is still being lit and set up. Too many batches cost more than they overlap.
const int stacksPerBatch = 5;

// One quadric serves every cursor bracket; it holds no GL objects, so it outlives contexts.
GLUquadric* cursorQuadric() {
    static GLUquadric* quadric = gluNewQuadric();
    return quadric;
}

void ellipsoid(float y, float z, float sx, float sy, float sz) {
    glPushMatrix();
    glTranslatef(0, y, z);
    glScalef(sx, sy, sz);
    gluSphere(cursorQuadric(), 1.0, 5, 5);
    glPopMatrix();
}

}  // namespace

void Column::draw(bool symbols) const {
    if (game && game->state() == GameState::Paused) return;
    glPushMatrix();
    glTranslatef(0, 0, static_cast<float>(riseOffset(riseProgress)));
    for (int i = 0; i < stackCount; ++i) {
        glPushMatrix();
        glTranslated(stackRadius, 0, 0);
        const int rows = static_cast<int>(stacks[i].size());
        for (int j = 0; j < rows; ++j) {
            drawBlockAt(i, j, symbols);
            drawCursorMarker(cursorPart(i, j), symbols);
            glTranslated(0, 0, rowPitch);
        }
        glPopMatrix();
        glRotatef(stackAngle, 0, 0, 1);
        if ((i + 1) % stacksPerBatch == 0) glFlush();
    }
    glPopMatrix();
}

double Column::riseOffset(int progress) const {
    return progress * rowPitch / risePeriod - rowPitch / 2;
}

void Column::drawBlockAt(int stack, int row, bool symbols) const {
    const GridPos here{stack, row};
    int a = 0;
    if (here == flipLeft && !flipLeftAngles.empty())
        a = flipLeftAngles.front();
    else if (here == flipRight && !flipRightAngles.empty())
        a = flipRightAngles.front();

    const Block& block = at(stack, row);
    const FallFrame f = block.fallFrame();
    glPushMatrix();
    glTranslatef(0, 0, f.lift);
    glScalef(1, 1, f.height);
    glScalef(1, f.width, 1);
    if (a == 0) {
        block.draw(symbols);
    } else {
        // Turn to the frame midway between the two stacks, travel on a half circle about
        // its point on the ring, and keep that middle frame's orientation.
        glPushMatrix();
        glTranslated(-stackRadius, 0, 0);
        if (a < 0) {
            glRotatef(halfStackAngle, 0, 0, 1);
        } else {
            glRotatef(-halfStackAngle, 0, 0, 1);
            a += 180;
        }
        const float turn = static_cast<float>(std::abs(a) + 90);
        glTranslated(stackRadius, 0, 0);
        glRotatef(-turn, 0, 0, 1);
        glTranslatef(flipRadius, 0, 0);
        glRotatef(turn, 0, 0, 1);
        block.draw(symbols);
        glPopMatrix();
    }
    glPopMatrix();
}

void Column::drawCursorMarker(int part, bool symbols) const {
    if (part == 0) return;
    // The left Block's bracket reaches right towards its partner; the right one mirrors it.
    const float sign = part == 1 ? 1.0f : -1.0f;
    const float yA = 0.15f * sign, yB = -0.08f * sign, yC = -0.2f * sign;

    GLfloat saved[4];
    glGetFloatv(GL_CURRENT_COLOR, saved);
    glPushMatrix();
    glTranslatef(0.25f, 0, 0);
    // With symbols on, a dark rim round every bar keeps the red cursor apart from red and
    // green blocks, which look alike to many colour-blind players: the back faces of a larger
    // ellipsoid, seen only where they stand out round the bar.
    if (symbols) {
        constexpr float rim = 0.022f;
        glColor4f(0.04f, 0.03f, 0.03f, 1);
        glCullFace(GL_FRONT);
        ellipsoid(yB, 0.215f, 0.02f + rim, 0.1f + rim, 0.04f + rim);
        ellipsoid(yA, 0.215f, 0.02f + rim, 0.1f + rim, 0.04f + rim);
        ellipsoid(yB, -0.215f, 0.02f + rim, 0.1f + rim, 0.04f + rim);
        ellipsoid(yA, -0.215f, 0.02f + rim, 0.1f + rim, 0.04f + rim);
        ellipsoid(yC, 0.12f, 0.02f + rim, 0.04f + rim, 0.1f + rim);
        ellipsoid(yC, -0.12f, 0.02f + rim, 0.04f + rim, 0.1f + rim);
        glCullFace(GL_BACK);
    }
    glColor4f(1, 0, 0, 1);
    ellipsoid(yB, 0.215f, 0.02f, 0.1f, 0.04f);
    ellipsoid(yA, 0.215f, 0.02f, 0.1f, 0.04f);
    ellipsoid(yB, -0.215f, 0.02f, 0.1f, 0.04f);
    ellipsoid(yA, -0.215f, 0.02f, 0.1f, 0.04f);
    ellipsoid(yC, 0.12f, 0.02f, 0.04f, 0.1f);
    ellipsoid(yC, -0.12f, 0.02f, 0.04f, 0.1f);
    glPopMatrix();
    glColor4fv(saved);
}
