// The dialogs' one-line edit box: what the characters and keys typed into it do to its text.
// The dialogs draw it; the name box's fuzz test types into it the same way.
#pragma once

#include <string>

namespace platform {

struct EditBoxRules {
    bool upperCase = false;   // letters come out as capitals
    float fitWidth = 0;       // when above 0: a character that would run past it is dropped
    std::size_t maxChars = 0; // when above 0: characters typed past that count are dropped
};

// Characters, not bytes, of a UTF-8 text.
std::size_t utf8Length(const std::string& text);

// Draws the box at the cursor of the current Dear ImGui window, as wide as the next item's
// width, and applies this frame's typing to the text.
void editBox(std::string& text, const EditBoxRules& rules);

}  // namespace platform
