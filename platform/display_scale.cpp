// The display's scale from the desktop's clues, and the default window fitted to it.
#include "platform/display_scale.h"

#include <cstdlib>
#include <sstream>

namespace platform {

namespace {

// Half-way between 96 and 192 dpi would round a 144-dpi screen up; text twice as large
// there is too much, so the line sits at 1.75 times 96.
constexpr float doubleFromDpi = 168.0f;

int scaleOfDpi(float dpi) { return dpi >= doubleFromDpi ? 2 : 1; }

}  // namespace

int displayScale(const ScaleClues& clues) {
    if (clues.gdkScale > 0) return clues.gdkScale >= 2 ? 2 : 1;
    if (clues.xftDpi > 0) return scaleOfDpi(clues.xftDpi);
    if (clues.displayDpi > 0) return scaleOfDpi(clues.displayDpi);
    if (clues.screenDpi > 0) return scaleOfDpi(clues.screenDpi);
    return 1;
}

float xftDpiOf(const std::string& resources) {
    std::istringstream lines(resources);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string name = "Xft.dpi:";
        if (line.compare(0, name.size(), name) != 0) continue;
        float dpi = std::strtof(line.c_str() + name.size(), nullptr);
        return dpi > 0 ? dpi : 0;
    }
    return 0;
}

WindowRect scaledWindow(const WindowRect& wanted, int scale, int usableWidth, int usableHeight) {
    if (scale <= 1) return wanted;
    WindowRect big{wanted.x, wanted.y, wanted.width * scale, wanted.height * scale};
    if (big.x + big.width > usableWidth || big.y + big.height > usableHeight) return wanted;
    return big;
}

}  // namespace platform
