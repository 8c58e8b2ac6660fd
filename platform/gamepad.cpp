// Game controllers through SDL's game-controller API. Every pad is opened as it appears,
// whether plugged in before the start or during the run, and closed when it goes; a joystick
// SDL has no mapping for is given a generic one. A button goes where its key would: to the
// top dialog as Enter or Escape, to the menu bar while it has the keyboard (Back gives it the
// keyboard, the D-pad walks it, A chooses, B closes), and otherwise to the game, a held D-pad,
// stick, shoulder or trigger repeating as a key does.
#include "platform/shell.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "platform/pad_buttons.h"

namespace platform::shell {

namespace {

// A trigger counts as pressed past half-way and as let go below a quarter, so a finger
// resting near one point does not make it chatter.
constexpr Sint16 triggerPressedAt = 16384;
constexpr Sint16 triggerReleasedBelow = 8192;
// The left stick's dead zone, with the same margin between pressing and letting go.
constexpr int stickPressedAt = 16384;
constexpr int stickReleasedBelow = 8192;
// The keyboard's repeat (window.cpp), so a held button moves the cursor as a held arrow does.
constexpr Uint64 padRepeatDelayMs = 500;
constexpr Uint64 padRepeatIntervalMs = 33;

struct Pad {
    SDL_GameController* controller = nullptr;
    bool leftTrigger = false;
    bool rightTrigger = false;
    int stickX = 0;   // -1, 0 or 1: which D-pad press the left stick stands for
    int stickY = 0;
};

struct Held {
    bool active = false;
    SDL_JoystickID pad = -1;
    int button = 0;
    Uint64 due = 0;
};

struct Pads {
    bool started = false;
    std::map<SDL_JoystickID, Pad> open;
    Held held;
    std::set<std::string> reported;   // joysticks told about on stderr, by GUID
};

Pads& pads() {
    static Pads p;
    return p;
}

int padButton(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return pad::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return pad::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return pad::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return pad::DpadRight;
    case SDL_CONTROLLER_BUTTON_A: return pad::A;
    case SDL_CONTROLLER_BUTTON_B: return pad::B;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return pad::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return pad::RightShoulder;
    case SDL_CONTROLLER_BUTTON_START: return pad::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return pad::Back;
    default: return 0;
    }
}

// A flip, a pause or a dialog's answer is wanted once a press.
bool repeats(int button) {
    return button != pad::A && button != pad::B && button != pad::Start && button != pad::Back;
}

// The menu bar's keys for a pad's buttons while it has the keyboard.
SDL_Keycode menuKeyFor(int button) {
    switch (button) {
    case pad::DpadUp: return SDLK_UP;
    case pad::DpadDown: return SDLK_DOWN;
    case pad::DpadLeft: return SDLK_LEFT;
    case pad::DpadRight: return SDLK_RIGHT;
    case pad::A: return SDLK_RETURN;
    default: return SDLK_UNKNOWN;
    }
}

void route(int button, bool repeat) {
    if (modalOpen()) {
        if (modalPadButton(button, repeat)) {
            invalidate();
            return;
        }
        SDL_Keysym key{};
        if (button == pad::A || button == pad::Start) {
            key.scancode = SDL_SCANCODE_RETURN;
            key.sym = SDLK_RETURN;
        } else if (button == pad::B) {
            key.scancode = SDL_SCANCODE_ESCAPE;
            key.sym = SDLK_ESCAPE;
        } else {
            return;
        }
        modalKeyDown(key);
        invalidate();
        return;
    }
    if (menuHasKeyboard()) {
        if (button == pad::B || button == pad::Back) {
            closeMenus();
        } else if (SDL_Keycode sym = menuKeyFor(button)) {
            SDL_Keysym key{};
            key.sym = sym;
            key.scancode = SDL_GetScancodeFromKey(sym);
            menuKeyDown(key);
        }
        invalidate();
        return;
    }
    if (button == pad::Back) {
        menuToggleBar();
        invalidate();
        return;
    }
    const auto& handler = repeat ? handlers().onPadRepeat : handlers().onPadButton;
    if (handler) handler(button);
}

// As on the keyboard, a new press ends the repeat of the one held before.
void press(SDL_JoystickID which, int button) {
    Held& held = pads().held;
    if (repeats(button)) held = {true, which, button, SDL_GetTicks64() + padRepeatDelayMs};
    else held.active = false;
    route(button, false);
}

void release(SDL_JoystickID which, int button) {
    Held& held = pads().held;
    if (held.active && held.pad == which && held.button == button) held.active = false;
}

void added(int deviceIndex) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || pads().open.count(id)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        std::fprintf(stderr, "Game controller not opened: %s\n", SDL_GetError());
        return;
    }
    pads().open[id].controller = controller;
}

// A joystick SDL knows no controller mapping for: the layout most generic pads share (face
// buttons first, then shoulders, triggers, Back and Start; the first stick and hat), said
// once on stderr, since its buttons may well sit elsewhere.
void joystickAdded(int deviceIndex) {
    if (SDL_IsGameController(deviceIndex)) return;
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
    // Mappings are written without the name's checksum, which SDL keeps in bytes 2 and 3.
    for (int i = 4; i < 8; ++i) guid[i] = '0';
    std::string name = SDL_JoystickNameForIndex(deviceIndex) ? SDL_JoystickNameForIndex(deviceIndex) : "";
    for (char& c : name)
        if (c == ',') c = ' ';
    if (name.empty()) name = "Joystick";
    std::string mapping = std::string(guid) + "," + name +
                          ",a:b0,b:b1,x:b2,y:b3,leftshoulder:b4,rightshoulder:b5,lefttrigger:b6,"
                          "righttrigger:b7,back:b8,start:b9,leftx:a0,lefty:a1,dpup:h0.1,"
                          "dpright:h0.2,dpdown:h0.4,dpleft:h0.8";
    bool mapped = SDL_GameControllerAddMapping(mapping.c_str()) >= 0 && SDL_IsGameController(deviceIndex);
    if (pads().reported.insert(guid).second) {
        if (mapped)
            std::fprintf(stderr,
                         "Joystick \"%s\" has no known layout: buttons 1 to 10 play as A, B, X, Y, "
                         "the shoulders, the triggers, Back and Start, its first stick and hat move "
                         "the cursor (SDL_GAMECONTROLLERCONFIG can map it otherwise)\n",
                         name.c_str());
        else
            std::fprintf(stderr, "Joystick \"%s\" is not used: %s\n", name.c_str(), SDL_GetError());
    }
    if (mapped) added(deviceIndex);
}

void removed(SDL_JoystickID id) {
    auto it = pads().open.find(id);
    if (it == pads().open.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads().open.erase(it);
    if (pads().held.pad == id) pads().held.active = false;
}

// One axis of the left stick: *at is -1, 0 or 1, the press it stands for now.
void stickMoved(SDL_JoystickID which, int* at, int value, int towardsMinus, int towardsPlus) {
    int now = *at;
    int size = value < 0 ? -value : value;
    if (size >= stickPressedAt) now = value < 0 ? -1 : 1;
    else if (size < stickReleasedBelow) now = 0;
    else if ((value < 0) != (*at < 0)) now = 0;   // swung through the dead zone between events
    if (now == *at) return;
    if (*at != 0) release(which, *at < 0 ? towardsMinus : towardsPlus);
    *at = now;
    if (now != 0) press(which, now < 0 ? towardsMinus : towardsPlus);
}

void axisMoved(const SDL_ControllerAxisEvent& ev) {
    auto it = pads().open.find(ev.which);
    if (it == pads().open.end()) return;
    if (ev.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        stickMoved(ev.which, &it->second.stickX, ev.value, pad::DpadLeft, pad::DpadRight);
        return;
    }
    if (ev.axis == SDL_CONTROLLER_AXIS_LEFTY) {   // SDL's y grows downwards
        stickMoved(ev.which, &it->second.stickY, ev.value, pad::DpadUp, pad::DpadDown);
        return;
    }
    bool* down = nullptr;
    int button = 0;
    if (ev.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
        down = &it->second.leftTrigger;
        button = pad::LeftTrigger;
    } else if (ev.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        down = &it->second.rightTrigger;
        button = pad::RightTrigger;
    } else {
        return;
    }
    if (!*down && ev.value >= triggerPressedAt) {
        *down = true;
        press(ev.which, button);
    } else if (*down && ev.value < triggerReleasedBelow) {
        *down = false;
        release(ev.which, button);
    }
}

}  // namespace

void startGamepads() {
    Pads& p = pads();
    if (p.started) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "No game controllers: %s\n", SDL_GetError());
        return;
    }
    p.started = true;
    startVirtualPad();
}

void stopGamepads() {
    Pads& p = pads();
    if (!p.started) return;
    for (auto& entry : p.open) SDL_GameControllerClose(entry.second.controller);
    p.open.clear();
    p.held.active = false;
    stopVirtualPad();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    p.started = false;
}

bool gamepadEvent(const SDL_Event& ev) {
    switch (ev.type) {
    // Sent for the pads present at the start too.
    case SDL_CONTROLLERDEVICEADDED: added(ev.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: removed(ev.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
        if (int button = padButton(ev.cbutton.button)) press(ev.cbutton.which, button);
        return true;
    case SDL_CONTROLLERBUTTONUP:
        if (int button = padButton(ev.cbutton.button)) release(ev.cbutton.which, button);
        return true;
    case SDL_CONTROLLERAXISMOTION: axisMoved(ev.caxis); return true;
    case SDL_JOYDEVICEADDED: joystickAdded(ev.jdevice.which); return true;
    default: return false;
    }
}

int msUntilPadDue(Uint64 now) {
    int wait = -1;
    const Held& held = pads().held;
    if (held.active) wait = held.due > now ? static_cast<int>(held.due - now) : 0;
    // The test channel has no event to wake the loop; a short nap keeps it read.
    constexpr int channelPollMs = 20;
    if (virtualPadActive() && (wait < 0 || wait > channelPollMs)) wait = channelPollMs;
    return wait;
}

void padTick(Uint64 now) {
    pollVirtualPad();
    Held& held = pads().held;
    if (!held.active || now < held.due) return;
    held.due = now + padRepeatIntervalMs;
    route(held.button, true);
}

void releaseHeldPad() { pads().held.active = false; }

}  // namespace platform::shell
