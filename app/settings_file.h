// The player's settings.ini in $XDG_CONFIG_HOME/spindrel: read at start-up, replaced whole
// (through a temporary file, as the high scores are) whenever a setting changes.
#pragma once

#include <string>
#include <vector>

#include "app/saved_settings.h"

class SettingsFile {
public:
    // $XDG_CONFIG_HOME/spindrel (~/.config/spindrel); "" when no home can be found.
    static std::string defaultFolder();

    explicit SettingsFile(std::string folder) : folder(std::move(folder)) {}

    // The stored settings; today's defaults for a missing file and for damaged lines.
    Settings load();
    // What the run starts with: the stored settings with this run's options over them.
    void startRun(const Settings& playing);
    // Stores the settings that changed since the last call, and only those, so an option of
    // this run (--no-sound) is not written unless the player changes that setting too.
    // False when a change could not be saved; the first such failure of a run is told in a
    // message box, as the high scores' is, and the run plays on with its settings.
    bool keepChanges(const Settings& now);

    std::string path() const { return folder + "/settings.ini"; }

private:
    void tellUnsaved(int error);

    std::string folder;
    Settings stored;
    Settings playing;
    std::vector<std::string> extra;   // lines of keys this version does not know, kept
    bool toldUnsaved = false;
};
