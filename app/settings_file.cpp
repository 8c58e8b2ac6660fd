// Loading and saving settings.ini through the per-user store's safe file calls.
#include "app/settings_file.h"

#include "platform/value_store.h"

namespace {

// A settings file is a few lines; anything bigger is not one of ours.
constexpr std::size_t maxFileBytes = 64 * 1024;

}  // namespace

std::string SettingsFile::defaultFolder() {
    const std::string home = store::configHome();
    return home.empty() ? "" : home + "/spindrel";
}

SavedSettings SettingsFile::load() {
    std::vector<unsigned char> data;
    extra.clear();
    if (!folder.empty() && store::readFile(path(), maxFileBytes, data))
        stored = parseSettings(std::string(data.begin(), data.end()), &extra);
    else
        stored = SavedSettings{};
    playing = stored;
    return stored;
}

void SettingsFile::startRun(const SavedSettings& settings) { playing = settings; }

bool SettingsFile::keepChanges(const SavedSettings& now) {
    bool changed = false;
    for (const SettingKey& key : settingKeys()) {
        const std::string value = key.write(now);
        if (value == key.write(playing)) continue;
        key.read(value, stored);
        changed = true;
    }
    playing = now;
    if (!changed) return true;
    const std::string text = formatSettings(stored, extra);
    return store::makeFolders(folder) &&
           store::replaceFile(folder, "settings.ini", text.data(), text.size());
}
