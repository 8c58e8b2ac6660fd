// Loading and saving settings.ini through the per-user store's safe file calls.
#include "app/settings_file.h"

#include <cerrno>
#include <cstring>

#include "platform/platform.h"
#include "platform/value_store.h"

namespace {

// A settings file is a few lines; anything bigger is not one of ours.
constexpr std::size_t maxFileBytes = 64 * 1024;

}  // namespace

std::string SettingsFile::defaultFolder() {
    const std::string home = store::configHome();
    // An empty home stays empty instead of becoming "/spindrel" at the root; load and keepChanges
    // test for it.
    return home.empty() ? "" : home + "/spindrel";
}

Settings SettingsFile::load() {
    std::vector<unsigned char> data;
    // parseSettings appends, so a second load would otherwise double the kept lines.
    extra.clear();
    if (!folder.empty() && store::readFile(path(), maxFileBytes, data))
        stored = parseSettings(std::string(data.begin(), data.end()), &extra);
    else
        stored = Settings{};
    playing = stored;
    return stored;
}

// Leaves stored alone, so this run's options stay out of the next save.
void SettingsFile::startRun(const Settings& settings) { playing = settings; }

bool SettingsFile::keepChanges(const Settings& now) {
    bool changed = false;
    for (const SettingEntry& entry : settingTable()) {
        // Compared with playing, not stored: if the file has sound on and the run began with it
        // off, changing the volume saves the new volume and leaves sound on in the file.
        if (entry.value(now) == entry.value(playing)) continue;
        entry.set(stored, entry.value(now));
        changed = true;
    }
    // Moved on even if the save below fails; stored keeps the change, so the next save carries it.
    playing = now;
    if (!changed) return true;
    const std::string text = formatSettings(stored, extra);
    if (folder.empty()) {
        // No file call has failed here, so errno would mean nothing and a code is given.
        tellUnsaved(ENOENT);
        return false;
    }
    if (store::makeFolders(folder) &&
        store::replaceFile(folder, "settings.ini", text.data(), text.size()))
        return true;
    tellUnsaved(errno);
    return false;
}

void SettingsFile::tellUnsaved(int error) {
    if (toldUnsaved) return;
    toldUnsaved = true;
    const std::string place = folder.empty() ? "the settings folder (no home folder)" : path();
    platform::messageBox("Settings cannot be saved to " + place + ": " + std::strerror(error) +
                             ".\n\nThis run keeps its settings until the game is closed.",
                         "Spindrel");
}
