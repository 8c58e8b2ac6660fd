// The settings' text in settings.ini: one `key=value` a line, the keys and values those of
// the table of settings (game/settings.h).
#pragma once

#include <string>
#include <vector>

#include "game/settings.h"

// The file's text, one line per entry in the table's order, then the extra lines kept as they
// came (the well-formed lines of keys this version does not know).
std::string formatSettings(const Settings& settings, const std::vector<std::string>& extra);

// Starts from the defaults; a line that is damaged, or has a value its key cannot take, is
// skipped and the rest still count. The lines of unknown keys go to extra when it is given.
Settings parseSettings(const std::string& text, std::vector<std::string>* extra = nullptr);
