// The Help menu's Rules box and About box.
#pragma once

#include <string>

void showRulesBox();
void showAboutBox();

// The manual installed with the game's data (docs/manual.html), as a path and a file URL.
std::string manualPath();
std::string manualUrl();
