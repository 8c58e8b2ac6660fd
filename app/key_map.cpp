// The play actions' keys and buttons: what a press does, what the options may not give an
// action, and the keys a new layout lacks.
#include "app/key_map.h"

#include <cstdio>

#include "platform/keys.h"
#include "platform/pad_buttons.h"

const std::vector<ActionKeys>& playActions() {
    using A = PlayAction;
    using S = Settings;
    static const std::vector<ActionKeys> actions = {
        {A::Left, "Left", &S::keyLeft, vk::Left, &S::padLeft, 0, "Left"},
        {A::Right, "Right", &S::keyRight, vk::Right, &S::padRight, 0, "Right"},
        {A::Up, "Up", &S::keyUp, vk::Up, &S::padUp, 0, "Up"},
        {A::Down, "Down", &S::keyDown, vk::Down, &S::padDown, 0, "Down"},
        {A::Flip, "Flip", &S::keyFlip, vk::Space, &S::padFlip, pad::B, "Space"},
        {A::Row, "Call a row", &S::keyRow, vk::Shift, &S::padRow, pad::RightShoulder,
         "Shift"},
        {A::TiltUp, "Tilt towards you", &S::keyTiltUp, vk::OpenBracket, &S::padTiltUp, 0, "["},
        {A::TiltDown, "Tilt back", &S::keyTiltDown, vk::CloseBracket, &S::padTiltDown, 0,
         "]"},
        {A::Pause, "Pause", &S::keyPause, vk::P, nullptr, 0, "P"},
        {A::Slower, "Slower animations", &S::keySlower, vk::Subtract, nullptr, 0,
         "Keypad -"},
        {A::Faster, "Faster animations", &S::keyFaster, vk::Add, nullptr, 0, "Keypad +"},
        {A::NewGame, "End and start a game", &S::keyNewGame, vk::F2, nullptr, 0, "F2"},
        {A::Start, "Start and pause", nullptr, 0, &S::padStart, 0, ""},
    };
    return actions;
}

const ActionKeys& actionKeys(PlayAction action) {
    for (const ActionKeys& a : playActions())
        if (a.action == action) return a;
    return playActions().front();
}

namespace {

int defaultOf(int Settings::*member) { return Settings{}.*member; }

bool atDefault(const Settings& s, int Settings::*member) {
    return s.*member == defaultOf(member);
}

// The action a key does now, by place or by its default's code; None if none.
PlayAction keyHolder(const Settings& s, int code, int scancode, PlayAction besides) {
    // A place the player chose comes first: on another layout it may send a default's code.
    for (const ActionKeys& a : playActions())
        if (a.key && a.action != besides && !atDefault(s, a.key) && scancode != 0 &&
            s.*a.key == scancode)
            return a.action;
    for (const ActionKeys& a : playActions())
        if (a.key && a.action != besides && atDefault(s, a.key) && code != 0 &&
            code == a.defaultCode)
            return a.action;
    return PlayAction::None;
}

// With twins, the button that does it now; without, only those an action holds as its own:
// a default's twin is a spare that another action may take, or on a pad that uses every
// button nothing could ever move.
PlayAction padHolder(const Settings& s, int button, PlayAction besides, bool twins) {
    for (const ActionKeys& a : playActions())
        if (a.padButton && a.action != besides && !atDefault(s, a.padButton) &&
            s.*a.padButton == button)
            return a.action;
    for (const ActionKeys& a : playActions())
        if (a.padButton && a.action != besides && atDefault(s, a.padButton) &&
            (button == s.*a.padButton || (twins && a.padTwin != 0 && button == a.padTwin)))
            return a.action;
    return PlayAction::None;
}

}  // namespace

PlayAction actionForKey(const Settings& s, int code, int scancode) {
    return keyHolder(s, code, scancode, PlayAction::None);
}

PlayAction actionForPad(const Settings& s, int button) {
    return padHolder(s, button, PlayAction::None, true);
}

std::string padButtonName(int button) {
    switch (button) {
    case pad::DpadUp: return "D-pad up";
    case pad::DpadDown: return "D-pad down";
    case pad::DpadLeft: return "D-pad left";
    case pad::DpadRight: return "D-pad right";
    case pad::A: return "A";
    case pad::B: return "B";
    case pad::LeftShoulder: return "Left shoulder";
    case pad::RightShoulder: return "Right shoulder";
    case pad::Start: return "Start";
    case pad::LeftTrigger: return "Left trigger";
    case pad::RightTrigger: return "Right trigger";
    case pad::Back: return "Back";
    default: return "?";
    }
}

std::string keyRefusal(const Settings& s, PlayAction action, const OfferedKey& key) {
    const std::string name = key.name.empty() ? "That key" : key.name;
    if (key.withAlt || key.scancode == scan::LeftAlt || key.scancode == scan::RightAlt)
        return "Alt and its combinations belong to the window.";
    if (key.scancode == scan::F10) return "F10 opens the menu bar.";
    if (key.scancode == scan::F11 || key.code == vk::F11) return "F11 switches full screen.";
    if (key.name.empty() || key.scancode <= 0 || key.scancode > scan::Last)
        return "That key has no name on this keyboard layout.";
    // R and S keep their letters whatever the layout, as they always have.
    if (key.code == vk::R) return name + " switches the room's scenery.";
    if (key.code == vk::S) return name + " switches the sound.";
    PlayAction holder = keyHolder(s, key.code, key.scancode, action);
    if (holder == PlayAction::None) {
        // A default answers by the code its key sends: the place of that key is taken too.
        for (const ActionKeys& a : playActions())
            if (a.key && a.action != action && atDefault(s, a.key) && key.scancode == s.*a.key)
                holder = a.action;
    }
    if (holder != PlayAction::None)
        return name + " is already the key for " + actionKeys(holder).name + ".";
    return "";
}

std::string padRefusal(const Settings& s, PlayAction action, int button) {
    if (button == pad::Back) return "Back walks the menu bar.";
    const PlayAction holder = padHolder(s, button, action, false);
    if (holder != PlayAction::None)
        return padButtonName(button) + " is already the button for " + actionKeys(holder).name + ".";
    return "";
}

std::vector<std::string> keysOffLayout(Settings& s, std::string (*nameOf)(int scancode)) {
    std::vector<std::string> lines;
    for (const ActionKeys& a : playActions()) {
        if (!a.key || atDefault(s, a.key) || !nameOf(s.*a.key).empty()) continue;
        char line[160];
        std::snprintf(line, sizeof line,
                      "spindrel: the key kept for %s (place %d) is not on this keyboard layout; "
                      "%s does it again",
                      a.name, s.*a.key, a.defaultName);
        lines.push_back(line);
        s.*a.key = defaultOf(a.key);
    }
    return lines;
}

std::vector<std::string> keysInClash(Settings& s, std::string (*nameOf)(int scancode),
                                     int (*codeAt)(int scancode)) {
    std::vector<std::string> lines;
    // Against all the others as they stand, as the options judge a key; a clash sends the
    // first of the two back, after which the second stands alone.
    for (const ActionKeys& a : playActions()) {
        if (a.key && !atDefault(s, a.key)) {
            const int place = s.*a.key;
            const std::string why =
                keyRefusal(s, a.action, {place, codeAt(place), nameOf(place), false});
            if (!why.empty()) {
                lines.push_back(std::string("spindrel: the key kept for ") + a.name +
                                " is refused: " + why + " " + a.defaultName + " does it again");
                s.*a.key = defaultOf(a.key);
            }
        }
        if (a.padButton && !atDefault(s, a.padButton)) {
            const std::string why = padRefusal(s, a.action, s.*a.padButton);
            if (!why.empty()) {
                lines.push_back(std::string("spindrel: the pad button kept for ") + a.name +
                                " is refused: " + why + " " +
                                padButtonName(defaultOf(a.padButton)) + " does it again");
                s.*a.padButton = defaultOf(a.padButton);
            }
        }
    }
    return lines;
}
