// How far a dialog's layout must stretch for every text to show whole in its box with the
// font in use. Plain arithmetic on measured texts, so the unit tests link it without ImGui.
#pragma once

#include <functional>
#include <vector>

namespace platform {

struct TextBox {
    float width = 0, height = 0;   // pixels, at the font's own base units
    bool oneLine = true;           // a label on one line; otherwise the text wraps in the box
    float textWidth = 0;           // a label's width on one line
    std::function<float(float)> heightAt;   // a wrapped text's height at a wrapping width
};

struct Stretch {
    float x = 1, y = 1;
};

// At least 1 each way: labels set the widths, then the wrapped texts at those widths set the
// heights.
Stretch fitToText(const std::vector<TextBox>& boxes);

}  // namespace platform
