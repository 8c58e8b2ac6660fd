// What the desktop says, read once before the window opens: whether a window manager runs to
// make a window full screen.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/shell.h"

namespace platform::shell {

namespace {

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
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && SDL_strcmp(driver, "x11") == 0) {
        if (Display* display = XOpenDisplay(nullptr)) {
            managerRunning = hasWindowManager(display);
            XCloseDisplay(display);
        }
    }
}

bool windowManagerRunning() { return managerRunning; }

}  // namespace platform::shell
