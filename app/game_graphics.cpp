// The Game's OpenGL side: the projection, the one-time state, lighting and texture set-up,
// and the frame drawn in a fixed order. The camera looks down -z from five units away; the
// score panel, banner and high-score table stay fixed in front of it while the room and
// column turn with the spin and tilt.
#include <GL/gl.h>
#include <GL/glu.h>

#include "app/controller.h"
#include "app/projection.h"
#include "game/game.h"
#include "platform/platform.h"
#include "render/texture.h"
#include "resources/sound_names.h"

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
    Controller::playSound(sounds::welcome);
}

bool Game::backdropStill() const {
    if (!banner.visible) return false;
    if (state_ != GameState::Welcome && state_ != GameState::Paused) return false;
    if (spinAngles.size() > 1 || tiltAngles.size() > 1) return false;
    return state_ == GameState::Welcome || !scorePanel->rolling();
}

Game::BackdropKey Game::backdropKey() const {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    return {static_cast<int>(state_), tiltAngles.front(), spinAngles.front(), room.index,
            roomScenery ? 1 : 0, scorePanel->score(), scorePanel->level(), viewport[0],
            viewport[1], viewport[2], viewport[3]};
}

// Puts back what the banner swept since the last frame and draws it again there.
void Game::redrawBanner(const PixelBox& box) {
    glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_VIEWPORT_BIT | GL_SCISSOR_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    // Box frames take turns with the two halves of the depth range, the near half tested for
    // less and the far half, reversed, for greater: what the last one left lies behind all
    // of this one, so the box needs no depth clear. The far plane is 0.5 in either half.
    boxFarHalf_ = !boxFarHalf_;
    glDepthRange(boxFarHalf_ ? 1.0 : 0.0, 0.5);
    glDepthFunc(boxFarHalf_ ? GL_GREATER : GL_LESS);
    // An opaque banner hides most of the box: the copy goes back after it, only where
    // nothing was drawn. A fading one needs the room behind it first, and so does the depth
    // a whole frame left.
    const bool copyBehind = boxDepthKnown_ && banner.keyframes.empty();
    // The copy has no depth: it goes back at the far plane. The banner stands in front of
    // the room, but a corner of it may pass behind the score panel's cubes: those are drawn
    // again over their own picture.
    if (!copyBehind) backdrop_.restore(box);
    glColor4f(0.2f, 0.2f, 1.0f, 1.0f);
    if (state_ == GameState::Paused) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, 1.5f);
        // Only the cubes that may reach into the box: the scissor would drop the rest.
        scorePanel->draw(&box);
        glPopMatrix();
    }
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, 1.9f);
    banner.draw();
    glPopMatrix();
    if (copyBehind) backdrop_.restoreBehind(box);
    boxDepthKnown_ = true;
    glPopAttrib();
}

void Game::draw() {
    // While only the banner moves, and the buffer still holds the last frame, only the part
    // of it the banner sweeps is drawn again: the room behind it is the costly part.
    const bool still = backdropStill() && platform::frameKept();
    const BackdropKey key = still ? backdropKey() : BackdropKey{};
    PixelBox bannerNow;
    if (still) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, 1.9f);
        bannerNow = banner.screenBox(false);
        glPopMatrix();
        const PixelBox swept = bannerNow.united(bannerDrawn_);
        if (key == backdropDrawn_ && backdrop_.holds(swept)) {
            redrawBanner(swept);
            bannerDrawn_ = bannerNow;
            return;
        }
    }
    backdrop_.forget();
    bannerDrawn_ = bannerNow;
    boxDepthKnown_ = false;

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(0.2f, 0.2f, 1.0f, 1.0f);

    if (state_ == GameState::GameOver || state_ == GameState::Playing ||
        state_ == GameState::Paused) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, 1.5f);
        scorePanel->draw();
        glPopMatrix();
    }

    glPushMatrix();
    glRotatef(static_cast<GLfloat>(tiltAngles.front()), 1.0f, 0.0f, 0.0f);
    glRotatef(static_cast<GLfloat>(spinAngles.front()), 0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, 0.0f, -1.5f);
    room.draw(spikeMarks());
    glFlush();   // the renderer may fill the room while the column is still being sent
    if (state_ == GameState::Playing || state_ == GameState::GameOver) column->draw();
    glPopMatrix();

    glPushMatrix();
    glTranslatef(0.0f, 0.0f, 1.9f);
    if (still) {
        // Everything the banner may sweep over in its wobble, kept for the frames to come.
        backdrop_.capture(banner.screenBox(true));
        backdropDrawn_ = key;
    }
    banner.draw();
    glPopMatrix();

    if (state_ == GameState::ViewingHighScores) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, 2.0f);
        highScores.draw();
        glPopMatrix();
    }
}
