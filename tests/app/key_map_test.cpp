// The play keys: the defaults answer as the game's keys always did, a key of the player's
// own answers by its place alone, and the options refuse what would clash.
#include <gtest/gtest.h>

#include <string>

#include "app/controller.h"
#include "app/key_map.h"
#include "game/game.h"
#include "platform/keys.h"
#include "platform/pad_buttons.h"
#include "tests/support/rules_fixture.h"

namespace {

// Checks how a key press or pad button becomes a PlayAction under a given Settings, and how a
// choice that would clash is refused or undone. Most tests hand a local Settings to the free
// functions and need no game: actionForKey and actionForPad look up, keyRefusal and padRefusal
// judge an offered key or button, and keysOffLayout and keysInClash repair settings in place and
// return a line for each repair. The two layout functions below stand in for the keyboard in those
// repairs. The last two tests send a changed Settings through the Controller and watch the cursor,
// the recorded sounds and the mixer volume.
constexpr int scanQ = 20, scanW = 26, scanX = 27, scanJ = 13, scanK = 14;

// With the defaults in force the key's code decides, and its place is not enough: code L at the
// place of P does nothing, while code P pauses from the place of R. A place of 0 still answers
// when the code is known.
TEST(KeyMap, TheDefaultsAnswerByCodeAsTheyAlwaysHave) {
    const Settings s;
    struct Case {
        int code, scancode;
        PlayAction action;
    };
    const Case cases[] = {
        {vk::Left, scan::Left, PlayAction::Left},    {vk::Right, scan::Right, PlayAction::Right},
        {vk::Up, scan::Up, PlayAction::Up},          {vk::Down, scan::Down, PlayAction::Down},
        {vk::Space, scan::Space, PlayAction::Flip},  {vk::Shift, scan::LeftShift, PlayAction::Row},
        {vk::Shift, scan::RightShift, PlayAction::Row},
        {vk::OpenBracket, scan::OpenBracket, PlayAction::TiltUp},
        {vk::OpenBracket, 0, PlayAction::TiltUp},   // [ typed with AltGr on another layout
        {vk::CloseBracket, scan::CloseBracket, PlayAction::TiltDown},
        {vk::Subtract, scan::KeypadMinus, PlayAction::Slower},
        {vk::Add, scan::KeypadPlus, PlayAction::Faster}, {vk::F2, scan::F2, PlayAction::NewGame},
        // P follows the layout: on Dvorak it sits where QWERTY has R.
        {vk::P, scan::R, PlayAction::Pause},         {'L', scan::P, PlayAction::None},
        {'Q', scanQ, PlayAction::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(actionForKey(s, c.code, c.scancode), c.action) << c.code << " at " << c.scancode;
}

// Once an action has a key other than its default it is matched by scancode and its default stops
// answering. Flip has left Space here, so Pause can sit there, and P pauses no more, by code or by
// place.
TEST(KeyMap, AKeyOfThePlayersOwnAnswersByPlaceAndFreesTheOldOne) {
    Settings s;
    s.keyFlip = scanQ;
    s.keyPause = scan::Space;   // swapped round: the place of a chosen key comes first
    EXPECT_EQ(actionForKey(s, 'Q', scanQ), PlayAction::Flip);
    EXPECT_EQ(actionForKey(s, 'A', scanQ), PlayAction::Flip) << "by place, whatever the layout";
    EXPECT_EQ(actionForKey(s, vk::Space, scan::Space), PlayAction::Pause);
    EXPECT_EQ(actionForKey(s, vk::P, scan::P), PlayAction::None);
    EXPECT_EQ(actionForKey(s, vk::Left, scan::Left), PlayAction::Left);
}

// An action still at its default guards both its code and its place, so Pause turns away code P at
// the place of R and code L at the place of P. An action that has moved guards its new place
// alone: with Flip on Q, Space may be taken again. The expected text is exact because the player
// reads it, and an empty string means the key is accepted.
TEST(KeyMap, TheOptionsRefuseKeysInUseAndTheWindowsOwn) {
    Settings s;
    s.keyFlip = scanQ;
    struct Case {
        PlayAction action;
        OfferedKey key;
        const char* refusal;   // empty: taken
    };
    const Case cases[] = {
        {PlayAction::Pause, {scanQ, 'Q', "Q", false}, "Q is already the key for Flip."},
        {PlayAction::Flip, {scanQ, 'Q', "Q", false}, ""},   // its own key again
        {PlayAction::Flip, {scan::Space, vk::Space, "Space", false}, ""},   // Space is free now
        {PlayAction::Flip, {scan::RightShift, vk::Shift, "Right Shift", false},
         "Right Shift is already the key for Call a row."},
        {PlayAction::Up, {scan::R, vk::P, "P", false}, "P is already the key for Pause."},   // Dvorak's P
        {PlayAction::Up, {scan::P, 'L', "L", false}, "L is already the key for Pause."},     // and its place
        {PlayAction::Up, {scan::F10, 0x79, "F10", false}, "F10 opens the menu bar."},
        {PlayAction::Up, {scan::F11, vk::F11, "F11", false}, "F11 switches full screen."},
        {PlayAction::Up, {scan::LeftAlt, 0x12, "Left Alt", false},
         "Alt and its combinations belong to the window."},
        {PlayAction::Up, {scanX, 'X', "X", true}, "Alt and its combinations belong to the window."},
        {PlayAction::Up, {scan::R, vk::R, "R", false}, "R switches the room's scenery."},
        {PlayAction::Up, {scan::S, vk::S, "S", false}, "S switches the sound."},
        {PlayAction::Up, {400, 0, "", false}, "That key has no name on this keyboard layout."},
        {PlayAction::Up, {scanW, 'W', "W", false}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyRefusal(s, c.action, c.key), c.refusal) << c.key.name;
}

// B doubles A for Flip, and the right shoulder doubles the left for Row, but just while the action
// sits at its default button. A twin can therefore be given to another action without a refusal,
// whereas the default button itself cannot. The steps build on one another up to the reset, so
// their order matters.
TEST(KeyMap, PadButtonsKeepTheirTwinsAtTheDefaultAndGiveThemUpWhenChosen) {
    Settings s;
    EXPECT_EQ(actionForPad(s, pad::A), PlayAction::Flip);
    EXPECT_EQ(actionForPad(s, pad::B), PlayAction::Flip);
    EXPECT_EQ(actionForPad(s, pad::LeftShoulder), PlayAction::Row);
    EXPECT_EQ(actionForPad(s, pad::RightShoulder), PlayAction::Row);
    EXPECT_EQ(actionForPad(s, pad::Start), PlayAction::Start);
    EXPECT_EQ(actionForPad(s, pad::Back), PlayAction::None);
    EXPECT_EQ(padRefusal(s, PlayAction::TiltUp, pad::A), "A is already the button for Flip.");
    EXPECT_EQ(padRefusal(s, PlayAction::TiltUp, pad::B), "") << "a twin is a spare";
    EXPECT_EQ(padRefusal(s, PlayAction::TiltUp, pad::Back), "Back walks the menu bar.");
    // The trigger is the default of the upward tilt, so both actions are moved in turn: Flip takes
    // the trigger and the tilt takes A. B then has no action left, as Flip is no longer at A.
    s.padFlip = pad::LeftTrigger;
    s.padTiltUp = pad::A;
    EXPECT_EQ(actionForPad(s, pad::LeftTrigger), PlayAction::Flip);
    EXPECT_EQ(actionForPad(s, pad::A), PlayAction::TiltUp);
    EXPECT_EQ(actionForPad(s, pad::B), PlayAction::None) << "the twin goes with the default";
    EXPECT_EQ(padRefusal(s, PlayAction::Row, pad::B), "");
    s.padRow = pad::RightShoulder;   // a twin taken by its own action frees the other
    EXPECT_EQ(actionForPad(s, pad::LeftShoulder), PlayAction::None);
    // Starting again from the defaults puts Row back on the left shoulder; with the earlier padRow
    // still set, the right shoulder would belong to Row by choice and the next checks would test
    // something else.
    s = Settings{};
    s.padTiltDown = pad::RightShoulder;   // a twin taken by another leaves the default its own
    EXPECT_EQ(actionForPad(s, pad::RightShoulder), PlayAction::TiltDown);
    EXPECT_EQ(actionForPad(s, pad::LeftShoulder), PlayAction::Row);
}

// Names a place for the repair functions. The empty name for 400 is what marks a key as absent
// from the layout; places not listed share the name X, so a test whose message quotes another key
// needs a case of its own here.
std::string usLayout(int scancode) {
    switch (scancode) {
    case scanQ: return "Q";
    case scan::Space: return "Space";
    case scan::S: return "S";
    case 400: return "";
    default: return "X";
    }
}

// Flip's place has no name and returns to Space, while Pause on Q has one and is left alone, which
// is why exactly one line comes back.
TEST(KeyMap, AKeyTheLayoutLacksGoesBackToItsDefaultWithOneLine) {
    Settings s;
    s.keyFlip = 400;
    s.keyPause = scanQ;
    const std::vector<std::string> lines = keysOffLayout(s, usLayout);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "spindrel: the key kept for Flip (place 400) is not on this keyboard layout; Space "
              "does it again");
    EXPECT_EQ(s.keyFlip, scan::Space);
    EXPECT_EQ(s.keyPause, scanQ);
}

// Gives the key code for a place, as the refusals that go by code need: the place of S must yield
// vk::S or the sound key would not be recognised. It has to agree with usLayout on the places both
// list.
int usCode(int scancode) {
    return scancode == scanQ ? 'Q' : scancode == scan::Space ? vk::Space : scancode == scan::S ? vk::S : 'X';
}

// Each setting is judged against the others as they stand at that moment. Up meets Down on Q and
// returns to its default, after which Down has Q to itself and keeps it. The swap stands because
// Flip and Pause have both left the defaults the other one took.
TEST(KeyMap, KeysAFileGivesTwoActionsOrTheOptionsWouldRefuseGoBackButASwapStands) {
    Settings s;
    s.keyFlip = scan::P;   // a swap of Flip and Pause: each stands
    s.keyPause = scan::Space;
    s.keyUp = scanQ;       // Up and Down on one key: Up, the first, goes back
    s.keyDown = scanQ;
    s.keyRow = scan::S;    // S is the sound's
    s.padTiltUp = pad::A;  // the flip's own button
    // The default's name in a line does not come from usLayout, which would call the places of Up
    // and Left Shift X; the lines say Up and Shift.
    const std::vector<std::string> lines = keysInClash(s, usLayout, usCode);
    EXPECT_EQ(s.keyFlip, scan::P);
    EXPECT_EQ(s.keyPause, scan::Space);
    EXPECT_EQ(s.keyUp, scan::Up);
    EXPECT_EQ(s.keyDown, scanQ);
    EXPECT_EQ(s.keyRow, scan::LeftShift);
    EXPECT_EQ(s.padTiltUp, pad::LeftTrigger);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "spindrel: the key kept for Up is refused: Q is already the key for "
                         "Down. Up does it again",
                         "spindrel: the key kept for Call a row is refused: S switches the "
                         "sound. Shift does it again",
                         "spindrel: the pad button kept for Tilt towards you is refused: A is "
                         "already the button for Flip. Left trigger does it again"}));
}

// Joins a Controller to the fixture's started game, so that key presses take the whole way from
// settings to cursor and sound.
class ChosenKeysTest : public NewGameTest {
protected:
    Controller controller{game};
};

TEST_F(ChosenKeysTest, PlayGoesByTheChosenKeysAndTheOldOnesRest) {
    Settings s = theSettings;
    s.keyLeft = scanJ;
    s.keyFlip = scanK;
    controller.changeSettings(s);
    const int stack = c.cursor.stack;
    controller.onKeyDown('J', scanJ);
    // One step left round 15 stacks, wrapping at the end: from 7 to 21 % 15 = 6, from 0 to 14. The
    // spin total grows by 24, a fifteenth of 360, from 282 to 306.
    EXPECT_EQ(c.cursor.stack, (stack + 14) % 15);
    EXPECT_EQ(game.spinTotal, 282 + 24);
    controller.onKeyDown(vk::Left, scan::Left);
    EXPECT_EQ(c.cursor.stack, (stack + 14) % 15) << "the old key does nothing now";
    // Sounds pile up in the recorder, so it is emptied before the flip; a single entry after the
    // old Space key then shows that Space did nothing.
    fake::recorder().sounds.clear();
    controller.onKeyDown('K', scanK);
    EXPECT_EQ(fake::recorder().sounds, std::vector<std::string>{"IDR_SWITCH"});
    controller.onKeyDown(vk::Space, scan::Space);
    EXPECT_EQ(fake::recorder().sounds.size(), 1u);
}

// S pressed twice turns the sound off and on again. The volume is a setting apart from the switch,
// so 50 must still stand in both the settings and the mixer afterwards.
TEST_F(ChosenKeysTest, TheVolumeReachesTheMixerAndTheSoundSwitchKeepsIt) {
    Settings s = theSettings;
    s.volume = 50;
    controller.changeSettings(s);
    EXPECT_EQ(fake::recorder().volume, 50);
    controller.onKeyDown(vk::S);
    controller.onKeyDown(vk::S);
    EXPECT_TRUE(theSettings.sound);
    EXPECT_EQ(theSettings.volume, 50);
    EXPECT_EQ(fake::recorder().volume, 50);
}

}  // namespace
