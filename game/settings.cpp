// The table of settings, the values the game plays with, the animation step counts and the
// sound switch.
#include "game/settings.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/keys.h"
#include "platform/pad_buttons.h"
#include "platform/platform.h"
#include "resources/sound_names.h"

namespace {

// Called only inside the assert in playSound, so a build with NDEBUG leaves it without a caller;
// the attribute keeps that from raising a warning.
[[maybe_unused]] bool isSoundName(const char* name) {
    for (const char* known : sounds::all)
        if (std::strcmp(name, known) == 0) return true;
    return false;
}

// A switch is held as a number from 0 to 1 in steps of 1, so the table's loops treat both kinds
// alike. Passing other words than "on" and "off" also makes read stricter, since it then takes
// just those two.
SettingEntry onOff(const char* key, const char* name, bool Settings::*flag, bool byDefault,
                   const char* offWord = "off", const char* onWord = "on") {
    return {key, name, SettingEntry::Switch, flag, nullptr, 0, 1, 1, byDefault, offWord, onWord};
}

// The flag and both words stay null here, so code using an entry must look at kind before it
// follows either member pointer.
SettingEntry number(const char* key, const char* name, int Settings::*member, int low, int high,
                    int step, int byDefault) {
    return {key, name, SettingEntry::Number, nullptr, member, low, high, step, byDefault,
            nullptr, nullptr};
}

// Decimal digits alone: no sign, no blanks, nothing after them.
bool readDecimal(const std::string& text, long& n) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtol sets errno on overflow but never clears it, so a value left by an earlier call would
    // make a good number look bad.
    errno = 0;
    n = std::strtol(text.c_str(), nullptr, 10);
    return errno == 0;
}

}  // namespace

// Built on the first call, because theSettings is constructed during static initialization and its
// constructor already needs the rows. The table never changes afterwards, so pointers to its rows
// stay valid.
const std::vector<SettingEntry>& settingTable() {
    // The file's lines come in this order.
    static const std::vector<SettingEntry> table = {
        onOff("sound", "Sound", &Settings::sound, true),
        onOff("scenery", "Room scenery", &Settings::scenery, true),
        number("animation_slowdown", "Animation slowdown", &Settings::animationSlowdown, 0,
               slowestAnimation, 1, 0),
        onOff("window", "Full screen", &Settings::fullScreen, false, "windowed", "fullscreen"),
        onOff("pause_when_away", "Pause when away", &Settings::pauseWhenAway, true),
        onOff("symbols", "Symbols", &Settings::symbols, false),
        number("volume", "Volume", &Settings::volume, 0, 100, 10, 100),
        number("start_level", "Start at level", &Settings::startLevel, 1, highestStartLevel, 1, 1),
        number("key_left", "Left", &Settings::keyLeft, 1, scan::Last, 1, scan::Left),
        number("key_right", "Right", &Settings::keyRight, 1, scan::Last, 1, scan::Right),
        number("key_up", "Up", &Settings::keyUp, 1, scan::Last, 1, scan::Up),
        number("key_down", "Down", &Settings::keyDown, 1, scan::Last, 1, scan::Down),
        number("key_flip", "Flip", &Settings::keyFlip, 1, scan::Last, 1, scan::Space),
        number("key_row", "Call a row", &Settings::keyRow, 1, scan::Last, 1, scan::LeftShift),
        number("key_tilt_up", "Tilt towards you", &Settings::keyTiltUp, 1, scan::Last, 1,
               scan::OpenBracket),
        number("key_tilt_down", "Tilt back", &Settings::keyTiltDown, 1, scan::Last, 1,
               scan::CloseBracket),
        number("key_pause", "Pause", &Settings::keyPause, 1, scan::Last, 1, scan::P),
        number("key_slower", "Slower animations", &Settings::keySlower, 1, scan::Last, 1,
               scan::KeypadMinus),
        number("key_faster", "Faster animations", &Settings::keyFaster, 1, scan::Last, 1,
               scan::KeypadPlus),
        number("key_new_game", "End and start a game", &Settings::keyNewGame, 1, scan::Last, 1,
               scan::F2),
        number("pad_left", "Left", &Settings::padLeft, pad::DpadUp, pad::RightTrigger, 1,
               pad::DpadLeft),
        number("pad_right", "Right", &Settings::padRight, pad::DpadUp, pad::RightTrigger, 1,
               pad::DpadRight),
        number("pad_up", "Up", &Settings::padUp, pad::DpadUp, pad::RightTrigger, 1, pad::DpadUp),
        number("pad_down", "Down", &Settings::padDown, pad::DpadUp, pad::RightTrigger, 1,
               pad::DpadDown),
        number("pad_flip", "Flip", &Settings::padFlip, pad::DpadUp, pad::RightTrigger, 1, pad::A),
        number("pad_row", "Call a row", &Settings::padRow, pad::DpadUp, pad::RightTrigger, 1,
               pad::LeftShoulder),
        number("pad_tilt_up", "Tilt towards you", &Settings::padTiltUp, pad::DpadUp,
               pad::RightTrigger, 1, pad::LeftTrigger),
        number("pad_tilt_down", "Tilt back", &Settings::padTiltDown, pad::DpadUp,
               pad::RightTrigger, 1, pad::RightTrigger),
        number("pad_start", "Start and pause", &Settings::padStart, pad::DpadUp,
               pad::RightTrigger, 1, pad::Start),
    };
    return table;
}

// Keys must match exactly, case included; an unknown key gives null.
const SettingEntry* findSetting(const std::string& key) {
    for (const SettingEntry& entry : settingTable())
        if (key == entry.key) return &entry;
    return nullptr;
}

// The members have no initializers of their own, so one without a row in the table would be left
// indeterminate.
Settings::Settings() {
    for (const SettingEntry& entry : settingTable()) entry.set(*this, entry.byDefault);
}

// Compares through the table, so a member without a row would not count as a difference.
bool operator==(const Settings& a, const Settings& b) {
    for (const SettingEntry& entry : settingTable())
        if (entry.value(a) != entry.value(b)) return false;
    return true;
}

int SettingEntry::value(const Settings& s) const {
    return kind == Switch ? (s.*flag ? 1 : 0) : s.*number;
}

void SettingEntry::set(Settings& s, int to) const {
    to = std::clamp(to, low, high);
    // Clamping first keeps to - low from being negative, so the division rounds down to the grid.
    // For volume (0 to 100, step 10), 57 becomes 50 and 130 becomes 100.
    to = low + (to - low) / step * step;
    if (kind == Switch) s.*flag = to != 0;
    else s.*number = to;
}

std::string SettingEntry::text(const Settings& s) const {
    // These are the words read accepts, so a written value reads back the same.
    if (kind == Switch) return s.*flag ? onWord : offWord;
    return std::to_string(s.*number);
}

bool SettingEntry::read(const std::string& text, Settings& s) const {
    if (kind == Switch) {
        // Files written by hand may say it the other common ways.
        const bool plain = std::strcmp(onWord, "on") == 0;
        // The short forms count only for on/off switches: "1" turns sound on but is refused for
        // the window entry, which wants "fullscreen" or "windowed".
        if (text == onWord || (plain && (text == "true" || text == "yes" || text == "1")))
            s.*flag = true;
        else if (text == offWord || (plain && (text == "false" || text == "no" || text == "0")))
            s.*flag = false;
        else
            return false;
        return true;
    }
    long n = 0;
    // Unlike set, this refuses instead of rounding: volume "55" fails because 55 % 10 is 5, while
    // "070" passes as 70. The range is checked as a long, before the cast to int could cut
    // anything off.
    if (!readDecimal(text, n) || n < low || n > high || (n - low) % step != 0) return false;
    s.*number = static_cast<int>(n);
    return true;
}

Settings theSettings;
// Bound to the member itself, so it follows each assignment to theSettings; it must be defined
// after that object.
bool& soundOn = theSettings.sound;

// These four starting values equal what setAnimationSlowdown gives for a slowdown of 0, the
// table's default.
int spinSteps = 5;
int flipSteps = 5;
int shrinkSteps = 10;
int fallRate = 25;

void setAnimationSlowdown(int times) {
    findSetting("animation_slowdown")->set(theSettings, times);
    // Reads back the clamped value, so the counts agree with the stored setting: a request for 200
    // is stored as 148, giving 301 flip steps and a fall rate of 765.
    times = theSettings.animationSlowdown;
    flipSteps = 5 + 2 * times;
    spinSteps = 5 + 2 * times;
    fallRate = 25 + 5 * times;
    shrinkSteps = 10 + 2 * times;
}

void applySettings(const Settings& settings) {
    theSettings = settings;
    // Must follow the copy, which would otherwise overwrite the clamped slowdown with the raw one.
    setAnimationSlowdown(settings.animationSlowdown);
    platform::setSoundVolume(settings.volume);
}

void playSound(const char* resourceName) {
    // A name outside the table is a typo; a release build plays nothing for it.
    assert(isSoundName(resourceName));
    // The name is checked before the switch is looked at, so a debug build catches a typo even
    // with the sound off.
    if (soundOn) platform::playWave(resourceName);
}
