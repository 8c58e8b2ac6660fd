// The Game's OpenGL side: the projection, the one-time state, lighting and texture set-up,
// and the frame drawn from its plan in named stages. The camera looks down -z from five
// units away; the score panel, banner and high-score table stay fixed in front of it while
// the room and column turn with the spin and tilt.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

#include "app/controller.h"
#include "app/game_graphics.h"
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

void GameGraphics::init(Game& game) {
    scene::setUpGl();

    // Pictures go up when first drawn: the welcome screen needs four of the sixty-four.
    deferTextureUploads(true);
    game.scorePanel->initGraphics();
    game.room.initTextures();
    game.highScores.initGraphics();
    game.banner.initGraphics();
    glBindTexture(GL_TEXTURE_2D, 0);

    game.banner.show(BannerWelcome, EntranceFade);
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

// The column's volume in the room's frame: the ring of stacks out past the flip path and the
// cursor's brackets, from under the floor to over the ceiling's spikes and the tallest stack.
PixelBox columnBox(const Game& game, const SceneInputs& in, int spareRows) {
    const double low[3] = {-1.5, -1.5, columnBottom};
    const double high[3] = {1.5, 1.5, columnTop(*game.column, spareRows)};
    glPushMatrix();
    glRotatef(static_cast<GLfloat>(in.tilt), 1.0f, 0.0f, 0.0f);
    glRotatef(static_cast<GLfloat>(in.spin), 0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, 0.0f, scene::floorDrop);
    const PixelBox box = projectedBox(low, high);
    glPopMatrix();
    return box;
}

// The boxes the plan may need, under the base modelview.
FrameMeasures measure(const Game& game, const SceneInputs& in, FramePartsToMeasure parts) {
    FrameMeasures m;
    m.bannerOpaque = game.banner.keyframes.empty();
    if (parts.banner) {
        m.bannerNow = bannerBox(game.banner, false);
        m.bannerSweep = bannerBox(game.banner, true);
    }
    if (parts.column) {
        m.column = columnBox(game, in, 0);
        m.columnGrown = columnBox(game, in, 2);
    }
    if (parts.wheels) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, scene::panelDepth);
        m.wheels = game.scorePanel->wheelsBox();
        glPopMatrix();
    }
    return m;
}

// Over the room's copy the room's depth is needed only where something drawn next may lie
// behind it: the rising row comes up through the floor, the spikes' bases are sunk in the
// ceiling. The camera stays between the two and the walls are far from the column, so
// everything else the spikes and the column draw lies in front of the room.
void drawRoomDepth(const Game& game, const PixelBox& within, bool scenery) {
    const double spikeTips = Room::ceilingHeight - 0.3;
    const double under[2][3] = {{-1.5, -1.5, columnBottom}, {1.5, 1.5, 0.0}};
    const double over[2][3] = {{-1.5, -1.5, spikeTips}, {1.5, 1.5, columnTop(*game.column, 0)}};
    glPushAttrib(GL_SCISSOR_BIT);
    for (const RoomSurface surface : {RoomFloor, RoomCeiling}) {
        const auto& volume = surface == RoomFloor ? under : over;
        const PixelBox box = projectedBox(volume[0], volume[1]).intersected(within);
        if (box.empty()) continue;
        glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        game.room.drawSurfaceDepth(surface, scenery);
    }
    glPopAttrib();
}

// The scene in its fixed order, within a box if given (the caller scissors to it).
void drawScene(Game& game, FrameCopy& copy, const SceneInputs& in, const PixelBox* within,
               PartFlag flags, const PixelBox& keepArea) {
    // The room's copy comes back, with its depth where the copy holds it, else with the far
    // plane's as the clear would leave it.
    const bool roomFromCopy = has(flags, RoomFromCopy);
    const bool depthBack = roomFromCopy && copy.putBackWithDepth(*within);
    if (!roomFromCopy)
        glClear(Room::coversView(in.scenery) ? GL_DEPTH_BUFFER_BIT
                                       : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    startColour();

    // The copy's depth holds the panel and the room as a whole frame draws them.
    if (in.panelShown && !depthBack) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, scene::panelDepth);
        game.scorePanel->draw(within);
        glPopMatrix();
    }

    glPushMatrix();
    glRotatef(static_cast<GLfloat>(in.tilt), 1.0f, 0.0f, 0.0f);
    glRotatef(static_cast<GLfloat>(in.spin), 0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, 0.0f, scene::floorDrop);
    if (roomFromCopy) {
        if (!depthBack) drawRoomDepth(game, *within, in.scenery);
    } else {
        game.room.drawSurfaces(in.scenery);
    }
    // The room as drawn before the spikes and the column, for the frames that draw the
    // column's box alone.
    if (has(flags, KeepRoom))
        copy.take(keepArea, FrameCopy::Depth::With);
    else if (within && has(flags, RefreshRoomCopy))
        copy.takeAgain(*within);
    game.room.drawSpikes(in.spikes);
    glFlush();   // the renderer may fill the room while the column is still being sent
    if (in.columnShown && has(flags, DrawColumn)) game.column->draw(in.symbols);
    glPopMatrix();

    // Everything the banner may sweep over in its wobble, kept for the frames to come.
    if (has(flags, KeepBackdrop)) copy.take(keepArea);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, scene::bannerDepth);
    game.banner.draw();
    glPopMatrix();

    if (in.tableShown) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, scene::tableDepth);
        game.highScores.draw();
        glPopMatrix();
    }
}

void drawPart(Game& game, FrameCopy& copy, const SceneInputs& in, const PixelBox& box,
              PartFlag flags) {
    if (box.empty()) return;
    glPushAttrib(GL_SCISSOR_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    drawScene(game, copy, in, &box, flags, PixelBox{});
    glPopAttrib();
}

// Only the banner's box, over the backdrop's copy: the room behind it is the costly part.
void drawBannerBox(Game& game, const FrameCopy& copy, const SceneInputs& in,
                   const FramePlan& plan) {
    const PixelBox& box = plan.box;
    glPushAttrib(GL_DEPTH_BUFFER_BIT | GL_VIEWPORT_BIT | GL_SCISSOR_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    // The near half is tested for less and the far half, reversed, for greater. The far
    // plane is 0.5 in either half; the copy has no depth and goes back there.
    const bool farHalf = plan.half == DepthHalf::Far;
    glDepthRange(farHalf ? 1.0 : 0.0, 0.5);
    glDepthFunc(farHalf ? GL_GREATER : GL_LESS);
    if (plan.copyBack == CopyBack::First) copy.putBack(box);
    startColour();
    // The banner stands in front of the room, but a corner of it may pass behind the
    // score panel's cubes: those are drawn again over their own picture.
    if (in.panelShown) {
        glPushMatrix();
        glTranslatef(0.0f, 0.0f, scene::panelDepth);
        // Only the cubes that may reach into the box: the scissor would drop the rest.
        game.scorePanel->draw(&box);
        glPopMatrix();
    }
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, scene::bannerDepth);
    game.banner.draw();
    glPopMatrix();
    if (plan.copyBack == CopyBack::Behind) copy.putBackBehind(box);
    glPopAttrib();
}

// In play at rest: the column's box over the room's copy, then the wheels' box apart.
void drawColumnBox(Game& game, FrameCopy& copy, const SceneInputs& in, const FramePlan& plan) {
    if (plan.panelStale) copy.dropDepth();
    drawPart(game, copy, in, plan.box, DrawColumn | RoomFromCopy);
    if (plan.wheelsApart) drawPart(game, copy, in, plan.wheels, plan.wheelsFlags);
}

}  // namespace

void GameGraphics::draw(Game& game, const SceneInputs& now) {
    const bool bufferKept = platform::frameKept();
    const FrameMeasures measures =
        measure(game, now, framePartsToMeasure(now, kept_, bufferKept));
    const FramePlan plan = planFrame(now, kept_, bufferKept, measures);
    switch (plan.way) {
    case FrameWay::BannerBox:
        drawBannerBox(game, copy_, now, plan);
        break;
    case FrameWay::ColumnBox:
        drawColumnBox(game, copy_, now, plan);
        break;
    case FrameWay::Whole:
        copy_.drop();
        drawScene(game, copy_, now, nullptr, plan.wholeFlags | DrawColumn, plan.keepArea);
        break;
    }
    kept_ = keptAfter(kept_, plan, now, copy_.held() != FrameCopy::Held::Nothing);
}
