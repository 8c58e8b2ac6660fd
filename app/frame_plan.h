// What a frame will draw, decided before any of it is drawn and without OpenGL: from the
// scene's inputs, what the last frames kept, and the boxes the frame's parts cover on screen.
// app/game_graphics.cpp measures the boxes, asks for the plan, draws it and records it.
#pragma once

#include <optional>

#include "app/scene_inputs.h"
#include "render/pixel_box.h"

// The three ways a frame is drawn.
enum class FrameWay {
    Whole,       // everything, after a clear
    BannerBox,   // only the box the banner sweeps, over the backdrop's copy
    ColumnBox,   // in play, the column's box over the room's copy, and the wheels' box
};

// Box frames take turns with the two halves of the depth range, so a box needs no depth
// clear: what the last one left lies behind all of the next.
enum class DepthHalf { Near, Far };

// What the depth in the banner's box holds.
enum class BoxDepth {
    FromWholeFrame,   // a whole frame's: the backdrop's copy goes back first, at the far plane
    FromLastBox,      // only what the last box frame left (the banner, or the far plane)
};

// Where the backdrop's copy goes back in a banner box frame.
enum class CopyBack {
    First,    // before anything is drawn
    Behind,   // after an opaque banner, only where it drew nothing
};

// What the copy the last frames kept shows.
enum class CopyOf { Nothing, Backdrop, Room };

// How one part of a frame (a box, or the whole frame) is drawn.
enum PartFlag : unsigned {
    NoPartFlags = 0,
    DrawColumn = 1u << 0,       // the column is drawn in it
    RoomFromCopy = 1u << 1,     // the room comes back from the room's copy, not drawn again
    RefreshRoomCopy = 1u << 2,  // once its room is drawn, it takes its part of the copy afresh
    KeepBackdrop = 1u << 3,     // a whole frame copies all the banner may sweep, before it
    KeepRoom = 1u << 4,         // a whole frame copies the room, before the spikes and column
};
constexpr PartFlag operator|(PartFlag a, PartFlag b) {
    return static_cast<PartFlag>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool has(PartFlag set, PartFlag flag) { return (set & flag) != 0; }

// What was kept from the frames drawn so far.
struct KeptFrame {
    std::optional<SceneInputs> drawnFrom;   // the inputs of the last frame drawn
    PixelBox columnDrawn;                   // where it drew the column, in play at rest
    PixelBox bannerDrawn;                   // where the last frame drew the banner
    BoxDepth boxDepth = BoxDepth::FromWholeFrame;
    DepthHalf lastHalf = DepthHalf::Near;   // of the last banner box frame
    CopyOf copyOf = CopyOf::Nothing;
    PixelBox copyArea;
    SceneInputs copiedFrom;                 // the inputs of the frame the copy was taken of

    bool holds(const PixelBox& box) const {
        return copyOf != CopyOf::Nothing && copyArea.contains(box);
    }
    bool drawnDigitsSettled() const { return drawnFrom && drawnFrom->digitsSettled; }
};

// The screen boxes of the frame's parts under the camera, measured before the plan; each is
// empty unless framePartsToMeasure asks for it.
struct FrameMeasures {
    PixelBox bannerNow;     // where the banner stands now
    PixelBox bannerSweep;   // all the banner may sweep in its wobble
    PixelBox column;        // the column's volume
    PixelBox columnGrown;   // the same with room for two more rows
    PixelBox wheels;        // the score's wheels
    bool bannerOpaque = false;
};

struct FramePartsToMeasure {
    bool banner = false, column = false, wheels = false;
};
FramePartsToMeasure framePartsToMeasure(const SceneInputs& now, const KeptFrame& kept,
                                        bool bufferKept);

struct FramePlan {
    FrameWay way = FrameWay::Whole;
    // BannerBox: the box drawn; ColumnBox: the column's part, within the viewport.
    PixelBox box;
    DepthHalf half = DepthHalf::Near;
    CopyBack copyBack = CopyBack::First;
    // ColumnBox: the wheels' part, drawn on its own when the column's part does not hold it.
    bool wheelsApart = false;
    PixelBox wheels;
    PartFlag wheelsFlags = NoPartFlags;
    // ColumnBox: the wheels rolled inside the column's part, so the copy's panel is stale.
    bool panelStale = false;
    // Whole: what the frame keeps, and where.
    PartFlag wholeFlags = NoPartFlags;
    PixelBox keepArea;
    // Recorded for the next frame.
    PixelBox bannerNow, columnNow;
};

// bufferKept: the buffer still holds the last frame drawn.
FramePlan planFrame(const SceneInputs& now, const KeptFrame& kept, bool bufferKept,
                    const FrameMeasures& measures);

// What is kept once the plan is drawn; copyHeld is false when the copy was lost in the
// drawing (the renderer refused it).
KeptFrame keptAfter(const KeptFrame& kept, const FramePlan& plan, const SceneInputs& now,
                    bool copyHeld);

// A frame drawn from now would equal the last one drawn: it need not be drawn again.
bool frameUnchanged(const SceneInputs& now, const KeptFrame& kept);
