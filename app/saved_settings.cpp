// The table of kept settings and the plain key=value text they are stored in.
#include "app/saved_settings.h"

#include <cerrno>
#include <cstdlib>

#include "app/controller.h"
#include "game/room.h"
#include "game/settings.h"
#include "render/block_symbols.h"

// Turns settings into key=value text and back, and carries them between SavedSettings and the
// globals the game plays with. formatSettings and parseSettings both work from the rows of
// settingKeys, so a key is written and read under one name. currentSettings and applySettings
// mirror each other: a setting handled in only one of them would not survive from one run to the
// next.
bool playFullScreen = false;

namespace {

// The member is a template argument, so each instance is an ordinary function whose address fits
// SettingKey's plain function pointers.
template <bool SavedSettings::*member>
std::string writeSwitch(const SavedSettings& s) {
    return s.*member ? "on" : "off";
}

template <bool SavedSettings::*member>
bool readSwitch(const std::string& text, SavedSettings& s) {
    // Spelling is matched exactly, so "On" is refused and the member keeps its value. A file that
    // says "yes" is written back as "on".
    if (text == "on" || text == "true" || text == "yes" || text == "1") s.*member = true;
    else if (text == "off" || text == "false" || text == "no" || text == "0") s.*member = false;
    else return false;
    return true;
}

// The keypad's minus stops at the Controller's slowest flip; a bigger number is damage.
constexpr long maxSlowdown = (Controller::slowestFlipSteps - 5) / 2;

std::string writeSlowdown(const SavedSettings& s) { return std::to_string(s.animationSlowdown); }

bool readSlowdown(const std::string& text, SavedSettings& s) {
    // strtol alone would take signs, leading blanks and trailing text; with digits only, n cannot
    // be negative.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise refuse a good number.
    errno = 0;
    const long n = std::strtol(text.c_str(), nullptr, 10);
    if (errno != 0 || n > maxSlowdown) return false;
    s.animationSlowdown = static_cast<int>(n);
    return true;
}

std::string writeWindow(const SavedSettings& s) { return s.fullScreen ? "fullscreen" : "windowed"; }

bool readWindow(const std::string& text, SavedSettings& s) {
    if (text != "fullscreen" && text != "windowed") return false;
    s.fullScreen = text == "fullscreen";
    return true;
}

// The carriage return counts as blank, so files with CRLF line ends read the same. For " a b \r"
// start is 1 and the last kept index 3, giving the three characters "a b".
std::string trimmed(const std::string& text) {
    const char* blank = " \t\r";
    const std::size_t start = text.find_first_not_of(blank);
    if (start == std::string::npos) return "";
    return text.substr(start, text.find_last_not_of(blank) - start + 1);
}

// The pointer stays good for the whole run, since it points into the static table.
const SettingKey* findKey(const std::string& name) {
    for (const SettingKey& key : settingKeys())
        if (name == key.name) return &key;
    return nullptr;
}

bool plainKey(const std::string& name) {
    return !name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-.") ==
                                std::string::npos;
}

}  // namespace

const std::vector<SettingKey>& settingKeys() {
    static const std::vector<SettingKey> keys = {
        {"sound", writeSwitch<&SavedSettings::sound>, readSwitch<&SavedSettings::sound>},
        {"scenery", writeSwitch<&SavedSettings::scenery>, readSwitch<&SavedSettings::scenery>},
        {"animation_slowdown", writeSlowdown, readSlowdown},
        {"window", writeWindow, readWindow},
        {"pause_when_away", writeSwitch<&SavedSettings::pauseWhenAway>,
         readSwitch<&SavedSettings::pauseWhenAway>},
        {"symbols", writeSwitch<&SavedSettings::symbols>, readSwitch<&SavedSettings::symbols>},
    };
    return keys;
}

std::string formatSettings(const SavedSettings& settings, const std::vector<std::string>& extra) {
    std::string text = "# Spindrel's settings, saved whenever one changes in the game.\n";
    for (const SettingKey& key : settingKeys())
        text += std::string(key.name) + "=" + key.write(settings) + "\n";
    for (const std::string& line : extra) text += line + "\n";
    return text;
}

SavedSettings parseSettings(const std::string& text, std::vector<std::string>* extra) {
    SavedSettings settings;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = trimmed(text.substr(start, end - start));
        // On a last line without a newline this steps past the end and stops the loop: for "a=1"
        // end is 3 and start becomes 4.
        start = end + 1;
        // Only the first equals sign splits the line, so "k=a=b" has the value "a=b".
        const std::size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || line[0] == ';' || equals == std::string::npos)
            continue;
        const std::string name = trimmed(line.substr(0, equals));
        const std::string value = trimmed(line.substr(equals + 1));
        if (const SettingKey* key = findKey(name)) {
            // A refused value leaves what was there, the default or an earlier line's; when a key
            // is repeated, the last value accepted wins.
            key->read(value, settings);
        } else if (extra != nullptr && plainKey(name) &&
                   line.find('\0') == std::string::npos) {
            // Rebuilt from the trimmed halves, so "foo = 1" is kept as "foo=1".
            extra->push_back(name + "=" + value);
        }
    }
    return settings;
}

SavedSettings currentSettings() {
    SavedSettings s;
    s.sound = soundOn;
    s.scenery = roomScenery;
    s.animationSlowdown = animationSlowdown();
    s.fullScreen = playFullScreen;
    s.pauseWhenAway = pauseWhenAway;
    s.symbols = blockSymbols;
    return s;
}

void applySettings(const SavedSettings& settings) {
    soundOn = settings.sound;
    roomScenery = settings.scenery;
    setAnimationSlowdown(settings.animationSlowdown);
    playFullScreen = settings.fullScreen;
    pauseWhenAway = settings.pauseWhenAway;
    blockSymbols = settings.symbols;
}
