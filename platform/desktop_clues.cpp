// What the desktop says, read once before the window opens: the display's scale (GDK_SCALE,
// the X resources' Xft.dpi, SDL's display DPI and the X screen's size in millimetres,
// whichever is given first) and whether a window manager runs to make a window full screen.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/display_scale.h"
#include "platform/shell.h"

namespace platform::shell {

namespace {

int scaleInUse = 1;
bool managerRunning = true;

// A running manager names its check window on the root, as the desktop standards ask.
bool hasWindowManager(Display* display) {
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                       type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
}

}  // namespace

void readDesktop() {
    ScaleClues clues;
    if (const char* gdk = SDL_getenv("GDK_SCALE")) clues.gdkScale = std::atoi(gdk);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && SDL_strcmp(driver, "x11") == 0) {
        if (Display* display = XOpenDisplay(nullptr)) {
            if (const char* resources = XResourceManagerString(display)) clues.xftDpi = xftDpiOf(resources);
            int screen = DefaultScreen(display);
            if (DisplayWidthMM(display, screen) > 0)
                clues.screenDpi = DisplayWidth(display, screen) * 25.4f / DisplayWidthMM(display, screen);
            managerRunning = hasWindowManager(display);
            XCloseDisplay(display);
        }
    }
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) clues.displayDpi = dpi;
    scaleInUse = displayScale(clues);
}

int uiScale() { return scaleInUse; }

bool windowManagerRunning() { return managerRunning; }

}  // namespace platform::shell
