// A test hook, off unless SPINDREL_VIRTUAL_PAD names a file or FIFO to read: the end-to-end
// tests have no pad to plug into Xvfb, so on request this attaches SDL's virtual controller
// and works its buttons from the lines written there. "attach" and "detach" plug it in and
// out; "attach joystick" plugs in a plain joystick SDL has no mapping for instead (2 axes,
// 10 buttons, a hat). A button or trigger by SDL's name ("a", "start", "dpright",
// "lefttrigger") or a joystick button by number ("button9") taps it, and the name followed by
// " down" or " up" holds it or lets it go; a stick's axis by SDL's name and a value
// ("leftx -32768", "leftx 0") moves it. The presses take SDL's own path from there, so the
// game meets them as a real pad's. Built only with the SPINDREL_TEST_HOOKS option; a
// player's build has the empty calls at the end.
#include "platform/shell.h"

#ifdef SPINDREL_TEST_HOOKS

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform::shell {

namespace {

constexpr std::size_t longestLine = 64;

struct VirtualPad {
    int fd = -1;
    std::string unread;
    SDL_Joystick* joystick = nullptr;
    std::string tapped;   // let go on the next turn of the loop, once SDL has seen the press
};

VirtualPad& vpad() {
    static VirtualPad v;
    return v;
}

void attach(bool plainJoystick) {
    VirtualPad& v = vpad();
    if (v.joystick) return;
    // A virtual controller of this type comes with a mapping: button n is SDL's button n.
    int index = plainJoystick
                    ? SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 10, 1)
                    : SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index >= 0) v.joystick = SDL_JoystickOpen(index);
    if (!v.joystick) std::fprintf(stderr, "Virtual pad not attached: %s\n", SDL_GetError());
}

void detach() {
    VirtualPad& v = vpad();
    if (!v.joystick) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(v.joystick);
    SDL_JoystickClose(v.joystick);
    v.joystick = nullptr;
    v.tapped.clear();
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
}

bool set(const std::string& name, bool down) {
    VirtualPad& v = vpad();
    if (!v.joystick) return false;
    if (name.rfind("button", 0) == 0 && name.size() > 6)
        return SDL_JoystickSetVirtualButton(v.joystick, std::atoi(name.c_str() + 6), down ? 1 : 0) == 0;
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button != SDL_CONTROLLER_BUTTON_INVALID)
        return SDL_JoystickSetVirtualButton(v.joystick, button, down ? 1 : 0) == 0;
    SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        return SDL_JoystickSetVirtualAxis(
                   v.joystick, axis, down ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN) == 0;
    return false;
}

void run(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) return;
    if (line == "attach" || line == "attach joystick" || line == "detach") {
        line == "detach" ? detach() : attach(line != "attach");
        return;
    }
    std::string name = line;
    int how = 0;   // 0 tap, 1 down, -1 up
    std::size_t space = line.find(' ');
    if (space != std::string::npos) {
        name = line.substr(0, space);
        std::string rest = line.substr(space + 1);
        how = rest == "down" ? 1 : rest == "up" ? -1 : 2;
        SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
        if (how == 2 && axis != SDL_CONTROLLER_AXIS_INVALID && vpad().joystick &&
            SDL_JoystickSetVirtualAxis(vpad().joystick, axis,
                                       static_cast<Sint16>(std::atoi(rest.c_str()))) == 0)
            return;
    }
    bool done = how != 2 && set(name, how >= 0);
    if (!done) {
        std::fprintf(stderr, "Virtual pad: cannot do \"%s\"\n", line.c_str());
        return;
    }
    if (how == 0) vpad().tapped = name;
}

}  // namespace

void startVirtualPad() {
    const char* path = SDL_getenv("SPINDREL_VIRTUAL_PAD");
    if (path == nullptr || *path == '\0') return;
    VirtualPad& v = vpad();
    v.fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (v.fd < 0) std::fprintf(stderr, "Virtual pad channel %s: %s\n", path, std::strerror(errno));
}

void stopVirtualPad() {
    VirtualPad& v = vpad();
    detach();
    if (v.fd >= 0) close(v.fd);
    v.fd = -1;
    v.unread.clear();
}

bool virtualPadActive() { return vpad().fd >= 0; }

void pollVirtualPad() {
    VirtualPad& v = vpad();
    if (v.fd < 0) return;
    if (!v.tapped.empty()) {
        set(v.tapped, false);
        v.tapped.clear();
        return;
    }
    if (v.unread.size() < 4096) {
        char buffer[512];
        ssize_t got = read(v.fd, buffer, sizeof buffer);
        if (got > 0) v.unread.append(buffer, static_cast<std::size_t>(got));
    }
    // One tap a turn: a press and its release in the same turn would never reach SDL.
    std::size_t end;
    while (v.tapped.empty() && (end = v.unread.find('\n')) != std::string::npos) {
        std::string line = v.unread.substr(0, end);
        v.unread.erase(0, end + 1);
        if (line.size() <= longestLine) run(line);
    }
    if (v.unread.find('\n') == std::string::npos && v.unread.size() > longestLine) v.unread.clear();
}

}  // namespace platform::shell

#else

namespace platform::shell {

void startVirtualPad() {}
void stopVirtualPad() {}
bool virtualPadActive() { return false; }
void pollVirtualPad() {}

}  // namespace platform::shell

#endif
