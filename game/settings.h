// The player's settings: one struct of values and one table that names each of them (its key
// in settings.ini, its name for the player, its range and its default), in the way of a
// console-variable table. The menu, the Controller, the settings file, the command line and
// the drawing all read the same struct. A new setting is one member and one row.
// Also here: the animation step counts that follow the slowdown, and the sound's one door.
#pragma once

#include <string>
#include <vector>

struct Settings {
    Settings();   // every value at its table default

    bool sound;
    bool scenery;            // the room's scenery; off, a plain backdrop
    int animationSlowdown;   // times the animations were slowed from their start pace
    bool fullScreen;         // the window mode
    bool pauseWhenAway;      // leaving the window pauses a game being played
    bool symbols;            // the colour-blind symbols on the blocks
    int volume;              // of every sound, in per cent of the waves' own level
    int startLevel;          // a game begins at this level; above 1, a practice game

    // The play keys by their place on the keyboard (USB scancodes, platform/keys.h). A key at
    // its default also answers where the layout puts that key's letter or symbol, as the
    // game always has.
    int keyLeft, keyRight, keyUp, keyDown, keyFlip, keyRow, keyTiltUp, keyTiltDown, keyPause,
        keySlower, keyFaster, keyNewGame;
    // The pad's buttons (platform/pad_buttons.h). At its default a button keeps its twin:
    // both face buttons flip, both shoulders call a row.
    int padLeft, padRight, padUp, padDown, padFlip, padRow, padTiltUp, padTiltDown, padStart;
};

bool operator==(const Settings& a, const Settings& b);
inline bool operator!=(const Settings& a, const Settings& b) { return !(a == b); }

// The keypad's minus stops here: a flip of 301 ticks, about ten seconds.
constexpr int slowestAnimation = 148;

// The levels a game may start at: one more than the rise table's rows would not be faster.
constexpr int highestStartLevel = 20;

// One row of the table. A switch is written as its two words; a number as decimal, kept in
// [low, high] on a grid of step counted from low.
struct SettingEntry {
    enum Kind { Switch, Number };

    const char* key;    // in settings.ini
    const char* name;   // as the player reads it
    Kind kind;
    bool Settings::*flag;    // a switch's member
    int Settings::*number;   // a number's member
    int low, high, step;     // a switch is 0..1
    int byDefault;
    const char* offWord;     // a switch's words in the file
    const char* onWord;

    int value(const Settings& s) const;
    // Clamped into the range and onto the step.
    void set(Settings& s, int to) const;
    std::string text(const Settings& s) const;
    // Leaves the settings alone and returns false for text that is no value of this entry,
    // out of its range or off its step.
    bool read(const std::string& text, Settings& s) const;
};

const std::vector<SettingEntry>& settingTable();
const SettingEntry* findSetting(const std::string& key);

// What the game plays with now; the Controller changes it, and the file keeps it.
extern Settings theSettings;
extern bool& soundOn;   // theSettings.sound by the name the rules read it by

// Puts the game on these settings, the animation step counts with them.
void applySettings(const Settings& settings);

extern int spinSteps;     // 5: frames of a spin or tilt
extern int flipSteps;     // 5: frames of a flip
extern int shrinkSteps;   // 10: frames of an explosion
extern int fallRate;      // 25: fall frames per second of free fall

// The slowdown, clamped to its range, with the four step counts at its pace.
void setAnimationSlowdown(int times);

// Every sound effect of the game goes through here: plays the wave if soundOn is set.
void playSound(const char* resourceName);
