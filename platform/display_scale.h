// How large the menu bar, the dialogs and their fonts are drawn on this display, and how
// large the window opens: plain logic over what the desktop says, so the tests can ask it.
#pragma once

#include <string>

namespace platform {

// What the desktop says about its pixel density; 0 where it says nothing.
struct ScaleClues {
    int gdkScale = 0;        // GDK_SCALE, the desktop's own choice
    float xftDpi = 0;        // Xft.dpi of the X resources
    float displayDpi = 0;    // SDL's display DPI
    float screenDpi = 0;     // the X screen's pixels over its size in millimetres
};

// 2 on a display of about twice 96 dpi, else 1. The first clue that is given decides.
int displayScale(const ScaleClues& clues);

// Xft.dpi from the text of the X resources, 0 when it is not there.
float xftDpiOf(const std::string& resources);

struct WindowRect {
    int x, y, width, height;
};

// The default window at that scale: its outer size scaled when it still fits the usable area
// where it is placed, else as asked.
WindowRect scaledWindow(const WindowRect& wanted, int scale, int usableWidth, int usableHeight);

}  // namespace platform
