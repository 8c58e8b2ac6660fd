// Game controllers through SDL's game-controller API. Every pad is opened as it appears,
// whether plugged in before the start or during the run, and closed when it goes. A button
// goes where its key would: to the top dialog as Enter or Escape, nowhere while a menu has the
// keyboard, and otherwise to the game, a held D-pad, shoulder or trigger repeating as a key does.
#include "platform/shell.h"

#include <cstdio>
#include <map>

#include "platform/pad_buttons.h"

namespace platform::shell {

namespace {

// A trigger counts as pressed past half-way and as let go below a quarter, so a finger
// resting near one point does not make it chatter.
constexpr Sint16 triggerPressedAt = 16384;
constexpr Sint16 triggerReleasedBelow = 8192;
// The keyboard's repeat (window.cpp), so a held button moves the cursor as a held arrow does.
constexpr Uint64 padRepeatDelayMs = 500;
constexpr Uint64 padRepeatIntervalMs = 33;

struct Pad {
    SDL_GameController* controller = nullptr;
    bool leftTrigger = false;
    bool rightTrigger = false;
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
    default: return 0;
    }
}

// A flip, a pause or a dialog's answer is wanted once a press.
bool repeats(int button) { return button != pad::A && button != pad::B && button != pad::Start; }

void route(int button, bool repeat) {
    if (modalOpen()) {
        if (modalPadButton(button)) {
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
        if (button == pad::B) {
            closeMenus();
            invalidate();
        }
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

void removed(SDL_JoystickID id) {
    auto it = pads().open.find(id);
    if (it == pads().open.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads().open.erase(it);
    if (pads().held.pad == id) pads().held.active = false;
}

void axisMoved(const SDL_ControllerAxisEvent& ev) {
    auto it = pads().open.find(ev.which);
    if (it == pads().open.end()) return;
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
