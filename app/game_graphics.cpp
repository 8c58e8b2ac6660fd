// The Game's OpenGL side: the projection, the one-time state, lighting and texture set-up,
// and the frame drawn in a fixed order. The camera looks down -z from five units away; the
// score panel, banner and high-score table stay fixed in front of it while the room and
// column turn with the spin and tilt.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <functional>
#include <string>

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

namespace {

// Where backdropKey() puts the score and the level.
constexpr int scoreInKey = 5, levelInKey = 6;

}  // namespace

Game::BackdropKey Game::backdropKey() const {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::size_t names = 0;
    for (int i = 0; i < highScoreCount; ++i)
        names = names * 31 + std::hash<std::string>()(highScores.name(i));
    return {static_cast<int>(state_), tiltAngles.front(), spinAngles.front(), room.index,
            roomScenery ? 1 : 0, scorePanel->score(), scorePanel->level(), viewport[0],
            viewport[1], viewport[2], viewport[3], highScores.score(0), highScores.score(1), highScores.score(2),
            highScores.score(3), highScores.score(4), static_cast<int>(names)};
}

// The high-score view has no banner, no column and no wheels: once the camera rests, nothing
// in it moves.
bool Game::screenStill() const {
    return state_ == GameState::ViewingHighScores && spinAngles.size() == 1 && tiltAngles.size() == 1;
}

bool Game::frameUnchanged() const {
    return drawnKnown_ && screenStill() && backdropKey() == drawnKey_;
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

// The column's volume in the room's frame, under the room's matrix: the ring of stacks out
// past the flip path and the cursor's brackets, from under the floor to over the ceiling's
// spikes and the tallest stack.
PixelBox Game::columnBox() const {
    std::size_t rows = static_cast<std::size_t>(column->rowLimit) + 2;
    for (const auto& stack : column->stacks) rows = std::max(rows, stack.size());
    const double top = std::max(3.6, (static_cast<double>(rows) + 1) * rowPitch) + 0.5;
    const double low[3] = {-1.5, -1.5, -0.8}, high[3] = {1.5, 1.5, top};
    return projectedBox(low, high);
}

void Game::roomMatrix() const {
    glRotatef(static_cast<GLfloat>(tiltAngles.front()), 1.0f, 0.0f, 0.0f);
    glRotatef(static_cast<GLfloat>(spinAngles.front()), 0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, 0.0f, -1.5f);
}

void Game::draw() {
    const bool kept = platform::frameKept();
    // While only the banner moves, and the buffer still holds the last frame, only the part
    // of it the banner sweeps is drawn again: the room behind it is the costly part.
    const bool still = backdropStill() && kept;
    const BackdropKey key = backdropKey();
    const bool panelRests = !scorePanel->rolling();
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
            drawnKey_ = key;
            drawnKnown_ = true;
            panelRestDrawn_ = panelRests;
            return;
        }
    }
    // In play with the camera at rest only the column's volume changes, and the score's
    // wheels while they roll, in this frame or the last: only those boxes are drawn again.
    const bool wheels = !panelRests || !panelRestDrawn_;
    PixelBox columnNow, wheelsNow;
    if (state_ == GameState::Playing) {
        glPushMatrix();
        roomMatrix();
        columnNow = columnBox();
        glPopMatrix();
        if (wheels) {
            glPushMatrix();
            glTranslatef(0.0f, 0.0f, 1.5f);
            wheelsNow = scorePanel->wheelsBox();
            glPopMatrix();
        }
    }
    // While the wheels are drawn again, the score and level they show may differ.
    BackdropKey sameAs = drawnKey_;
    if (wheels) {
        sameAs[scoreInKey] = key[scoreInKey];
        sameAs[levelInKey] = key[levelInKey];
    }
    const bool columnAlone = kept && state_ == GameState::Playing && spinAngles.size() == 1 &&
                             tiltAngles.size() == 1 && drawnKnown_ && key == sameAs;
    drawnKey_ = key;
    drawnKnown_ = true;
    panelRestDrawn_ = panelRests;
    if (columnAlone) {
        const PixelBox columnPart = inViewport(columnNow.united(columnDrawn_));
        columnDrawn_ = columnNow;
        drawPart(columnPart, true);
        // The wheels' box apart: one box round both would take in most of the room. Where
        // it meets the column's box, the column is drawn there again too.
        const PixelBox wheelsPart = inViewport(wheelsNow);
        if (!columnPart.contains(wheelsPart)) drawPart(wheelsPart, wheelsPart.meets(columnPart));
        return;
    }
    columnDrawn_ = columnNow;
    backdrop_.forget();
    bannerDrawn_ = bannerNow;
    boxDepthKnown_ = false;
    drawScene(nullptr, still, true);
    if (still) backdropDrawn_ = key;
}

// Never beyond the viewport: a clear there would reach the menu bar's rows.
PixelBox Game::inViewport(PixelBox box) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    box.x0 = std::max(box.x0, viewport[0]);
    box.y0 = std::max(box.y0, viewport[1]);
    box.x1 = std::min(box.x1, viewport[0] + viewport[2]);
    box.y1 = std::min(box.y1, viewport[1] + viewport[3]);
    return box;
}

void Game::drawPart(const PixelBox& box, bool withColumn) {
    if (box.empty()) return;
    glPushAttrib(GL_SCISSOR_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    drawScene(&box, false, withColumn);
    glPopAttrib();
}

// The frame in its fixed order; within, if given, is the box the frame is drawn in.
void Game::drawScene(const PixelBox* within, bool keepBackdrop, bool withColumn) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor4f(0.2f, 0.2f, 1.0f, 1.0f);

    if (state_ == GameState::GameOver || state_ == GameState::Playing ||
        state_ == GameState::Paused) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, 1.5f);
        scorePanel->draw(within);
        glPopMatrix();
    }

    glPushMatrix();
    roomMatrix();
    room.draw();
    glFlush();   // the renderer may fill the room while the column is still being sent
    if (withColumn && (state_ == GameState::Playing || state_ == GameState::GameOver))
        column->draw();
    glPopMatrix();

    glPushMatrix();
    glTranslatef(0.0f, 0.0f, 1.9f);
    // Everything the banner may sweep over in its wobble, kept for the frames to come.
    if (keepBackdrop) backdrop_.capture(banner.screenBox(true));
    banner.draw();
    glPopMatrix();

    if (state_ == GameState::ViewingHighScores) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, 2.0f);
        highScores.draw();
        glPopMatrix();
    }
}
