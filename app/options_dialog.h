// Game > Options...: the play keys and pad buttons, the volume, the level a game starts at,
// pause when away, symbols and full screen, in one dialog worked by keyboard, mouse or pad.
// OptionsDialog is what it shows and does, without the platform; showOptionsBox runs it.
#pragma once

#include <string>
#include <vector>

#include "app/key_map.h"
#include "game/settings.h"
#include "platform/platform.h"

class Controller;

// The items by id.
namespace options {
constexpr int keyButton = 3000;       // + the action's place in playActions()
constexpr int padButton = 3100;       // the same
constexpr int volumeDown = 3200, volumeValue = 3201, volumeUp = 3202;
constexpr int levelDown = 3210, levelValue = 3211, levelUp = 3212;
constexpr int pauseWhenAway = 3220, symbols = 3221, fullScreen = 3222;
constexpr int message = 3230;         // the line that says why a key was refused
constexpr int defaults = 3240;
constexpr int ok = 1, cancel = 2;
}  // namespace options

class OptionsDialog {
public:
    enum class Outcome { Open, Ok, Cancel };

    // nameOf is the layout's name of a key's place: platform::keyName in the game.
    OptionsDialog(const Settings& now, std::string (*nameOf)(int scancode));

    static platform::DialogTemplate layout();
    platform::DialogLook look() const;
    Outcome handle(const platform::DialogInput& input);
    // The settings as the dialog has them now.
    const Settings& draft() const { return draft_; }

private:
    enum class Capture { None, Key, Pad };

    void activate(int id);
    void move(int by);
    void sideways(int by);
    void step(int id, int by);
    void takeKey(const platform::DialogInput& input);
    void takePad(int button);
    std::string keyText(const ActionKeys& a) const;
    std::vector<int> focusOrder() const;

    Settings draft_;
    std::string (*nameOf_)(int);
    int focus_;
    Capture capture_ = Capture::None;
    int capturing_ = -1;   // the action's place in playActions()
    std::string message_;
};

// Opens the dialog; OK puts its settings through the Controller (and so into settings.ini),
// Cancel and Escape change nothing.
void showOptionsBox(Controller& controller);
