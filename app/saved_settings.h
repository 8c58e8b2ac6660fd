// The settings kept between runs, and their text form: one `key=value` a line, as in
// settings.ini. To keep another setting, add a member here and a row to settingKeys.
#pragma once

#include <string>
#include <vector>

struct SavedSettings {
    bool sound = true;
    bool scenery = true;
    int animationSlowdown = 0;      // times the animations were slowed from their start pace
    bool fullScreen = false;        // the window mode
};

// One row of the file: how the key's value is written from and read into the settings.
// read leaves the settings alone and returns false when the text is no value of the key.
struct SettingKey {
    const char* name;
    std::string (*write)(const SavedSettings&);
    bool (*read)(const std::string& text, SavedSettings&);
};

const std::vector<SettingKey>& settingKeys();

// The file's text, one line per key in the table's order, then the extra lines kept as they
// came (the well-formed lines of keys this version does not know).
std::string formatSettings(const SavedSettings& settings, const std::vector<std::string>& extra);

// Starts from the defaults; a line that is damaged, or has a value its key cannot take, is
// skipped and the rest still count. The lines of unknown keys go to extra when it is given.
SavedSettings parseSettings(const std::string& text, std::vector<std::string>* extra = nullptr);

// The window mode of this run: set at start from the settings and the command line, handed
// to the window, and kept in step with it by whatever changes the mode.
extern bool playFullScreen;

// The settings the game is playing with now, and the game set to play with them.
SavedSettings currentSettings();
void applySettings(const SavedSettings& settings);
