// The options dialog worked by keyboard, pad and mouse alone through the recording fake: OK
// hands its settings to the Controller, Cancel and Escape change nothing, and a key that
// would clash is refused with a line that says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands.h"
#include "app/controller.h"
#include "app/options_dialog.h"
#include "platform/keys.h"
#include "platform/pad_buttons.h"
#include "tests/support/rules_fixture.h"

namespace {

using platform::DialogInput;

// Plays scripted input into the options dialog and checks what it showed and what it left in the
// settings. The small builders make one DialogInput per key, pad button or click; run queues them
// in the recorder, opens the dialog and returns when it has closed. The recorder keeps a look for
// the opening state and one after an input, so looks[n] is what the player sees after the nth
// input. Settings reach theSettings through the Controller, whose settingsChanged callback counts
// the saves.
constexpr int scanQ = 20;

// The name is what the dialog prints on the button and quotes in a refusal, so it must match the
// text a test expects.
DialogInput key(int code, int scancode, const char* name = "") {
    DialogInput in;
    in.code = code;
    in.scancode = scancode;
    in.keyName = name;
    return in;
}
DialogInput button(int b) {
    DialogInput in;
    in.padButton = b;
    return in;
}
DialogInput click(int id) {
    DialogInput in;
    in.command = id;
    return in;
}
const DialogInput enter = key(0x0D, 40, "Return");
const DialogInput escape = key(0x1B, scan::Escape, "Escape");
const DialogInput up = key(vk::Up, scan::Up, "Up");

// Supplies the key names the dialog looks up by scancode and counts each settingsChanged call in
// saves, which lets a test tell an OK from a Cancel.
class OptionsTest : public NewGameTest {
protected:
    OptionsTest() {
        fake::recorder().keyNames = {{scanQ, "Q"}, {scan::Left, "Left"}};
        controller.settingsChanged = [this](const Settings&) { ++saves; };
    }

    // Both ways a script can miss its mark fail here: too few inputs leave the dialog abandoned,
    // too many leave some unread in liveScript. A failed ASSERT returns from run and not from the
    // calling test, so the checks after it still execute.
    void run(std::vector<DialogInput> inputs) {
        fake::recorder().liveScript.assign(inputs.begin(), inputs.end());
        showOptionsBox(controller);
        ASSERT_EQ(fake::recorder().abandonedDialogs, 0) << "the dialog did not end";
        ASSERT_TRUE(fake::recorder().liveScript.empty()) << "the dialog ended early";
    }
    // Needs at least one recorded look, so call it after run.
    const platform::DialogLook& lastLook() const { return fake::recorder().looks.back(); }
    std::string shown(int id) const { return lastLook().texts.at(id); }

    Controller controller{game};
    int saves = 0;
};

TEST_F(OptionsTest, TheKeyboardAloneGivesAnActionAKeyAndOkKeepsIt) {
    // Focus starts on Left's key; Space chooses it and its held repeat is no key to take;
    // Up twice wraps round to OK.
    DialogInput spaceHeld = key(vk::Space, scan::Space, "Space");
    spaceHeld.repeat = true;
    run({key(vk::Space, scan::Space, "Space"), spaceHeld, key('Q', scanQ, "Q"), up, up, enter});
    EXPECT_EQ(theSettings.keyLeft, scanQ);
    EXPECT_EQ(saves, 1);
    // looks[1] follows the first Space: the button waits for a key, and the held repeat that comes
    // next must not be captured as the answer.
    EXPECT_EQ(fake::recorder().looks[1].texts.at(options::keyButton), "Press a key");
    EXPECT_EQ(shown(options::keyButton), "Q");
    EXPECT_EQ(game.state(), GameState::Playing) << "the game went on behind it";
}

TEST_F(OptionsTest, AClashingKeyIsRefusedWithALineAndEscapeChangesNothing) {
    // Buttons follow the order of the actions, Left, Right, Up, Down, Flip, so Flip's is at offset
    // 4.
    const int flip = options::keyButton + 4;
    // A refused key leaves the capture open. The first Escape ends that capture, and it takes the
    // second to close the dialog.
    run({click(flip), key(vk::Left, scan::Left, "Left"), escape, escape});
    EXPECT_EQ(fake::recorder().looks[0].texts.at(options::message), "");
    EXPECT_EQ(fake::recorder().looks[2].texts.at(options::message),
              "Left is already the key for Left. Press another key, or Escape.");
    EXPECT_EQ(fake::recorder().looks[2].texts.at(flip), "Press a key");
    EXPECT_EQ(fake::recorder().looks[3].texts.at(flip), "Space") << "Escape kept the old key";
    EXPECT_EQ(theSettings, Settings{});
    EXPECT_EQ(saves, 0);
}

TEST_F(OptionsTest, ThePadAloneMovesCapturesAButtonAndStartIsOk) {
    // Right from Left's key to its pad button, down to Tilt towards you's.
    std::vector<DialogInput> in = {button(pad::DpadRight)};
    // Six steps down from Left's row reach offset 6, past Right, Up, Down, Flip and Row.
    for (int i = 0; i < 6; ++i) in.push_back(button(pad::DpadDown));
    // A starts the capture, the left shoulder and Back are refused and leave it open, B is
    // accepted because it is merely Flip's twin, and Start closes with OK.
    for (int b : {pad::A, pad::LeftShoulder, pad::Back, pad::B, pad::Start}) in.push_back(button(b));
    run(in);
    const auto& looks = fake::recorder().looks;
    EXPECT_EQ(looks[7].focus, options::padButton + 6);
    EXPECT_EQ(looks[9].texts.at(options::message),
              "Left shoulder is already the button for Call a row. Press another button, or Escape.");
    EXPECT_EQ(looks[10].texts.at(options::message),
              "Back walks the menu bar. Press another button, or Escape.");
    EXPECT_EQ(looks[11].texts.at(options::padButton + 6), "B");
    EXPECT_EQ(theSettings.padTiltUp, pad::B);
    const int tilt = game.tiltTotal;
    controller.onPadButton(pad::B);
    EXPECT_EQ(game.tiltTotal, tilt + 5) << "B tilts now";
    fake::recorder().sounds.clear();
    controller.onPadButton(pad::A);
    EXPECT_EQ(fake::recorder().sounds, std::vector<std::string>{"IDR_SWITCH"}) << "A still flips";
}

TEST_F(OptionsTest, TheMouseSetsVolumeLevelAndSwitchesAndDefaultsPutThemBack) {
    std::vector<DialogInput> in;
    // Five steps of 10 bring the volume from 100 to 50, and eight steps bring the level from 1 to
    // 9.
    for (int i = 0; i < 5; ++i) in.push_back(click(options::volumeDown));
    for (int i = 0; i < 8; ++i) in.push_back(click(options::levelUp));
    in.push_back(click(options::symbols));
    in.push_back(click(options::pauseWhenAway));
    in.push_back(click(options::ok));
    run(in);
    EXPECT_EQ(theSettings.volume, 50);
    EXPECT_EQ(fake::recorder().volume, 50);
    EXPECT_EQ(theSettings.startLevel, 9);
    EXPECT_TRUE(theSettings.symbols);
    EXPECT_FALSE(theSettings.pauseWhenAway);
    EXPECT_EQ(shown(options::volumeValue), "50 %");
    EXPECT_EQ(shown(options::levelValue), "9");
    EXPECT_TRUE(lastLook().checks.at(options::symbols));
    EXPECT_EQ(game.column->risePeriod, 1000) << "the game under way keeps its level";
    // The ends hold, Cancel drops the changes, Defaults with OK restores them.
    run({click(options::volumeUp), click(options::volumeUp), click(options::volumeUp),
         click(options::volumeUp), click(options::volumeUp), click(options::volumeUp),
         click(options::cancel)});
    // From 50, five clicks reach 100 and the sixth has no effect. The dialog shows 100 while
    // theSettings stays at 50, because Cancel discards its working copy.
    EXPECT_EQ(shown(options::volumeValue), "100 %");
    EXPECT_EQ(theSettings.volume, 50);
    run({click(options::defaults), click(options::ok)});
    EXPECT_EQ(theSettings, Settings{});
    // The runs that ended in OK count one save each; the cancelled one between them adds none.
    EXPECT_EQ(saves, 2);
}

}  // namespace
