// The partial redraw, all of it. While nothing behind the banner moves and the buffer still
// holds the last frame, a frame puts back only the box the banner swept, from a copy of the
// backdrop taken when it settled, and draws the banner (and any score cubes reaching into
// the box) again there, instead of filling the whole room once more. In play with the
// camera at rest the same copy, taken of the room, goes back behind the column's box.
// Game::draw asks it whether a frame may be drawn in part, and where.
#pragma once

#include "app/scene_inputs.h"
#include "render/pixel_box.h"

class FrameCache {
public:
    // Asked first thing in a frame, with the frame's inputs, whether the buffer holds the last
    // frame, and where the banner stands now. True when only *box needs drawing: the caller
    // then draws between beginBox and endBox; otherwise it draws whole after beginWhole.
    bool mayDrawInPart(const SceneInputs& now, bool bufferKept, const PixelBox& bannerNow,
                       PixelBox* box) const;

    // Scissors to the box and puts the backdrop back first, unless an opaque banner lets it
    // go back after, behind what the box frame draws.
    void beginBox(const PixelBox& box, bool opaqueBanner);
    void endBox(const PixelBox& bannerNow);

    void beginWhole(const PixelBox& bannerNow);

    // Told at the end of every frame what it was drawn from, and where the column stood.
    void drawn(const SceneInputs& in, const PixelBox& columnNow);
    // A frame drawn from now would equal the last one drawn: it need not be drawn again.
    bool unchanged(const SceneInputs& now) const;
    // In play, whether only the column's box (and, while they roll, the wheels') need
    // drawing; *box is where the column stands now or stood in the last frame.
    bool drawnDigitsSettled() const { return drawnKnown_ && drawnFrom_.digitsSettled; }
    bool mayDrawColumnInPart(const SceneInputs& now, bool bufferKept, const PixelBox& columnNow,
                             PixelBox* box) const;
    // Called in a whole frame once the backdrop is drawn, before the banner: keeps a copy of
    // area (everything the banner may sweep) for the frames to come.
    void keep(const PixelBox& area, const SceneInputs& drawnFrom);
    // In play with the camera at rest, called in a whole frame once the room is drawn (and
    // the score panel before it), before the spikes and the column: the copy then holds the
    // room behind the column for the frames that draw the column's box alone.
    void keepRoom(const PixelBox& area, const SceneInputs& drawnFrom);
    // Whether a frame drawn from now may put the room back from that copy inside box.
    bool roomHolds(const SceneInputs& now, const PixelBox& box) const;
    // A box drawn whole in such a frame (where the score's wheels roll) takes its part of
    // the copy afresh, once its room is drawn: the copy holds the panel's cubes too.
    void refreshRoom(const SceneInputs& now, const PixelBox& box);

    // The copy: taken from the colour buffer being drawn (the current context owns it), and
    // drawn back pixel for pixel inside a box it contains, at the far plane. restoreBehind
    // writes only where the depth buffer holds something behind the far plane under the
    // current depth test: the part of the box this frame has not drawn over.
    void capture(const PixelBox& area, bool withDepth = false);
    void restore(const PixelBox& box) const;
    void restoreBehind(const PixelBox& box) const;
    // The room's copy back inside box. Where the copy holds the depth too (the score
    // panel's and the room's, as they were before the spikes and the column), both come
    // back and the result is true: for a software renderer that is a plain copy of memory,
    // where drawing them again is a pass over every pixel. Otherwise the colour comes back
    // and the whole depth buffer is cleared to the far plane (an unscissored clear costs
    // less than a depth quad over the box), for the caller to draw the depth it needs.
    // Only for a frame whose other parts draw over depth of their own (the wheels' box).
    bool restoreRoom(const PixelBox& box) const;
    // The score's wheels rolled inside the column's box, where no copy was taken afresh:
    // the copy's panel may be stale, so the panel is drawn again until the next copy.
    void panelChanged() { depthKept_ = false; }
    bool holds(const PixelBox& box) const { return valid_ && area_.contains(box); }
    void forget() { valid_ = false; }

private:
    enum class CopyDepth { Far, Behind, None };
    void drawCopy(const PixelBox& box, CopyDepth depth) const;
    bool copiesByFramebuffer() const;
    int copyRow(int y) const;   // the copy's row edge for window row edge y
    bool attachDepth(unsigned target, int w, int h);
    unsigned copiedBuffers() const;
    void copyIn(const PixelBox& part);
    bool copyOut(const PixelBox& part) const;
    bool roomKeptFor(const SceneInputs& now) const;

    PixelBox area_;
    bool valid_ = false;
    unsigned texture_ = 0;
    int textureWidth_ = 0, textureHeight_ = 0;
    unsigned textureOrder_ = 0;   // the pixel format it was made for
    // Where OpenGL has framebuffer objects, the copy is one too, and copies go between it
    // and the framebuffer it was taken of (a window's, kept with its rows the window's way).
    unsigned framebuffer_ = 0;
    bool framebufferCopy_ = false;
    unsigned copyTarget_ = 0;
    bool copyFlipped_ = false;
    unsigned depthBuffer_ = 0;
    bool depthStencil_ = false;
    bool depthKept_ = false;   // the copy holds the depth of what it shows
    SceneInputs copiedFrom_;   // the inputs of the frame the copy was taken from
    bool roomCopy_ = false;    // of the room in play, not of the backdrop behind the banner
    PixelBox bannerDrawn_;     // where the last frame drew the banner
    // Whether the depth in the box holds only what the last box frame left (the banner, or
    // the far plane), and which half of the depth range that frame used.
    bool boxDepthKnown_ = false;
    bool boxFarHalf_ = false;
    PixelBox box_;             // of the box frame being drawn
    bool copyBehind_ = false;  // which puts the copy back after drawing
    SceneInputs drawnFrom_;    // the inputs of the last frame drawn, if any
    bool drawnKnown_ = false;
    PixelBox columnDrawn_;     // where it drew the column
};
