// The Help menu's Rules box and About box.
#pragma once

#include <string>

void showRulesBox();
void showAboutBox();

// The file URL of the manual installed next to the game (docs/manual.html).
std::string manualUrl();
