// The plain key=value text the settings are stored in.
#include "app/saved_settings.h"

namespace {

// Turns Settings into key=value text and back, with the table of settings driving both directions.
// parseSettings trims each line, splits it at its equals sign and lets findSetting decide whether
// an entry reads the value or the line goes to extra. formatSettings writes those extra lines back
// after the table's own, so unknown keys survive a load and a save.
std::string trimmed(const std::string& text) {
    // The carriage return counts as blank, so files with Windows line ends parse alike.
    const char* blank = " \t\r";
    const std::size_t start = text.find_first_not_of(blank);
    if (start == std::string::npos) return "";
    return text.substr(start, text.find_last_not_of(blank) - start + 1);
}

bool plainKey(const std::string& name) {
    return !name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-.") ==
                                std::string::npos;
}

}  // namespace

std::string formatSettings(const Settings& settings, const std::vector<std::string>& extra) {
    std::string text = "# Spindrel's settings, saved whenever one changes in the game.\n";
    for (const SettingEntry& entry : settingTable())
        text += std::string(entry.key) + "=" + entry.text(settings) + "\n";
    for (const std::string& line : extra) text += line + "\n";
    return text;
}

Settings parseSettings(const std::string& text, std::vector<std::string>* extra) {
    Settings settings;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = trimmed(text.substr(start, end - start));
        // After a last line without a newline this is size + 1, which ends the loop.
        start = end + 1;
        const std::size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || line[0] == ';' || equals == std::string::npos)
            continue;
        // Only the first equals sign splits: "a = b=c" gives the name "a" and the value "b=c".
        const std::string name = trimmed(line.substr(0, equals));
        const std::string value = trimmed(line.substr(equals + 1));
        if (const SettingEntry* entry = findSetting(name)) {
            entry->read(value, settings);
        } else if (extra != nullptr && plainKey(name) &&
                   line.find('\0') == std::string::npos) {
            extra->push_back(name + "=" + value);
        }
    }
    return settings;
}
