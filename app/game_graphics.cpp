// The Game's OpenGL side: the projection, the one-time state, lighting and texture set-up,
// and the frame drawn in a fixed order. The camera looks down -z from five units away; the
// score panel, banner and high-score table stay fixed in front of it while the room and
// column turn with the spin and tilt.
#include <GL/gl.h>
#include <GL/glu.h>

#include "app/controller.h"
#include "app/projection.h"
#include "game/game.h"
#include "render/texture.h"

void setProjection(int width, int height) {
    glViewport(0, 0, width, height);
    // A minimised window has no area; the lens is set again when it comes back.
    if (width <= 0 || height <= 0) return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(65.0, static_cast<double>(width) / height, 1.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -5.0f);
}

void Game::initGraphics() {
    glEnable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);

    // A point light half a unit behind the eye: given while the modelview is the identity.
    const GLfloat ambient[] = {0.3f, 0.3f, 0.3f, 1.0f};
    const GLfloat diffuse[] = {0.6f, 0.6f, 0.6f, 1.0f};
    const GLfloat specular[] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat position[] = {0.0f, 0.0f, 0.5f, 1.0f};
    glEnable(GL_LIGHTING);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);

    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);

    // Shininess stays at OpenGL's 0: highlights come from the materials the meshes set.
    const GLfloat materialSpecular[] = {0.9f, 0.9f, 0.9f, 1.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, materialSpecular);

    // Pictures go up when first drawn: the welcome screen needs four of the sixty-four.
    deferTextureUploads(true);
    scorePanel->initGraphics();
    room.initTextures();
    highScores.initGraphics();
    banner.initGraphics();
    glBindTexture(GL_TEXTURE_2D, 0);

    banner.show(BannerWelcome, EntranceFade);
    Controller::playSound("IDR_WELCOME");
}

void Game::draw() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(0.2f, 0.2f, 1.0f, 1.0f);

    if (state_ == GameOver || state_ == Playing || state_ == Paused) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, 1.5f);
        scorePanel->draw();
        glPopMatrix();
    }

    glPushMatrix();
    glRotatef(static_cast<GLfloat>(tiltAngles.front()), 1.0f, 0.0f, 0.0f);
    glRotatef(static_cast<GLfloat>(spinAngles.front()), 0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, 0.0f, -1.5f);
    room.draw();
    glFlush();   // the renderer may fill the room while the column is still being sent
    if (state_ == Playing || state_ == GameOver) column->draw();
    glPopMatrix();

    glPushMatrix();
    glTranslatef(0.0f, 0.0f, 1.9f);
    banner.draw();
    glPopMatrix();

    if (state_ == ViewingHighScores) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, 2.0f);
        highScores.draw();
        glPopMatrix();
    }
}
