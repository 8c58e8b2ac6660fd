// The Game's OpenGL side: the projection, the one-time state, lighting and texture set-up,
// and the frame drawn in a fixed order. The camera looks down -z from five units away; the
// score panel, banner and high-score table stay fixed in front of it while the room and
// column turn with the spin and tilt.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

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

// Never beyond the viewport: a clear there would reach the menu bar's rows.
PixelBox inViewport(PixelBox box) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    box.x0 = std::max(box.x0, viewport[0]);
    box.y0 = std::max(box.y0, viewport[1]);
    box.x1 = std::min(box.x1, viewport[0] + viewport[2]);
    box.y1 = std::min(box.y1, viewport[1] + viewport[3]);
    return box;
}

}  // namespace

namespace {

// How far under the floor the column's lowest row reaches, in the room's frame.
const double columnBottom = -0.8;

// Over the ceiling's spikes and the tallest stack, with room for spareRows more.
double columnTop(const Column& column, int spareRows) {
    std::size_t rows = static_cast<std::size_t>(column.rowLimit) + 2;
    for (const auto& stack : column.stacks) rows = std::max(rows, stack.size());
    rows += static_cast<std::size_t>(spareRows);
    return std::max(static_cast<double>(Room::ceilingHeight),
                    (static_cast<double>(rows) + 1) * rowPitch) + 0.5;
}

}  // namespace

// The column's volume in the room's frame: the ring of stacks out past the flip path and the
// cursor's brackets, from under the floor to over the ceiling's spikes and the tallest stack.
PixelBox Game::columnBox(const SceneInputs& in, int spareRows) const {
    const double low[3] = {-1.5, -1.5, columnBottom};
    const double high[3] = {1.5, 1.5, columnTop(*column, spareRows)};
    glPushMatrix();
    glRotatef(static_cast<GLfloat>(in.tilt), 1.0f, 0.0f, 0.0f);
    glRotatef(static_cast<GLfloat>(in.spin), 0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, 0.0f, scene::floorDrop);
    const PixelBox box = projectedBox(low, high);
    glPopMatrix();
    return box;
}

bool Game::frameUnchanged() const { return frameCache_ && frameCache_->unchanged(sceneInputs(*this)); }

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
    const PixelBox columnNow = in.onlyColumnMoves() ? columnBox(in) : PixelBox{};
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
        cache.drawn(in, columnNow);
        return;
    }
    // In play with the camera at rest only the column's box is drawn again, over the last
    // frame, and the score's wheels' box while they roll (in this frame or the last): one box
    // round both would take in most of the room. Where the two meet, the column is drawn in
    // the wheels' box too. Without the room's copy for that box (the buffer was found kept
    // only after the camera came to rest, or the column outgrew the copy) the frame is drawn
    // whole once, which takes the copy.
    const bool columnInPart = cache.mayDrawColumnInPart(in, bufferKept, columnNow, &box);
    const PixelBox columnPart = columnInPart ? inViewport(box) : PixelBox{};
    if (columnInPart && cache.roomHolds(in, columnPart)) {
        const bool wheels = !in.digitsSettled || !cache.drawnDigitsSettled();
        PixelBox wheelsBox;
        if (wheels) {
            glPushMatrix();
            glTranslatef(0.0f, 0.0f, scene::panelDepth);
            wheelsBox = scorePanel->wheelsBox();
            glPopMatrix();
        }
        const PixelBox wheelsPart = inViewport(wheelsBox);
        // Wheels drawn inside the column's box give the copy no fresh part of the panel.
        if (wheels && columnPart.contains(wheelsPart)) cache.panelChanged();
        drawPart(in, columnPart, true, true);
        if (!columnPart.contains(wheelsPart))
            drawPart(in, wheelsPart, wheelsPart.meets(columnPart));
        cache.drawn(in, columnNow);
        return;
    }
    cache.beginWhole(bannerNow);
    drawScene(in, nullptr, settled, true);
    cache.drawn(in, columnNow);
}

void Game::drawPart(const SceneInputs& in, const PixelBox& box, bool withColumn,
                    bool roomKept) {
    if (box.empty()) return;
    glPushAttrib(GL_SCISSOR_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    drawScene(in, &box, false, withColumn, roomKept);
    glPopAttrib();
}

// Over the room's copy the room's depth is needed only where something drawn next may lie
// behind it: the rising row comes up through the floor, the spikes' bases are sunk in the
// ceiling. The camera stays between the two and the walls are far from the column, so
// everything else the spikes and the column draw lies in front of the room.
void Game::drawRoomDepth(const PixelBox& within) const {
    const double spikeTips = Room::ceilingHeight - 0.3;
    const double under[2][3] = {{-1.5, -1.5, columnBottom}, {1.5, 1.5, 0.0}};
    const double over[2][3] = {{-1.5, -1.5, spikeTips}, {1.5, 1.5, columnTop(*column, 0)}};
    glPushAttrib(GL_SCISSOR_BIT);
    for (const RoomSurface surface : {RoomFloor, RoomCeiling}) {
        const auto& volume = surface == RoomFloor ? under : over;
        const PixelBox box = projectedBox(volume[0], volume[1]).intersected(within);
        if (box.empty()) continue;
        glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        room.drawSurfaceDepth(surface);
    }
    glPopAttrib();
}

void Game::drawScene(const SceneInputs& in, const PixelBox* within, bool keepBackdrop,
                     bool withColumn, bool roomKept) {
    FrameCache& cache = *frameCache_;
    // In play a whole frame with the camera at rest keeps the room, as drawn before the
    // spikes and the column, for the frames that draw the column's box alone (when the
    // buffer keeps frames at all); room to grow is kept above the stacks.
    const bool keepRoom = !within && in.onlyColumnMoves() && platform::frameKept();
    const PixelBox roomArea = keepRoom ? inViewport(columnBox(in, 2)) : PixelBox{};
    // The room's copy comes back, with its depth where the copy holds it, else with the far
    // plane's as the clear would leave it.
    const bool depthBack = roomKept && cache.restoreRoom(*within);
    if (!roomKept)
        glClear(room.coversView() ? GL_DEPTH_BUFFER_BIT
                                  : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    startColour();

    // The copy's depth holds the panel and the room as a whole frame draws them.
    if (in.panelShown && !depthBack) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, scene::panelDepth);
        scorePanel->draw(within);
        glPopMatrix();
    }

    glPushMatrix();
    glRotatef(static_cast<GLfloat>(in.tilt), 1.0f, 0.0f, 0.0f);
    glRotatef(static_cast<GLfloat>(in.spin), 0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, 0.0f, scene::floorDrop);
    if (roomKept) {
        if (!depthBack) drawRoomDepth(*within);
    } else {
        room.drawSurfaces();
    }
    if (keepRoom)
        cache.keepRoom(roomArea, in);
    else if (within && !roomKept)
        cache.refreshRoom(in, *within);
    room.drawSpikes(in.spikes);
    glFlush();   // the renderer may fill the room while the column is still being sent
    if (in.columnShown && withColumn) column->draw();
    glPopMatrix();

    // Everything the banner may sweep over in its wobble, kept for the frames to come.
    if (keepBackdrop) cache.keep(bannerBox(banner, true), in);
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
