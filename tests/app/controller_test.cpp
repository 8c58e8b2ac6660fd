// The Controller: the key map by state, the gamepad buttons, the menu commands and the menu
// update.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "app/commands.h"
#include "app/controller.h"
#include "app/help_dialogs.h"
#include "game/game.h"
#include "game/room.h"
#include "game/settings.h"
#include "platform/keys.h"
#include "platform/pad_buttons.h"
#include "scores/name_entry.h"
#include "tests/support/game_states.h"
#include "tests/support/rules_fixture.h"

namespace {

// Drives a Controller over a Game with key codes, pad buttons and menu commands, then checks the
// game's state, its cursor and angle queues, the global settings, and what a shared fake recorder
// noted of sounds, dialogs, menu items and timers. A test uses the fixture's own pair or builds a
// fresh Game and Controller per table row, and puts the game in the wanted state before pressing
// anything. The recorder, theSettings and soundOn outlive a single Game, so old values are cleared
// or put back where a later step would see them. Pad and key handling are compared through Effect,
// a copied snapshot taken after one press.
class ControllerTest : public RulesTest {
protected:
    // Scenery is a global setting, so it is set on the way in and again on the way out: a test
    // that presses R or sends the Room command starts from true and leaves no change behind.
    ControllerTest() { theSettings.scenery = true; }
    ~ControllerTest() override { theSettings.scenery = true; }

    // Puts the fixture's game in a state and then drops the sounds made on the way, so a later
    // count covers the test's own presses. The assertion returns from this helper alone; after a
    // failure the calling test still runs on.
    void enter(GameState state) {
        putInState(game, state);
        ASSERT_EQ(game.state(), state);
        fake::recorder().sounds.clear();
    }

    // Must stay above controller: members are built in the order they are declared, and the
    // controller is given this game.
    Game game;
    Controller controller{game};
};

TEST_F(ControllerTest, RoomAndSoundKeysWorkInEveryState) {
    // The settings are shared by all the rounds, so R and S are pressed twice: the first press
    // shows the change, the second puts scenery and sound back before the next state is tried.
    for (GameState state : allGameStates) {
        Game g;
        Controller c(g);
        putInState(g, state);
        c.onKeyDown(vk::R);
        EXPECT_FALSE(theSettings.scenery) << state;
        c.onKeyDown(vk::S);
        EXPECT_FALSE(soundOn) << state;
        c.onKeyDown(vk::R);
        c.onKeyDown(vk::S);
        EXPECT_TRUE(theSettings.scenery);
        EXPECT_TRUE(soundOn);
        EXPECT_EQ(g.state(), state);
    }
}

TEST_F(ControllerTest, PlayKeysActOnlyWhilePlaying) {
    struct Case {
        GameState state;
        int key;
        GameState after;
    };
    // F2 starts a game from the three screens outside play but does nothing while paused, and P
    // works as a toggle between Playing and Paused only. The other rows are keys that must leave
    // the state as it was.
    const Case cases[] = {
        {GameState::Welcome, vk::F2, GameState::Playing},
        {GameState::GameOver, vk::F2, GameState::Playing},
        {GameState::ViewingHighScores, vk::F2, GameState::Playing},
        {GameState::Paused, vk::F2, GameState::Paused},
        {GameState::Paused, vk::P, GameState::Playing},
        {GameState::Playing, vk::P, GameState::Paused},
        {GameState::Welcome, vk::P, GameState::Welcome},
        {GameState::Welcome, vk::Space, GameState::Welcome},
        {GameState::Paused, vk::Space, GameState::Paused},
        {GameState::Playing, 0x41, GameState::Playing},
    };
    for (const Case& k : cases) {
        Game g;
        Controller c(g);
        putInState(g, k.state);
        c.onKeyDown(k.key);
        EXPECT_EQ(g.state(), k.after) << "state " << k.state << " key " << k.key;
    }
}

TEST_F(ControllerTest, ArrowsSpinWithTheCursorAndUpDownStopAtTheEnds) {
    enter(GameState::Playing);
    Column& col = *game.column;
    // The first number is the stack and the second the row. Starting at stack 0 makes the first
    // Left cross the seam between stacks 0 and 14, and row 1 is the lowest the cursor goes.
    col.cursor = GridPos{0, 1};
    controller.onKeyDown(vk::Left);
    EXPECT_EQ(col.cursor.stack, 14);
    // One stack is 24 degrees, a fifteenth of a turn. The view starts at 282, so Left gives 282 +
    // 24 = 306, and the two Rights below give 306 - 48 = 258 while the cursor goes 14, 0, 1.
    EXPECT_EQ(game.spinTotal, 306);
    controller.onKeyDown(vk::Right);
    controller.onKeyDown(vk::Right);
    EXPECT_EQ(col.cursor.stack, 1);
    EXPECT_EQ(game.spinTotal, 258);
    controller.onKeyDown(vk::Down);
    EXPECT_EQ(col.cursor.row, 1);
    // Ten presses from row 1 would reach row 11, so ending at 7 shows that the cursor stops there
    // and does not wrap round as it does sideways.
    for (int i = 0; i < 10; ++i) controller.onKeyDown(vk::Up);
    EXPECT_EQ(col.cursor.row, 7);
}

// A player holding an arrow for 10 s: the press, then a repeat every tick. Once the key is
// let go the view has caught up with the cursor within two spins' frames.
TEST_F(ControllerTest, AHeldArrowKeepsCursorAndViewTogether) {
    struct Case {
        const char* how;
        // Takes both a key and a button so that one table can hold key and pad repeats; each
        // lambda uses the one it needs. The first press is sent as a key in all the rows.
        void (*repeat)(Controller&, int key, int button);
        int key, button;
    };
    const Case cases[] = {
        {"Left key", [](Controller& c, int key, int) { c.onKeyRepeat(key); }, vk::Left, pad::DpadLeft},
        {"Right key", [](Controller& c, int key, int) { c.onKeyRepeat(key); }, vk::Right, pad::DpadRight},
        {"D-pad left", [](Controller& c, int, int b) { c.onPadRepeat(b); }, vk::Left, pad::DpadLeft},
    };
    for (const Case& k : cases) {
        Game g;
        Controller c(g);
        putInState(g, GameState::Playing);
        const int startStack = g.column->cursor.stack;
        const int startSpin = g.spinTotal;
        c.onKeyDown(k.key);
        for (int tick = 0; tick < 300; ++tick) {
            // The tick comes before the repeat, so a repeat finds the spin queue already one frame
            // shorter. In the other order the last repeat could not use the room that tick made.
            g.tickAnimation();
            k.repeat(c, k.key, k.button);
        }
        // Turns the change in the view's angle back into a number of stacks. Left adds 24 degrees
        // a stack and Right takes 24 away, so dividing by the signed step gives a positive count
        // for both.
        const int turned = (g.spinTotal - startSpin) / (k.key == vk::Left ? 24 : -24);
        EXPECT_GT(turned, 50) << k.how << ": the held arrow barely moved the cursor";
        // The remainder of a negative number is negative in C++, hence the added 15 and the second
        // remainder. From stack 0 with 52 stacks turned left: -52 % 15 is -7, plus 15 is 8, and
        // the cursor must stand on stack 8.
        EXPECT_EQ(((startStack + (k.key == vk::Left ? -turned : turned)) % 15 + 15) % 15,
                  g.column->cursor.stack) << k.how;
        // One entry of the queue is not counted as waiting. A spin takes spinSteps - 1 frames, so
        // with 5 steps at most 8 may be left. An empty queue would fail here too, as the unsigned
        // subtraction wraps to a huge number.
        EXPECT_LE(g.spinAngles.size() - 1, 2u * (spinSteps - 1)) << k.how << ": the view lags";
    }
}

TEST_F(ControllerTest, AFreshArrowPressAlwaysCountsWhileARepeatWaits) {
    enter(GameState::Playing);
    Column& col = *game.column;
    col.cursor = GridPos{7, 1};
    controller.onKeyDown(vk::Right);
    // No tick runs between these presses, so both spins are still in the queue when the repeat
    // arrives. A fresh press is taken in spite of that: the stack goes 7, 8, 9, stays at 9 for the
    // repeat, then reaches 10.
    controller.onKeyDown(vk::Right);
    controller.onKeyRepeat(vk::Right);   // two spins still queued: dropped
    EXPECT_EQ(col.cursor.stack, 9);
    controller.onKeyDown(vk::Right);
    EXPECT_EQ(col.cursor.stack, 10);
    EXPECT_EQ(game.spinTotal, 282 - 3 * 24);
    // Up and down never turn the view, so their repeats are never held back.
    controller.onKeyRepeat(vk::Up);
    EXPECT_EQ(col.cursor.row, 2);
    // Three spins are queued by now. With 5 steps they need 12 frames and this loop runs 16, so
    // the queue has run dry and the next repeat is accepted.
    for (int i = 0; i < 4 * (spinSteps - 1); ++i) game.tickAnimation();
    controller.onKeyRepeat(vk::Right);
    EXPECT_EQ(col.cursor.stack, 11);
}

TEST_F(ControllerTest, SpacePlaysTheSwitchOnEveryPressBeforeTheFlip) {
    enter(GameState::Playing);
    // The presses come without a tick between them, so none of the queued flip angles has been
    // used up when the queue is measured.
    for (int i = 0; i < 3; ++i) controller.onKeyDown(vk::Space);
    EXPECT_EQ(count(fake::recorder().sounds, "IDR_SWITCH"), 3);
    EXPECT_EQ(game.column->flipLeftAngles.size(), 4u);
    // With sound off the fourth press must add nothing, so the count stays at the three from
    // before.
    soundOn = false;
    controller.onKeyDown(vk::Space);
    EXPECT_EQ(count(fake::recorder().sounds, "IDR_SWITCH"), 3);
}

TEST_F(ControllerTest, ShiftRequestsARowOnEveryRepeat) {
    enter(GameState::Playing);
    controller.onKeyDown(vk::Shift);
    EXPECT_FALSE(game.column->shiftQueue.empty());
}

TEST_F(ControllerTest, F2WhilePlayingEndsTheGameThenStartsANewOne) {
    enter(GameState::Playing);
    game.scorePanel->scoreDigits->setValue(40);
    // The name dialog opens and closes inside the key press, so its answer has to be in the script
    // beforehand. The score is set first for the same reason: it is read as the game ends.
    fake::recorder().script = {fake::DialogStep{{{nameBoxId, "ADA"}}, 1}};
    controller.onKeyDown(vk::F2);
    EXPECT_EQ(count(fake::recorder().sounds, "IDR_GAMEOVER"), 1);
    EXPECT_EQ(fake::recorder().dialogs, (std::vector<std::string>{"HighScoreBox"}));
    EXPECT_EQ(game.state(), GameState::Playing);  // not left in the high-score view
    // The new game has its own score, so finding 40 in the list shows that the old score was
    // entered before the restart.
    EXPECT_EQ(game.highScores.score(0), 40);
}

TEST_F(ControllerTest, MenuNewGameWhilePlayingSkipsTheHighScoreCheck) {
    enter(GameState::Playing);
    // The same score of 40 brings up the name dialog when F2 ends the game. Here it must not,
    // which is what sets the menu command apart from the key.
    game.scorePanel->scoreDigits->setValue(40);
    controller.onCommand(cmd::NewGame);
    EXPECT_EQ(game.state(), GameState::Playing);
    EXPECT_TRUE(fake::recorder().dialogs.empty());
    EXPECT_EQ(count(fake::recorder().sounds, "IDR_GAMEOVER"), 0);
}

TEST_F(ControllerTest, TiltKeysStopAtTheirRange) {
    enter(GameState::Playing);
    // The range runs from -90 to -70. This press checks the lower end, and the five opposite ones
    // more than cover or just cover the 20 degrees up to the other.
    controller.onKeyDown(vk::CloseBracket);
    EXPECT_EQ(game.tiltTotal, -90);
    for (int i = 0; i < 5; ++i) controller.onKeyDown(vk::OpenBracket);
    EXPECT_EQ(game.tiltTotal, -70);
}

TEST_F(ControllerTest, KeypadPlusOnlyUndoesKeypadMinus) {
    enter(GameState::Playing);
    controller.onKeyDown(vk::Add);
    EXPECT_EQ(flipSteps, 5);
    // Three presses take flipSteps and spinSteps from 5 to 11, shrinkSteps from 10 to 16 and
    // fallRate from 25 to 40. Of the four plus presses below, three undo this and the last finds
    // the start pace and changes nothing.
    for (int i = 0; i < 3; ++i) controller.onKeyDown(vk::Subtract);
    EXPECT_EQ(flipSteps, 11);
    EXPECT_EQ(spinSteps, 11);
    EXPECT_EQ(fallRate, 40);
    EXPECT_EQ(shrinkSteps, 16);
    for (int i = 0; i < 4; ++i) controller.onKeyDown(vk::Add);
    EXPECT_EQ(flipSteps, 5);
    EXPECT_EQ(spinSteps, 5);
    EXPECT_EQ(fallRate, 25);
    EXPECT_EQ(shrinkSteps, 10);
}

TEST_F(ControllerTest, MenuUpdateFollowsTheState) {
    using platform::ItemState;
    struct Case {
        GameState state;
        ItemState pause;
        bool pauseChecked;
        ItemState view;
    };
    // The high-score item is Disabled, not Grayed, while the list is already on view, so the two
    // values cannot be swapped. Pause is enabled in Paused as well, since the same item resumes
    // the game, and carries a check mark there.
    const Case cases[] = {
        {GameState::Welcome, ItemState::Grayed, false, ItemState::Enabled},
        {GameState::Playing, ItemState::Enabled, false, ItemState::Grayed},
        {GameState::Paused, ItemState::Enabled, true, ItemState::Grayed},
        {GameState::GameOver, ItemState::Grayed, false, ItemState::Enabled},
        {GameState::ViewingHighScores, ItemState::Grayed, false, ItemState::Disabled},
    };
    for (const Case& k : cases) {
        Game g;
        Controller c(g);
        putInState(g, k.state);
        // Varies the sound between rows so that the check mark has to follow the flag. The
        // recorder is shared by the rows, so a mark that onInitMenu failed to rewrite would show
        // the previous row's value.
        soundOn = k.state != GameState::Paused;
        c.onInitMenu();
        auto& r = fake::recorder();
        EXPECT_EQ(r.itemState[cmd::Pause], k.pause) << k.state;
        EXPECT_EQ(r.checked[cmd::Pause], k.pauseChecked) << k.state;
        EXPECT_EQ(r.itemState[cmd::ViewHighScores], k.view) << k.state;
        EXPECT_EQ(r.checked[cmd::Sound], soundOn);
        EXPECT_TRUE(r.checked[cmd::Room]);
    }
}

TEST_F(ControllerTest, CommandsReachTheirTargets) {
    controller.onCommand(cmd::Sound);
    EXPECT_FALSE(soundOn);
    controller.onCommand(cmd::Room);
    EXPECT_FALSE(theSettings.scenery);
    controller.onCommand(cmd::ViewHighScores);
    EXPECT_EQ(game.state(), GameState::ViewingHighScores);
    controller.onCommand(cmd::Rules);
    // Two clicks on the link and then a step that closes the box. If the first click closed it,
    // the second address would not be recorded.
    fake::recorder().script = {fake::DialogStep{{}, aboutLinkId}, fake::DialogStep{{}, aboutLinkId},
                               fake::DialogStep{{}, 2}};
    controller.onCommand(cmd::About);
    EXPECT_EQ(fake::recorder().dialogs, (std::vector<std::string>{"HelpBox", "AboutBox"}));
    ASSERT_EQ(fake::recorder().urls.size(), 2u);  // the link opens again and the box stays
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(fake::recorder().urls[0].rfind("file:///", 0), 0u);
    EXPECT_NE(fake::recorder().urls[0].find("manual.html"), std::string::npos);
    EXPECT_EQ(fake::recorder().abandonedDialogs, 0);
    EXPECT_TRUE(fake::recorder().messageBoxes.empty());
    // A desktop that cannot open it: the player is told where the manual is.
    fake::recorder().urlOpens = false;
    fake::recorder().script = {fake::DialogStep{{}, aboutLinkId}, fake::DialogStep{{}, 2}};
    controller.onCommand(cmd::About);
    ASSERT_EQ(fake::recorder().messageBoxes.size(), 1u);
    EXPECT_NE(fake::recorder().messageBoxes[0].find("could not open the manual"),
              std::string::npos);
    EXPECT_NE(fake::recorder().messageBoxes[0].find(manualPath()), std::string::npos);
    // A number that is no command is sent just before Exit, so a destroy count of 1 also shows
    // that the unknown one did not close the window.
    controller.onCommand(12345);
    controller.onCommand(cmd::Exit);
    EXPECT_EQ(fake::recorder().destroyCount, 1);
}

// What a key or a button can change in a Game, and the sounds and timers it asks for.
struct Effect {
    GameState state;
    GridPos cursor;
    AngleQueue spins, tilts, flipsLeft, flipsRight;
    GridPos flipLeft, flipRight;
    std::deque<int> rowRequests;
    std::vector<int> colours;
    std::vector<std::string> sounds, timerCalls;

    // Compares the fields one by one, so a field added to the struct has to be added here as well
    // or differences in it go unseen. Settings and soundOn are not part of the comparison.
    bool operator==(const Effect& o) const {
        return state == o.state && cursor == o.cursor && spins == o.spins && tilts == o.tilts &&
               flipsLeft == o.flipsLeft && flipsRight == o.flipsRight && flipLeft == o.flipLeft &&
               flipRight == o.flipRight && rowRequests == o.rowRequests && colours == o.colours &&
               sounds == o.sounds && timerCalls == o.timerCalls;
    }
};

Effect effectOf(const Game& g) {
    // Filled by position, so this list must keep the order of the fields. The empty braces stand
    // for colours, which the loop fills. The recordings are copied because the next Game pressed
    // clears and refills the same recorder.
    Effect e{g.state(), g.column->cursor, g.spinAngles, g.tiltAngles, g.column->flipLeftAngles,
             g.column->flipRightAngles, g.column->flipLeft, g.column->flipRight,
             g.column->shiftQueue, {}, fake::recorder().sounds, fake::recorder().timerCalls};
    // Walks the blocks stack by stack. Snapshots of two Games can match only if both were set up
    // with the same colours, so the comparison relies on putInState giving repeatable blocks.
    for (const auto& stack : g.column->stacks)
        for (const Block& b : stack) e.colours.push_back(b.colour);
    return e;
}

// A Game put in the state, tilted off the end of its range so both triggers have room, with
// the recordings of getting there forgotten.
void freshIn(Game& g, GameState state) {
    // The state comes first and the clearing last, since both the set-up and the tilt may leave
    // recordings that would otherwise count as effects of the press.
    putInState(g, state);
    g.tilt(5);
    fake::recorder().sounds.clear();
    fake::recorder().timerCalls.clear();
}

// Runs one press on a Game of its own, so effects do not add up from row to row. The result holds
// copies and stays valid after that Game is gone.
template <typename Press>
Effect pressedIn(GameState state, Press press) {
    Game g;
    Controller c(g);
    freshIn(g, state);
    press(c);
    return effectOf(g);
}

TEST_F(ControllerTest, EachPadButtonChangesTheGameAsItsKeyDoes) {
    struct Row {
        int button;
        int keyInGame;    // while Playing or Paused
        int keyOutside;   // on the welcome, game-over and high-score screens
    };
    // Start is the one button whose key depends on the screen: P during a game, where F2 would end
    // it, and F2 elsewhere, where P does nothing.
    const Row rows[] = {
        {pad::DpadUp, vk::Up, vk::Up},
        {pad::DpadDown, vk::Down, vk::Down},
        {pad::DpadLeft, vk::Left, vk::Left},
        {pad::DpadRight, vk::Right, vk::Right},
        {pad::A, vk::Space, vk::Space},
        {pad::B, vk::Space, vk::Space},
        {pad::LeftShoulder, vk::Shift, vk::Shift},
        {pad::RightShoulder, vk::Shift, vk::Shift},
        {pad::LeftTrigger, vk::OpenBracket, vk::OpenBracket},
        {pad::RightTrigger, vk::CloseBracket, vk::CloseBracket},
        {pad::Start, vk::P, vk::F2},
    };
    for (GameState state : allGameStates) {
        const bool inGame = state == GameState::Playing || state == GameState::Paused;
        // The baseline is a Game that went through the same preparation but got no press. It is
        // copied into before while the recorder is still empty, ahead of the presses that fill it.
        Game untouched;
        freshIn(untouched, state);
        const Effect before = effectOf(untouched);
        for (const Row& row : rows) {
            const int key = inGame ? row.keyInGame : row.keyOutside;
            Effect byPad = pressedIn(state, [&](Controller& c) { c.onPadButton(row.button); });
            Effect byKey = pressedIn(state, [&](Controller& c) { c.onKeyDown(key); });
            EXPECT_TRUE(byPad == byKey) << "state " << state << " button " << row.button;
            // While playing every button does something, so the match above is not two no-ops.
            if (state == GameState::Playing) {
                EXPECT_FALSE(byPad == before) << "button " << row.button;
            }
        }
        // Back belongs to the menu bar; the platform never hands it on, and nor would this.
        Effect byBack = pressedIn(state, [](Controller& c) { c.onPadButton(pad::Back); });
        EXPECT_TRUE(byBack == before) << "Back changed the game in state " << state;
    }
}

TEST_F(ControllerTest, StartStartsPausesAndResumesButNeverEndsAGame) {
    const std::pair<GameState, GameState> cases[] = {
        {GameState::Welcome, GameState::Playing},
        {GameState::GameOver, GameState::Playing},
        {GameState::ViewingHighScores, GameState::Playing},
        {GameState::Playing, GameState::Paused},
        {GameState::Paused, GameState::Playing},
    };
    for (const auto& [from, to] : cases) {
        Game g;
        Controller c(g);
        freshIn(g, from);
        // A score of 40 is enough to bring up the name dialog when a game ends, so the empty
        // dialog list below would catch a Start that ended the game.
        g.scorePanel->scoreDigits->setValue(40);
        c.onPadButton(pad::Start);
        EXPECT_EQ(g.state(), to) << "from " << from;
        EXPECT_TRUE(fake::recorder().dialogs.empty()) << "from " << from;
        EXPECT_EQ(count(fake::recorder().sounds, "IDR_GAMEOVER"), 0) << "from " << from;
    }
}

TEST_F(ControllerTest, LeavingTheWindowPausesOnlyAGameBeingPlayed) {
    struct Case {
        GameState state;
        bool pauseWhenAway;
        GameState after;
    };
    const Case cases[] = {
        {GameState::Playing, true, GameState::Paused},
        {GameState::Playing, false, GameState::Playing},
        {GameState::Paused, true, GameState::Paused},
        {GameState::Welcome, true, GameState::Welcome},
        {GameState::GameOver, true, GameState::GameOver},
        {GameState::ViewingHighScores, true, GameState::ViewingHighScores},
    };
    for (const Case& k : cases) {
        Game g;
        Controller c(g);
        theSettings.pauseWhenAway = k.pauseWhenAway;
        freshIn(g, k.state);
        c.onAway();
        EXPECT_EQ(g.state(), k.after) << "state " << k.state << " setting " << k.pauseWhenAway;
        // The notice must not act as a toggle: Playing would go to Paused and then back to Playing
        // on the second one.
        c.onAway();   // a second notice, as when a minimised window also loses the focus
        EXPECT_EQ(g.state(), k.after) << "state " << k.state << " after a second notice";
    }
    theSettings.pauseWhenAway = true;
    // Paused by leaving, the game resumes with P like any pause.
    Game g;
    Controller c(g);
    freshIn(g, GameState::Playing);
    c.onAway();
    EXPECT_FALSE(fake::recorder().running(rulesTimer));
    c.onKeyDown(vk::P);
    EXPECT_EQ(g.state(), GameState::Playing);
    EXPECT_TRUE(fake::recorder().running(rulesTimer));
}

TEST_F(ControllerTest, FullScreenGoesBackAndForthInEveryStateAndIsCheckedLikeRoom) {
    for (GameState state : allGameStates) {
        // The fake window's flag is not tied to a Game, so it is put back here for the F11 press
        // to start from a window in each state.
        fake::recorder().fullScreen = false;
        Game g;
        Controller c(g);
        putInState(g, state);
        c.onKeyDown(vk::F11);
        EXPECT_TRUE(fake::recorder().fullScreen) << state;
        EXPECT_TRUE(theSettings.fullScreen) << "the choice goes to the settings";
        c.onInitMenu();
        EXPECT_TRUE(fake::recorder().checked[cmd::FullScreen]) << state;
        // Uses count because indexing the map would itself add an entry for the item.
        EXPECT_EQ(fake::recorder().itemState.count(cmd::FullScreen), 0u) << "never greyed";
        c.onCommand(cmd::FullScreen);
        EXPECT_FALSE(fake::recorder().fullScreen) << state;
        EXPECT_FALSE(theSettings.fullScreen);
        c.onInitMenu();
        EXPECT_FALSE(fake::recorder().checked[cmd::FullScreen]) << state;
        EXPECT_EQ(g.state(), state);
    }
}

TEST_F(ControllerTest, SymbolsStartOffAndTheMenuSwitchesThem) {
    EXPECT_FALSE(theSettings.symbols);
    controller.onInitMenu();
    EXPECT_FALSE(fake::recorder().checked[cmd::Symbols]);
    controller.onCommand(cmd::Symbols);
    EXPECT_TRUE(theSettings.symbols);
    controller.onInitMenu();
    EXPECT_TRUE(fake::recorder().checked[cmd::Symbols]);
    controller.onCommand(cmd::Symbols);
    EXPECT_FALSE(theSettings.symbols);
}

}  // namespace

TEST_F(ControllerTest, EveryChangeOfASettingIsHeardOnceAndNothingElseIs) {
    std::vector<Settings> heard;
    // Keeps a copy of the settings at each notice, in order, so that the values can be checked by
    // index after all the steps have run.
    controller.settingsChanged = [&](const Settings& now) { heard.push_back(now); };
    enter(GameState::Playing);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool heard;
    };
    // The order matters. Plus comes first, at the start pace, where it has nothing to undo; Room
    // and Sound later reverse what R and S did; and minus comes before the plus that takes it
    // back.
    const Step steps[] = {
        {"keypad plus at the start pace", [&] { controller.onKeyDown(vk::Add); }, false},
        {"R", [&] { controller.onKeyDown(vk::R); }, true},
        {"S", [&] { controller.onKeyDown(vk::S); }, true},
        {"Symbols", [&] { controller.onCommand(cmd::Symbols); }, true},
        {"Room", [&] { controller.onCommand(cmd::Room); }, true},
        {"Sound", [&] { controller.onCommand(cmd::Sound); }, true},
        {"F11", [&] { controller.onKeyDown(vk::F11); }, true},
        {"keypad minus", [&] { controller.onKeyDown(vk::Subtract); }, true},
        {"keypad plus", [&] { controller.onKeyDown(vk::Add); }, true},
        {"a flip", [&] { controller.onKeyDown(vk::Space); }, false},
        {"pause", [&] { controller.onKeyDown(vk::P); }, false},
        {"the menu opening", [&] { controller.onInitMenu(); }, false},
    };
    for (const Step& step : steps) {
        const std::size_t before = heard.size();
        step.act();
        // Stops at the first wrong count, because one notice too many or too few would shift the
        // fixed indexes used after the loop.
        ASSERT_EQ(heard.size(), before + (step.heard ? 1 : 0)) << step.what;
        if (step.heard) EXPECT_TRUE(heard.back() == theSettings) << step.what;
    }
    // The eight heard steps fill indexes 0 to 7: R, S, Symbols, Room, Sound, F11, minus, plus.
    // This also needs enter to have caused no notice, as one would take index 0.
    EXPECT_TRUE(heard[0].scenery == false && heard[1].sound == false && heard[2].symbols);
    EXPECT_TRUE(heard[5].fullScreen);
    EXPECT_EQ(heard[6].animationSlowdown, 1);
    EXPECT_EQ(heard[7].animationSlowdown, 0);
    // The slowest pace is the end of the range: one more minus changes nothing.
    applySettings([] {
        Settings s;
        s.animationSlowdown = slowestAnimation;
        return s;
    }());
    // Drops the earlier notices, so an empty list afterwards means that this one press was silent.
    heard.clear();
    controller.onKeyDown(vk::Subtract);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(flipSteps, Controller::slowestFlipSteps);
    fake::recorder().fullScreen = false;
}
