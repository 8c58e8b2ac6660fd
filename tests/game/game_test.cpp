// The Game's states and transitions, the rules timer, the camera queues, and a whole game
// played through calls.
#include <gtest/gtest.h>

#include <set>

#include "game/game.h"
#include "tests/support/rules_fixture.h"

namespace {

// Drives a Game through direct calls and reads back its state, its banner, its angle queues and
// what the fake recorder noted about timers and sounds. Nothing advances by itself: tickRules
// steps the game and tickAnimation drains the visual queues, so each test decides how much time
// passes. The fixture is built afresh for every test, so game begins in Welcome and newGame has to
// come before anything that needs play. The whole-game test mixes both ticks with random moves and
// checks after each round what the smaller tests check singly.
class GameTest : public RulesTest {
protected:
    Game game;
};

// Both angle queues start with one resting value instead of being empty; later turns are appended
// behind it.
TEST_F(GameTest, StartsInWelcomeWithoutTheRulesTimer) {
    EXPECT_EQ(game.state(), GameState::Welcome);
    EXPECT_FALSE(fake::recorder().running(rulesTimer));
    EXPECT_EQ(game.spinAngles, (AngleQueue{282}));
    EXPECT_EQ(game.tiltAngles, (AngleQueue{-90}));
}

// Walks Playing, Paused, Playing, GameOver, checking the timer and the banner together at each
// step. The pause banner appears at once, with no keyframes, while game over queues the 44 of a
// fade.
TEST_F(GameTest, TheRulesTimerRunsExactlyWhilePlaying) {
    game.newGame();
    EXPECT_EQ(game.state(), GameState::Playing);
    EXPECT_TRUE(fake::recorder().running(rulesTimer));
    EXPECT_EQ(fake::recorder().timerPeriod[rulesTimer], 33);
    EXPECT_FALSE(game.banner.visible);

    game.togglePause();
    EXPECT_EQ(game.state(), GameState::Paused);
    EXPECT_FALSE(fake::recorder().running(rulesTimer));
    EXPECT_TRUE(game.banner.visible);
    EXPECT_EQ(game.banner.mode, BannerPaused);
    EXPECT_TRUE(game.banner.keyframes.empty());

    game.togglePause();
    EXPECT_EQ(game.state(), GameState::Playing);
    EXPECT_TRUE(fake::recorder().running(rulesTimer));
    EXPECT_FALSE(game.banner.visible);

    game.gameOver();
    EXPECT_EQ(game.state(), GameState::GameOver);
    EXPECT_FALSE(fake::recorder().running(rulesTimer));
    EXPECT_EQ(game.banner.mode, BannerGameOver);
    EXPECT_EQ(game.banner.keyframes.size(), 44u);
}

// A block in row 7 marks its stack's spike more urgently than one in row 6; nothing in those
// rows, or any state but Playing, leaves every spike calm. Exploding places count as empty.
TEST_F(GameTest, SpikesWarnOfStacksNearTheTopOnlyWhilePlaying) {
    game.newGame();
    clearBoard(*game.column);
    game.column->at(2, 6).setColour(3);
    // Stack 9 holds blocks in both warning rows, and row 7 has to win. Its colour 0 is a real
    // block, so a test for nonzero colour would miss it. Stack 11 reaches only row 5 and stays
    // calm.
    game.column->at(9, 7).setColour(0);
    game.column->at(9, 6).setColour(1);
    game.column->at(11, 5).setColour(4);
    game.column->at(13, 7).explode();
    // Moves the animation clock off its start, so the later comparisons with a default SpikeMarks
    // also show that calm marks leave the clock out.
    for (int i = 0; i < 5; ++i) game.tickAnimation();
    SpikeMarks expected;
    expected.warning[2] = SpikeNear;
    expected.warning[9] = SpikeTop;
    SpikeMarks marks = game.spikeMarks();
    EXPECT_EQ(marks.warning, expected.warning);
    const int tick = marks.tick;
    game.tickAnimation();
    EXPECT_EQ(game.spikeMarks().tick, tick + 1) << "the pulse follows the animation ticks";

    game.togglePause();
    EXPECT_EQ(game.spikeMarks(), SpikeMarks{}) << "paused";
    game.togglePause();
    game.gameOver();
    EXPECT_EQ(game.spikeMarks(), SpikeMarks{}) << "game over";

    game.newGame();
    clearBoard(*game.column);
    EXPECT_EQ(game.spikeMarks(), SpikeMarks{}) << "calm spikes carry no clock";
}

// An ignored request leaves the state as it was: no pause from Welcome, no high scores while
// playing or paused. After game over the scores open and take the banner away.
TEST_F(GameTest, RequestsThatDoNotFitTheStateAreIgnored) {
    game.togglePause();
    EXPECT_EQ(game.state(), GameState::Welcome);
    game.newGame();
    game.showHighScores();
    EXPECT_EQ(game.state(), GameState::Playing);
    game.togglePause();
    game.showHighScores();
    EXPECT_EQ(game.state(), GameState::Paused);
    game.newGame();  // from Paused a fresh game starts at once
    EXPECT_EQ(game.state(), GameState::Playing);
    game.gameOver();
    game.showHighScores();
    EXPECT_EQ(game.state(), GameState::ViewingHighScores);
    EXPECT_FALSE(game.banner.visible);
    game.togglePause();
    EXPECT_EQ(game.state(), GameState::ViewingHighScores);
}

// Each of the first three steps is a fifth of the turn and the last covers the remaining two
// fifths. For 24 from 282 that is 286.8, 291.6 and 296.4, cut to whole degrees, then 306.
TEST_F(GameTest, ASpinAppendsThreeEqualStepsThenTheRestUnreduced) {
    game.spin(24);
    EXPECT_EQ(game.spinAngles, (AngleQueue{282, 286, 291, 296, 306}));
    game.spin(24);  // queued behind, from the previous end value
    EXPECT_EQ(game.spinAngles, (AngleQueue{282, 286, 291, 296, 306, 310, 315, 320, 330}));
    // The fourth turn runs from 354 to 378. Its third step, 368, is stored as 8, but the end value
    // stays 378, so the next turn starts from the full total.
    game.spin(24);
    game.spin(24);
    EXPECT_EQ(game.spinTotal, 378);
    EXPECT_EQ(game.spinAngles.back(), 378);
    EXPECT_EQ(game.spinAngles[game.spinAngles.size() - 2], 368 % 360);
}

// A fifth of -600 is -120, giving 162, 42 and -78. The remainder keeps its minus sign, so -78 is
// not turned into 282.
TEST_F(GameTest, ReducedSpinStepsKeepTheSignOfTheirAngle) {
    game.spin(-600);
    EXPECT_EQ(game.spinAngles, (AngleQueue{282, 162, 42, -78, -318}));
}

TEST_F(GameTest, TheTiltStopsAtItsRangeAndTheQueuesKeepTheirLastValue) {
    game.tilt(-5);
    EXPECT_EQ(game.tiltAngles, (AngleQueue{-90}));
    // Four of the five calls fit, from -90 up to -70, and each adds four values: 1 + 16 = 17. The
    // fifth changes neither the total nor the queue.
    for (int i = 0; i < 5; ++i) game.tilt(5);
    EXPECT_EQ(game.tiltTotal, -70);
    EXPECT_EQ(game.tiltAngles.size(), 1u + 4 * 4);
    for (int i = 0; i < 40; ++i) game.tickAnimation();
    EXPECT_EQ(game.tiltAngles, (AngleQueue{-70}));
    EXPECT_EQ(game.spinAngles, (AngleQueue{282}));
}

// Plays whole games through calls: random keys while the rules tick, until the column
// reaches the spikes, checking the invariants on every tick.
TEST_F(GameTest, AWholeGamePlayedThroughCallsKeepsItsInvariants) {
    // The fixed seed makes the choice of keys repeatable, so a failure at a given tick can be
    // reproduced.
    Random moves;
    moves.seed(7);
    game.newGame();
    int ticks = 0, lastScore = 0;
    bool scored = false;
    while (game.state() == GameState::Playing && ticks < 200000) {
        switch (moves.below(12)) {
        case 0: game.flip(); break;
        case 1: game.spin(24); game.moveCursor(MoveLeft); break;
        case 2: game.spin(-24); game.moveCursor(MoveRight); break;
        case 3: game.moveCursor(MoveUp); break;
        case 4: game.moveCursor(MoveDown); break;
        case 5: if (moves.below(400) == 0) game.requestRow(); break;
        default: break;
        }
        game.tickAnimation();
        // A requested row can reach the top during tickAnimation, so the state is read again
        // before the rules run.
        if (game.state() == GameState::Playing) game.tickRules();
        ++ticks;

        const Column& c = *game.column;
        const std::size_t size = c.stacks[0].size();
        const bool ended = game.state() == GameState::GameOver ||
                           game.state() == GameState::ViewingHighScores;
        // The rise that ends the game leaves its extra block in place, so ten is allowed only once
        // play is over.
        ASSERT_TRUE(size == 9 || (size == 10 && ended)) << ticks;
        for (const auto& stack : c.stacks) {
            ASSERT_EQ(stack.size(), size);
            for (const Block& b : stack) ASSERT_TRUE(b.colour >= -2 && b.colour <= 5);
        }
        ASSERT_GE(c.cursor.row, 1);
        ASSERT_LE(c.cursor.row, 7);
        ASSERT_GE(game.scorePanel->score(), lastScore);
        scored = scored || game.scorePanel->score() > lastScore;
        lastScore = game.scorePanel->score();
        ASSERT_EQ(fake::recorder().running(rulesTimer), game.state() == GameState::Playing);
    }
    // The loop also stops at 200000 ticks; still being in Playing here means the cap was hit, not
    // the spikes.
    ASSERT_NE(game.state(), GameState::Playing) << "the column never reached the spikes";
    EXPECT_TRUE(scored);
    EXPECT_EQ(count(fake::recorder().sounds, "IDR_GAMEOVER"), 1);

    // Left alone, every queue drains.
    for (int i = 0; i < 200; ++i) game.tickAnimation();
    const Column& c = *game.column;
    EXPECT_TRUE(c.flipLeftAngles.empty());
    EXPECT_TRUE(c.shiftQueue.empty());
    for (const auto& stack : c.stacks)
        for (const Block& b : stack) {
            EXPECT_TRUE(b.shrinkQueue.empty());
            EXPECT_TRUE(b.fallQueue.empty());
        }
    // The spin queue keeps its last value as the resting angle, so drained means one entry, not
    // none.
    EXPECT_EQ(game.spinAngles.size(), 1u);
    // A hidden banner does not use up its keyframes, so only a visible one can be expected to have
    // finished.
    if (game.banner.visible) {
        EXPECT_TRUE(game.banner.keyframes.empty());
    }
}

}  // namespace
