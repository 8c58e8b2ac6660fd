// The Game's OpenGL side: the projection, the one-time state, lighting and texture set-up,
// and the frame drawn in a fixed order. The camera looks down -z from five units away; the
// score panel, banner and high-score table stay fixed in front of it while the room and
// column turn with the spin and tilt.
#include <GL/gl.h>
#include <GL/glu.h>

#include "app/controller.h"
#include "app/frame_cache.h"
#include "app/projection.h"
#include "app/scene_inputs.h"
#include "app/scene_layout.h"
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
    scene::setUpGl();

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

namespace {

void startColour() {
    const float* c = scene::startColour;
    glColor4f(c[0], c[1], c[2], c[3]);
}

// The banner's window box where it stands now, or all it may sweep in its wobble.
PixelBox bannerBox(const Banner& banner, bool wholeWobble) {
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, scene::bannerDepth);
    const PixelBox box = banner.screenBox(wholeWobble);
    glPopMatrix();
    return box;
}

}  // namespace

void Game::draw() {
    if (!frameCache_)
        frameCache_ = {new FrameCache, [](FrameCache* cache) { delete cache; }};
    FrameCache& cache = *frameCache_;
    const SceneInputs in = sceneInputs(*this);

    // While only the banner moves, and the buffer still holds the last frame, only the part
    // of it the banner sweeps is drawn again: the room behind it is the costly part.
    const bool bufferKept = platform::frameKept();
    const bool settled = in.backdropSettled() && bufferKept;
    const PixelBox bannerNow = settled ? bannerBox(banner, false) : PixelBox{};
    PixelBox box;
    if (cache.mayDrawInPart(in, bufferKept, bannerNow, &box)) {
        cache.beginBox(box, banner.keyframes.empty());
        startColour();
        // The banner stands in front of the room, but a corner of it may pass behind the
        // score panel's cubes: those are drawn again over their own picture.
        if (in.panelShown) {
            glPushMatrix();
            glTranslatef(0.0f, 0.0f, scene::panelDepth);
            // Only the cubes that may reach into the box: the scissor would drop the rest.
            scorePanel->draw(&box);
            glPopMatrix();
        }
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, scene::bannerDepth);
        banner.draw();
        glPopMatrix();
        cache.endBox(bannerNow);
        return;
    }
    cache.beginWhole(bannerNow);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    startColour();

    if (in.panelShown) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, scene::panelDepth);
        scorePanel->draw();
        glPopMatrix();
    }

    glPushMatrix();
    glRotatef(static_cast<GLfloat>(in.tilt), 1.0f, 0.0f, 0.0f);
    glRotatef(static_cast<GLfloat>(in.spin), 0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, 0.0f, scene::floorDrop);
    room.draw(in.spikes);
    glFlush();   // the renderer may fill the room while the column is still being sent
    if (in.columnShown) column->draw();
    glPopMatrix();

    // Everything the banner may sweep over in its wobble, kept for the frames to come.
    if (settled) cache.keep(bannerBox(banner, true), in);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, scene::bannerDepth);
    banner.draw();
    glPopMatrix();

    if (in.tableShown) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, scene::tableDepth);
        highScores.draw();
        glPopMatrix();
    }
}
