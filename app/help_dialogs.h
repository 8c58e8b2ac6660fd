// The Help menu's Rules box and About box.
#pragma once

#include <string>

void showRulesBox();
void showAboutBox();

// The About box's link to the manual: the command a click on it sends.
constexpr int aboutLinkId = 1006;

// The manual installed with the game's data (docs/manual.html), as a path and a file URL.
std::string manualPath();
std::string manualUrl();
