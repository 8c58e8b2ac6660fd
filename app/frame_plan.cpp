// Deciding which way a frame is drawn. Nothing here touches OpenGL.
#include "app/frame_plan.h"

namespace {

PixelBox inViewport(const PixelBox& box, const int viewport[4]) {
    const PixelBox view{viewport[0], viewport[1], viewport[0] + viewport[2],
                        viewport[1] + viewport[3]};
    PixelBox clipped = box;
    // Never beyond the viewport: a clear there would reach the menu bar's rows.
    if (clipped.x0 < view.x0) clipped.x0 = view.x0;
    if (clipped.y0 < view.y0) clipped.y0 = view.y0;
    if (clipped.x1 > view.x1) clipped.x1 = view.x1;
    if (clipped.y1 > view.y1) clipped.y1 = view.y1;
    return clipped;
}

bool wheelsRoll(const SceneInputs& now, const KeptFrame& kept) {
    return !now.digitsSettled || !kept.drawnDigitsSettled();
}

// The room's copy serves now: taken in play at rest of the same scene. The spikes are drawn
// over it, and the score panel's cubes again inside the box.
bool roomKeptFor(const SceneInputs& now, const KeptFrame& kept) {
    if (kept.copyOf != CopyOf::Room || !now.onlyColumnMoves()) return false;
    SceneInputs then = kept.copiedFrom;
    then.spikes = now.spikes;
    then.score = now.score;
    then.level = now.level;
    then.digitsSettled = now.digitsSettled;
    return now == then;
}

// The last frame was of the same scene but for what the column's box and the wheels' box
// draw again: the spikes hang inside the column's box, and the wheels, rolling now or in the
// last frame, may show another score and level.
bool onlyColumnChanged(const SceneInputs& now, const KeptFrame& kept) {
    if (!kept.drawnFrom || !now.onlyColumnMoves()) return false;
    SceneInputs last = *kept.drawnFrom;
    last.spikes = now.spikes;
    if (!now.digitsSettled || !last.digitsSettled) {
        last.score = now.score;
        last.level = now.level;
        last.digitsSettled = now.digitsSettled;
    }
    return now == last;
}

}  // namespace

FramePartsToMeasure framePartsToMeasure(const SceneInputs& now, const KeptFrame& kept,
                                        bool bufferKept) {
    FramePartsToMeasure parts;
    parts.banner = bufferKept && now.backdropSettled();
    parts.column = now.onlyColumnMoves();
    parts.wheels = parts.column && wheelsRoll(now, kept);
    return parts;
}

FramePlan planFrame(const SceneInputs& now, const KeptFrame& kept, bool bufferKept,
                    const FrameMeasures& measures) {
    FramePlan plan;
    const bool settled = bufferKept && now.backdropSettled();
    plan.bannerNow = settled ? measures.bannerNow : PixelBox{};
    plan.columnNow = now.onlyColumnMoves() ? measures.column : PixelBox{};

    // While only the banner moves, only the box it sweeps, now and in the last frame.
    if (settled && kept.copyOf == CopyOf::Backdrop && now == kept.copiedFrom) {
        const PixelBox swept = plan.bannerNow.united(kept.bannerDrawn);
        if (kept.holds(swept)) {
            plan.way = FrameWay::BannerBox;
            plan.box = swept;
            plan.half = kept.lastHalf == DepthHalf::Near ? DepthHalf::Far : DepthHalf::Near;
            // A fading banner needs the backdrop behind it first, and so does the depth a
            // whole frame left.
            plan.copyBack = kept.boxDepth == BoxDepth::FromLastBox && measures.bannerOpaque
                                ? CopyBack::Behind
                                : CopyBack::First;
            return plan;
        }
    }

    // In play at rest, the column's box (where it stands now or stood last) and the wheels'
    // box while they roll: one box round both would take in most of the room. Without the
    // room's copy for that box the frame is drawn whole once, which takes the copy.
    if (bufferKept && onlyColumnChanged(now, kept)) {
        const PixelBox columnPart =
            inViewport(plan.columnNow.united(kept.columnDrawn), now.viewport);
        const bool roomKept = roomKeptFor(now, kept);
        if (roomKept && kept.holds(columnPart)) {
            plan.way = FrameWay::ColumnBox;
            plan.box = columnPart;
            const bool wheels = wheelsRoll(now, kept);
            const PixelBox wheelsPart =
                inViewport(wheels ? measures.wheels : PixelBox{}, now.viewport);
            // Wheels drawn inside the column's box give the copy no fresh part of the panel.
            plan.panelStale = wheels && columnPart.contains(wheelsPart);
            plan.wheelsApart = !columnPart.contains(wheelsPart);
            if (plan.wheelsApart) {
                plan.wheels = wheelsPart;
                // Where the two meet, the column is drawn in the wheels' box too.
                plan.wheelsFlags = (wheelsPart.meets(columnPart) ? DrawColumn : NoPartFlags) |
                                   (roomKept ? RefreshRoomCopy : NoPartFlags);
            }
            return plan;
        }
    }

    plan.way = FrameWay::Whole;
    if (settled) {
        plan.wholeFlags = KeepBackdrop;
        plan.keepArea = measures.bannerSweep;
    } else if (bufferKept && now.onlyColumnMoves()) {
        // Room to grow is kept above the stacks.
        plan.wholeFlags = KeepRoom;
        plan.keepArea = inViewport(measures.columnGrown, now.viewport);
    }
    return plan;
}

KeptFrame keptAfter(const KeptFrame& kept, const FramePlan& plan, const SceneInputs& now,
                    bool copyHeld) {
    KeptFrame next = kept;
    next.drawnFrom = now;
    next.columnDrawn = plan.columnNow;
    switch (plan.way) {
    case FrameWay::BannerBox:
        next.bannerDrawn = plan.bannerNow;
        next.boxDepth = BoxDepth::FromLastBox;
        next.lastHalf = plan.half;
        break;
    case FrameWay::ColumnBox:
        break;
    case FrameWay::Whole:
        next.bannerDrawn = plan.bannerNow;
        next.boxDepth = BoxDepth::FromWholeFrame;
        next.copyOf = has(plan.wholeFlags, KeepBackdrop) ? CopyOf::Backdrop
                      : has(plan.wholeFlags, KeepRoom)   ? CopyOf::Room
                                                         : CopyOf::Nothing;
        if (next.copyOf != CopyOf::Nothing) {
            next.copyArea = plan.keepArea;
            next.copiedFrom = now;
        }
        if (plan.keepArea.empty()) next.copyOf = CopyOf::Nothing;
        break;
    }
    if (!copyHeld) next.copyOf = CopyOf::Nothing;
    return next;
}

bool frameUnchanged(const SceneInputs& now, const KeptFrame& kept) {
    return kept.drawnFrom && now.screenStill() && now == *kept.drawnFrom;
}
