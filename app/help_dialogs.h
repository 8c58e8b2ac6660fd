// The Help menu's Rules box and About box.
#pragma once

#include <string>

void showRulesBox();
void showAboutBox();

// The About box's link to the manual: the command a click on it sends.
constexpr int aboutLinkId = 1006;

// The file URL of the manual installed next to the game (docs/manual.html).
std::string manualUrl();
