// Which way each frame is drawn, and what it keeps, for every game state and the changes
// that end a partial redraw: the plan alone, no OpenGL.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/frame_plan.h"
#include "tests/support/game_states.h"
#include "tests/support/rules_fixture.h"

namespace {

// Feeds made-up scene inputs and box measurements to the frame planner and checks the plan that
// comes back. A Frames object carries the record of the last frame: planFrame reads it, keptAfter
// turns it into the next one, so the order of calls to next decides the outcome. A first frame is
// drawn whole and may keep a copy of the backdrop or the room; later frames redraw only a box over
// that copy until the scene, the buffer or the copy no longer fits. The viewport is 700 by 581,
// and boxes are clipped to it.
const int viewport[4] = {0, 0, 700, 581};

// Boxes as the camera would measure them: the wheels well apart from the column.
FrameMeasures measures() {
    FrameMeasures m;
    m.bannerNow = {100, 100, 300, 200};
    m.bannerSweep = {80, 80, 320, 220};
    m.column = {200, 50, 500, 560};
    m.columnGrown = {200, 50, 500, 600};
    m.wheels = {20, 20, 120, 60};
    m.bannerOpaque = true;
    return m;
}

// Frames planned one after another, each recorded as drawn.
struct Frames {
    KeptFrame kept;
    // The plan is made from the old record before that record is replaced. bufferKept says whether
    // the last picture is still in the buffer, and copyHeld whether the copy asked for was really
    // taken; the defaults are the case where both went well.
    FramePlan next(const SceneInputs& now, const FrameMeasures& m = measures(),
                   bool bufferKept = true, bool copyHeld = true) {
        const FramePlan plan = planFrame(now, kept, bufferKept, m);
        kept = keptAfter(kept, plan, now, copyHeld);
        return plan;
    }
};

class FramePlanTest : public RulesTest {
protected:
    std::unique_ptr<Game> game;

    // A fresh game in state, its camera at rest.
    SceneInputs at(GameState state) {
        game = std::make_unique<Game>();
        game->banner.show(BannerWelcome, EntranceFade);   // as the graphics' set-up does
        putInState(*game, state);
        for (int i = 0; i < 20; ++i) game->tickAnimation();
        return inputs();
    }
    SceneInputs inputs() const { return sceneInputs(*game, viewport); }
};

TEST_F(FramePlanTest, EveryStateTakesItsWayOnceTheFirstFrameKeptItsCopy) {
    struct Case {
        GameState state;
        PartFlag firstKeeps;
        FrameWay then;
        bool still;
    };
    // The game-over and high-score screens keep no copy and are drawn whole again on the second
    // frame. The high-score screen is the only one where the same inputs mean there is nothing new
    // to draw.
    const Case cases[] = {
        {GameState::Welcome, KeepBackdrop, FrameWay::BannerBox, false},
        {GameState::Paused, KeepBackdrop, FrameWay::BannerBox, false},
        {GameState::Playing, KeepRoom, FrameWay::ColumnBox, false},
        {GameState::GameOver, NoPartFlags, FrameWay::Whole, false},
        {GameState::ViewingHighScores, NoPartFlags, FrameWay::Whole, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(gameStateName(c.state));
        Frames frames;
        const SceneInputs now = at(c.state);
        EXPECT_FALSE(frameUnchanged(now, frames.kept)) << "nothing drawn yet";
        const FramePlan first = frames.next(now);
        EXPECT_EQ(first.way, FrameWay::Whole);
        EXPECT_EQ(first.wholeFlags, c.firstKeeps);
        EXPECT_EQ(frames.next(now).way, c.then);
        EXPECT_EQ(frameUnchanged(now, frames.kept), c.still);

        // A buffer that does not keep the last frame gets whole frames that keep nothing.
        Frames unkept;
        // Two rounds, because the first frame would be whole anyway. The second shows that a
        // recorded frame does not help when the buffer lost it.
        for (int i = 0; i < 2; ++i) {
            const FramePlan plan = unkept.next(now, measures(), false);
            EXPECT_EQ(plan.way, FrameWay::Whole);
            EXPECT_EQ(plan.wholeFlags, NoPartFlags);
        }
    }
}

TEST_F(FramePlanTest, AChangeToTheSceneDrawsTheFrameWhole) {
    struct Case {
        const char* name;
        GameState state;
        std::function<void(SceneInputs&)> change;
        FrameWay way;
    };
    // The two score rows differ in digitsSettled alone: 10 more points with the wheels at rest
    // need a whole frame, while the same 10 with the wheels rolling stay within the boxes. Rolling
    // wheels in Paused also need a whole frame.
    const Case cases[] = {
        {"tilt", GameState::Playing, [](SceneInputs& in) { in.tilt += 5; }, FrameWay::Whole},
        {"spin", GameState::Welcome, [](SceneInputs& in) { in.spin += 8; }, FrameWay::Whole},
        {"camera moving", GameState::Playing, [](SceneInputs& in) { in.cameraSettled = false; },
         FrameWay::Whole},
        {"room", GameState::Playing, [](SceneInputs& in) { in.room = 4; }, FrameWay::Whole},
        {"scenery", GameState::Paused, [](SceneInputs& in) { in.scenery = !in.scenery; },
         FrameWay::Whole},
        {"symbols", GameState::Playing, [](SceneInputs& in) { in.symbols = !in.symbols; },
         FrameWay::Whole},
        {"viewport", GameState::Welcome, [](SceneInputs& in) { in.viewport[2] = 600; },
         FrameWay::Whole},
        {"paused", GameState::Playing, [](SceneInputs& in) { in.state = GameState::Paused; },
         FrameWay::Whole},
        {"settled score", GameState::Playing, [](SceneInputs& in) { in.score += 10; },
         FrameWay::Whole},
        {"wheels rolling on", GameState::Paused,
         [](SceneInputs& in) { in.digitsSettled = false; }, FrameWay::Whole},
        // Drawn again inside the column's and the wheels' boxes.
        {"spikes", GameState::Playing, [](SceneInputs& in) { in.spikes.tick = 3; },
         FrameWay::ColumnBox},
        {"rolling score", GameState::Playing,
         [](SceneInputs& in) {
             in.score += 10;
             in.digitsSettled = false;
         },
         FrameWay::ColumnBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames frames;
        SceneInputs now = at(c.state);
        frames.next(now);
        // The second frame has to be a partial one. Otherwise a whole frame after the change would
        // prove nothing about the change.
        ASSERT_NE(frames.next(now).way, FrameWay::Whole);
        c.change(now);
        EXPECT_EQ(frames.next(now).way, c.way);
    }
}

TEST_F(FramePlanTest, ALostCopyOrBufferDrawsWholeAndTakesTheCopyAgain) {
    for (GameState state : {GameState::Welcome, GameState::Playing}) {
        SCOPED_TRACE(gameStateName(state));
        const SceneInputs now = at(state);
        Frames frames;
        frames.next(now, measures(), true, false);   // the renderer refused the copy
        EXPECT_EQ(frames.kept.copyOf, CopyOf::Nothing);
        // With no copy the second frame is whole, and since this time the copy is held, the third
        // can be partial again: one refusal costs one extra whole frame.
        EXPECT_EQ(frames.next(now).way, FrameWay::Whole);
        EXPECT_NE(frames.next(now).way, FrameWay::Whole);
        // A copy outgrown: the box reaches past what was kept.
        FrameMeasures grown = measures();
        // One set of measurements serves both states. The banner now ends at 321 where the kept
        // sweep ended at 320, and the column starts at 150 where the kept one started at 200.
        grown.bannerNow.x1 = grown.bannerSweep.x1 + 1;
        grown.column.x0 = 150;
        EXPECT_EQ(frames.next(now, grown).way, FrameWay::Whole);
        // A frame the buffer did not keep keeps no copy either.
        EXPECT_EQ(frames.next(now, measures(), false).way, FrameWay::Whole);
        EXPECT_EQ(frames.kept.copyOf, CopyOf::Nothing);
    }
}

TEST_F(FramePlanTest, BannerBoxesTakeTurnsWithTheDepthHalves) {
    const SceneInputs now = at(GameState::Welcome);
    Frames frames;
    frames.next(now);
    FrameMeasures m = measures();
    const FramePlan first = frames.next(now, m);
    EXPECT_EQ(first.half, DepthHalf::Far);
    EXPECT_EQ(first.copyBack, CopyBack::First) << "the depth is a whole frame's";
    m.bannerNow = {110, 90, 310, 190};   // the wobble
    // The box must cover the banner's old place as well, or its edge would stay on screen. From
    // 100..300 and 110..310 across, and 100..200 and 90..190 down, it becomes 100..310 by 90..200.
    const FramePlan second = frames.next(now, m);
    EXPECT_EQ(second.half, DepthHalf::Near);
    EXPECT_EQ(second.copyBack, CopyBack::Behind);
    EXPECT_EQ(second.box.x0, 100);
    EXPECT_EQ(second.box.x1, 310);
    EXPECT_EQ(second.box.y0, 90);
    EXPECT_EQ(second.box.y1, 200) << "the box swept now and in the last frame";
    m.bannerOpaque = false;
    EXPECT_EQ(frames.next(now, m).copyBack, CopyBack::First) << "a fading banner";
    // A whole frame between leaves the turns as they were.
    frames.next(now, m, false);
    const FramePlan after = frames.next(now, m);
    EXPECT_EQ(after.way, FrameWay::Whole);
    const FramePlan box = frames.next(now, measures());
    EXPECT_EQ(box.way, FrameWay::BannerBox);
    EXPECT_EQ(box.half, DepthHalf::Near);
    EXPECT_EQ(box.copyBack, CopyBack::First);
}

TEST_F(FramePlanTest, TheRoomsCopyNeverServesTheBannerNorTheBackdropsThePlay) {
    Frames frames;
    const SceneInputs playing = at(GameState::Playing);
    frames.next(playing);
    const SceneInputs paused = at(GameState::Paused);
    // The record is edited by hand so that the scene and the area both suit the paused frame. What
    // remains wrong is the kind of copy, a room where the banner needs a backdrop, and that alone
    // must force a whole frame.
    frames.kept.copiedFrom = paused;   // even of the same scene, holding every box
    frames.kept.copyArea = {0, 0, 700, 581};
    EXPECT_EQ(frames.next(paused).way, FrameWay::Whole);
    frames.kept.copiedFrom = playing;
    frames.kept.copyOf = CopyOf::Backdrop;
    frames.kept.drawnFrom = playing;
    EXPECT_EQ(frames.next(playing).way, FrameWay::Whole);
}

TEST_F(FramePlanTest, RollingWheelsGetABoxOfTheirOwnUnlessTheColumnsHoldsThem) {
    struct Case {
        const char* name;
        PixelBox wheels;
        bool apart, stale;
        PartFlag flags;
    };
    // The second box spans x 150 to 260 and the column starts at 200, so drawing the wheels there
    // also calls for the column. The third lies wholly within the column's box, so it gets no box
    // of its own and the panel is marked stale instead.
    const Case cases[] = {
        {"apart", {20, 20, 120, 60}, true, false, RefreshRoomCopy},
        {"meeting the column", {150, 20, 260, 60}, true, false, DrawColumn | RefreshRoomCopy},
        {"inside the column", {250, 100, 300, 140}, false, true, NoPartFlags},
    };
    const SceneInputs settled = at(GameState::Playing);
    SceneInputs rolling = settled;
    rolling.digitsSettled = false;
    rolling.score += 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameMeasures m = measures();
        m.wheels = c.wheels;
        Frames frames;
        // The first frame takes the room's copy and the second leaves two settled frames in a row,
        // so the wheels need no measuring until they roll.
        frames.next(settled, m);
        frames.next(settled, m);
        EXPECT_FALSE(framePartsToMeasure(settled, frames.kept, true).wheels);
        EXPECT_TRUE(framePartsToMeasure(rolling, frames.kept, true).wheels);
        // In the second round the wheels have come to rest, but the frame before still shows them
        // rolling, so they are drawn once more. Only the frame after that leaves them out.
        for (const SceneInputs& now : {rolling, settled}) {   // rolling, then the last roll
            const FramePlan plan = frames.next(now, m);
            ASSERT_EQ(plan.way, FrameWay::ColumnBox);
            EXPECT_EQ(plan.wheelsApart, c.apart);
            EXPECT_EQ(plan.panelStale, c.stale);
            EXPECT_EQ(plan.wheelsFlags, c.flags);
        }
        EXPECT_FALSE(frames.next(settled, m).wheelsApart) << "settled in both frames";
    }
}

TEST_F(FramePlanTest, TheColumnsPartIsWhereItStandsAndStoodWithinTheViewport) {
    const SceneInputs now = at(GameState::Playing);
    Frames frames;
    FrameMeasures m = measures();
    // The column starts 10 pixels left of the viewport, and its grown box also passes the bottom
    // edge, 600 against 581. Both must be cut off in the area kept.
    m.column = {-10, 40, 400, 560};
    m.columnGrown = {-10, 20, 420, 600};
    const FramePlan first = frames.next(now, m);
    EXPECT_EQ(first.keepArea.x0, 0) << "the copy never reaches past the viewport";
    EXPECT_EQ(first.keepArea.y1, 581);
    // Joined with the last place, the column covers x -10 to 410 from y 30, and the left edge is
    // clipped to 0. This fits the kept area, which reaches x 420 and starts at y 20, so the frame
    // can stay partial.
    m.column = {20, 30, 410, 560};
    const FramePlan part = frames.next(now, m);
    ASSERT_EQ(part.way, FrameWay::ColumnBox);
    EXPECT_EQ(part.box.x0, 0);
    EXPECT_EQ(part.box.y0, 30);
    EXPECT_EQ(part.box.x1, 410);
}

}  // namespace
