// The play actions and the keys and pad buttons that do them: the player's own (kept in the
// settings by place, a scancode) or, at an action's default, the key the game always had,
// answered by its code so that it follows the layout as it always did.
#pragma once

#include <string>
#include <vector>

#include "game/settings.h"

enum class PlayAction {
    None, Left, Right, Up, Down, Flip, Row, TiltUp, TiltDown, Pause, Slower, Faster, NewGame,
    Start,   // the pad's one button to start, pause and resume
};

struct ActionKeys {
    PlayAction action;
    const char* name;            // as the player reads it
    int Settings::*key;          // its place on the keyboard; null: the pad alone
    int defaultCode;             // the virtual-key code its default sends (keys.h)
    int Settings::*padButton;    // null: the keyboard alone
    int padTwin;                 // the other button that does it too at the default; 0: none
    const char* defaultName;     // its default key as the player knows it
};

// In the order the options show them.
const std::vector<ActionKeys>& playActions();
const ActionKeys& actionKeys(PlayAction action);

// What a key press does in play: a place the player chose, else a default by its code.
PlayAction actionForKey(const Settings& s, int code, int scancode);
PlayAction actionForPad(const Settings& s, int button);

// The name of a pad button as the options show it.
std::string padButtonName(int button);

// A key offered for an action, as the options capture it: its place, the code it sends on
// this layout, its name there and whether Alt was held.
struct OfferedKey {
    int scancode;
    int code;
    std::string name;
    bool withAlt;
};

// Why the key cannot do that action, in a line for the player; empty when it can.
std::string keyRefusal(const Settings& s, PlayAction action, const OfferedKey& key);
std::string padRefusal(const Settings& s, PlayAction action, int button);

// The keys the layout has no key for go back to their defaults; one line for each, for
// stderr. nameOf is platform::keyName in the game.
std::vector<std::string> keysOffLayout(Settings& s, std::string (*nameOf)(int scancode));
// Keys and buttons a file written by hand gives to two actions, or that the options would
// refuse, go back to their defaults (of two that clash, the first in the options' order);
// one line each. codeAt is
// platform::keyCodeAt in the game.
std::vector<std::string> keysInClash(Settings& s, std::string (*nameOf)(int scancode),
                                     int (*codeAt)(int scancode));
