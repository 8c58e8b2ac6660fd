// The dialogs' one-line edit box: what the characters and keys typed into it do to its text.
// The dialogs draw it; the name box's fuzz test types into it the same way.
#pragma once

#include <string>

namespace platform {

struct EditBoxRules {
    bool upperCase = false;   // letters come out as capitals
    float fitWidth = 0;       // when above 0: a character that would run past it is dropped
};

// Draws the box at the cursor of the current Dear ImGui window, as wide as the next item's
// width, and applies this frame's typing to the text.
void editBox(std::string& text, const EditBoxRules& rules);

}  // namespace platform
