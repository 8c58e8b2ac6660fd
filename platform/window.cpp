// The one window with its OpenGL context and the event loop that drives everything on the
// main thread. The loop sleeps until the next event or timer deadline, delivers timers,
// paints when asked (the game's 3D frame under the menu bar, then ImGui's menu and dialogs,
// then the swap) and only after the frame hands over the commands chosen in it.
#include "platform/shell.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <set>
#include <vector>

#include "platform/gl_attributes.h"
#include "platform/imgui_backends.h"
#include "imgui_internal.h"
#include "platform/display_scale.h"
#include "platform/kept_frame.h"
#include "platform/keys.h"

namespace platform {

namespace {

struct Queued {
    int serial;   // 0: a menu command; otherwise the modal it is for
    int command;
};

struct Shell {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    WindowHandlers handlers;
    bool open = false;
    bool dirty = true;
    Uint64 wakeBy = 0;               // the end of a keepRunning wait: the loop wakes for it
    bool minimised = false;
    bool altAlone = false;          // Alt is down and nothing else was pressed since
    bool bordersFitted = false;
    int outerWidth = 0, outerHeight = 0;
    SDL_Rect windowed{0, 0, 0, 0};   // where the window was before it went full screen
    bool coversScreen = false;       // full screen made by hand, with no window manager
    int viewWidth = -1, viewHeight = -1;
    std::deque<Queued> queue;
    // While a dialog is up all of its keys, releases included, and its text wait here and
    // reach ImGui in order, at most one key press and one change of each key a frame: ImGui
    // before 1.87 reads keys as held states once a frame, so a key pressed twice between two
    // frames, or let go and pressed again, would count once or not at all. Enter and Escape
    // take their turn too, after the letters typed before them, and what comes after them
    // waits until the dialog has had their answer.
    std::deque<SDL_Event> modalInput;
    // Events handed to ImGui since its last frame began, which that frame has yet to apply.
    int fedSinceFrame = 0;
    // X11 does not repeat Shift while it is held, Windows does, and the game's key map counts
    // on it; such a key is repeated here unless the system turns out to repeat it itself.
    SDL_Event heldModifier{};
    bool modifierHeld = false;
    Uint64 modifierDue = 0;
    std::set<SDL_Scancode> systemRepeats;
    // What the back buffer holds after a swap, and whether the game may build on it.
    KeptFrameProbe probe;
    bool firstShown = false;
    int keptWidth = -1, keptHeight = -1;   // the size of the last frame painted
    bool overlayShown = false;             // ImGui drew below the menu bar in it
    bool frameKept = false;
    bool uncovered = true;                 // the window may show less than the last frame
    std::vector<std::uint8_t> barShown;    // what ImGui drew last, the bar alone
    bool servicesStarted = false;   // sound and game controllers, after the first frame
    std::string failure;            // why the window could not be made
    // While keepRunning waits, the player's keys, pad and menu commands wait here, as they
    // would behind a modal dialog, and are handled in order once it is over.
    int holding = 0;
    std::deque<SDL_Event> heldInput;
};

// Where a key-down comes from, and so where the text it typed waits.
enum class KeySource { System, Held, Repeat };

constexpr Uint64 repeatDelayMs = 500;
constexpr Uint64 repeatIntervalMs = 33;

bool isRepeatedModifier(SDL_Keycode sym) {
    return sym == SDLK_LSHIFT || sym == SDLK_RSHIFT || sym == SDLK_LCTRL || sym == SDLK_RCTRL;
}

Shell& sh() {
    static Shell s;
    return s;
}

void reportSize(bool force) {
    Shell& s = sh();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s.window, &w, &h);
    int viewH = std::max(0, h - shell::menuBarHeight());
    if (!force && w == s.viewWidth && viewH == s.viewHeight) return;
    s.viewWidth = w;
    s.viewHeight = viewH;
    shell::placeModals();
    if (s.handlers.onSize) s.handlers.onSize(w, viewH);
    s.dirty = true;
}

// The size asked for is the outer one: once the window manager has framed the window, the
// inside shrinks by the frame.
void fitToBorders() {
    Shell& s = sh();
    if (s.bordersFitted) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(s.window, &top, &left, &bottom, &right) != 0) return;
    if (top + left + bottom + right == 0) return;
    s.bordersFitted = true;
    SDL_SetWindowSize(s.window, std::max(1, s.outerWidth - left - right),
                      std::max(1, s.outerHeight - top - bottom));
}

// A modal dialog takes the close away from the main window, as its disabled frame would;
// kept for later it would end the game once the player has moved on.
void requestClose() {
    if (!shell::modalOpen()) destroyWindow();
}

void feedImGui(const SDL_Event& ev) {
    ImGui_ImplSDL2_ProcessEvent(&ev);
    ++sh().fedSinceFrame;
    sh().dirty = true;
}

// F11 and Alt+Enter: full screen, any time, a dialog up or not.
bool isFullScreenKey(const SDL_Keysym& key) {
    if (key.sym == SDLK_F11) return !(key.mod & (KMOD_ALT | KMOD_CTRL));
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT);
}

void routeKeyDown(const SDL_Event& ev, KeySource from);

// The tilt key a key-down typed: SDL sends the text a key types right after its key-down, on
// X11 and Wayland alike. The text is used up; any other is left for whoever takes it.
int takeTypedTilt(KeySource from) {
    Shell& s = sh();
    if (from == KeySource::Repeat) return 0;
    if (from == KeySource::Held) {
        if (s.heldInput.empty() || s.heldInput.front().type != SDL_TEXTINPUT) return 0;
        const int vk = shell::tiltKeyOfText(s.heldInput.front().text.text);
        if (vk) s.heldInput.pop_front();
        return vk;
    }
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 ||
        next.type != SDL_TEXTINPUT)
        return 0;
    const int vk = shell::tiltKeyOfText(next.text.text);
    if (vk) SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    return vk;
}

void keyDown(const SDL_Event& ev, KeySource from) {
    Shell& s = sh();
    const SDL_Keysym& key = ev.key.keysym;
    // As with the desktop's own repeat, only the key pressed last repeats.
    if (!ev.key.repeat && s.modifierHeld && key.scancode != s.heldModifier.key.keysym.scancode)
        s.modifierHeld = false;
    if (isRepeatedModifier(key.sym)) {
        if (ev.key.repeat) {
            if (!s.systemRepeats.count(key.scancode)) {
                s.systemRepeats.insert(key.scancode);
                s.modifierHeld = false;
            }
        } else if (!s.systemRepeats.count(key.scancode)) {
            s.heldModifier = ev;
            s.heldModifier.key.repeat = 1;
            s.modifierHeld = true;
            s.modifierDue = SDL_GetTicks64() + repeatDelayMs;
        }
    }
    routeKeyDown(ev, from);
}

void routeKeyDown(const SDL_Event& ev, KeySource from) {
    Shell& s = sh();
    const SDL_Keysym& key = ev.key.keysym;
    bool isAlt = key.sym == SDLK_LALT || key.sym == SDLK_RALT;
    if (isAlt) {
        if (!ev.key.repeat) s.altAlone = true;
        if (shell::modalOpen()) {
            s.modalInput.push_back(ev);
            s.dirty = true;
        }
        return;
    }
    s.altAlone = false;
    // Full screen goes back and forth once a press, however long the key is held.
    if (ev.key.repeat && key.sym == SDLK_F11) return;
    bool repeatOfEnterOrEscape =
        ev.key.repeat && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER || key.sym == SDLK_ESCAPE);
    if (shell::modalOpen()) {
        // The dialog is placed again for the new size; it is no key of the dialog's.
        if (isFullScreenKey(key)) {
            if (!ev.key.repeat && s.handlers.onKeyDown) s.handlers.onKeyDown(vk::F11, 0);
            return;
        }
        if (!repeatOfEnterOrEscape) s.modalInput.push_back(ev);
        s.dirty = true;
        return;
    }
    if (shell::menuHasKeyboard()) {
        if (key.sym == SDLK_F4 && (key.mod & KMOD_ALT)) {
            shell::closeMenus();
            requestClose();
        } else {
            shell::menuKeyDown(key);
        }
        s.dirty = true;
        return;
    }
    // [ and ] typed with AltGr are still the tilt keys.
    if (const int typedTilt = takeTypedTilt(from)) {
        // Typed with a combination, not at one place of its own.
        if (s.handlers.onKeyDown) s.handlers.onKeyDown(typedTilt, 0);
        return;
    }
    // Alt combinations are the window's own keys, never the game's.
    if (key.mod & KMOD_ALT) {
        if (key.sym == SDLK_F4) requestClose();
        // Alt+Enter is the other full-screen key, and reaches the game as F11 does.
        else if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) {
            if (!ev.key.repeat && s.handlers.onKeyDown) s.handlers.onKeyDown(vk::F11, 0);
        }
        else if (shell::menuMnemonicKey(key)) s.dirty = true;
        return;
    }
    if (key.sym == SDLK_F10 && !(key.mod & (KMOD_SHIFT | KMOD_CTRL))) {
        shell::menuToggleBar();
        s.dirty = true;
        return;
    }
    // A key without a code of its own may still be one the player chose for an action.
    int vk = shell::virtualKey(key);
    if (!vk && key.scancode == SDL_SCANCODE_UNKNOWN) return;
    const auto& handler = ev.key.repeat ? s.handlers.onKeyRepeat : s.handlers.onKeyDown;
    if (handler) handler(vk, key.scancode);
}

void keyUp(const SDL_Event& ev) {
    Shell& s = sh();
    const SDL_Keysym& key = ev.key.keysym;
    if (s.modifierHeld && s.heldModifier.key.keysym.scancode == key.scancode) s.modifierHeld = false;
    if ((key.sym == SDLK_LALT || key.sym == SDLK_RALT) && s.altAlone && !shell::modalOpen()) {
        shell::menuToggleBar();
        s.dirty = true;
    }
    if (key.sym == SDLK_LALT || key.sym == SDLK_RALT) s.altAlone = false;
    // A release reaches ImGui after the press before it and before the press after it.
    if (shell::modalOpen() || !s.modalInput.empty()) {
        s.modalInput.push_back(ev);
        s.dirty = true;
    } else {
        ImGui_ImplSDL2_ProcessEvent(&ev);
    }
}

void windowEvent(const SDL_Event& ev) {
    Shell& s = sh();
    switch (ev.window.event) {
    case SDL_WINDOWEVENT_CLOSE: requestClose(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: reportSize(false); break;
    case SDL_WINDOWEVENT_MINIMIZED:
        s.minimised = true;
        s.viewWidth = s.viewHeight = 0;
        s.keptWidth = s.keptHeight = -1;
        if (s.handlers.onSize) s.handlers.onSize(0, 0);
        if (s.handlers.onAway) s.handlers.onAway();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
        s.uncovered = true;
        fitToBorders();
        if (s.minimised) {
            s.minimised = false;
            reportSize(true);
        }
        s.dirty = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        shell::closeMenus();
        s.altAlone = false;
        s.modifierHeld = false;
        shell::releaseHeldPad();
        s.dirty = true;
        if (s.handlers.onAway) s.handlers.onAway();
        break;
    default: break;
    }
    ImGui_ImplSDL2_ProcessEvent(&ev);
}

bool isPlayerInput(Uint32 type) {
    switch (type) {
    case SDL_KEYDOWN: case SDL_KEYUP: case SDL_TEXTINPUT:
    case SDL_CONTROLLERBUTTONDOWN: case SDL_CONTROLLERBUTTONUP: case SDL_CONTROLLERAXISMOTION:
        return true;
    default: return false;
    }
}

void handleEvent(const SDL_Event& ev, KeySource from = KeySource::System) {
    Shell& s = sh();
    if (s.holding > 0 && isPlayerInput(ev.type)) {
        s.heldInput.push_back(ev);
        return;
    }
    switch (ev.type) {
    // A signal or the session ending: no dialog holds that up.
    case SDL_QUIT: destroyWindow(); break;
    case SDL_WINDOWEVENT: windowEvent(ev); break;
    case SDL_KEYDOWN: keyDown(ev, from); break;
    case SDL_KEYUP: keyUp(ev); break;
    case SDL_TEXTINPUT:
        if (shell::modalOpen()) {
            s.modalInput.push_back(ev);
            s.dirty = true;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        s.altAlone = false;
        if (!shell::modalOpen() && ev.button.y >= shell::menuBarHeight()) shell::menuPressedBelowBar();
        feedImGui(ev);
        break;
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: feedImGui(ev); break;
    default:
        if (!shell::gamepadEvent(ev)) ImGui_ImplSDL2_ProcessEvent(&ev);
        break;
    }
}

// Whether ImGui's frame draws anything below the menu bar: an open menu, a dialog. Clip
// rectangles say nothing here (the bar's own spans the window), so the vertices are asked.
bool drawsBelowBar(const ImDrawData* data) {
    const float bar = static_cast<float>(shell::menuBarHeight()) + 0.5f;
    for (int i = 0; data && i < data->CmdListsCount; ++i)
        for (const ImDrawVert& v : data->CmdLists[i]->VtxBuffer)
            if (v.pos.y > bar) return true;
    return false;
}

// Everything a frame of ImGui's draws with, byte for byte: the same bytes, the same pixels.
std::vector<std::uint8_t> drawDataBytes(const ImDrawData* data) {
    std::vector<std::uint8_t> bytes;
    auto add = [&bytes](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    };
    add(&data->DisplayPos, sizeof data->DisplayPos);
    add(&data->DisplaySize, sizeof data->DisplaySize);
    for (int i = 0; i < data->CmdListsCount; ++i) {
        const ImDrawList* list = data->CmdLists[i];
        add(list->VtxBuffer.Data, list->VtxBuffer.size_in_bytes());
        add(list->IdxBuffer.Data, list->IdxBuffer.size_in_bytes());
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            add(&cmd.ClipRect, sizeof cmd.ClipRect);
            add(&cmd.TextureId, sizeof cmd.TextureId);
            add(&cmd.VtxOffset, sizeof cmd.VtxOffset);
            add(&cmd.IdxOffset, sizeof cmd.IdxOffset);
            add(&cmd.ElemCount, sizeof cmd.ElemCount);   // no draw callbacks are used
        }
    }
    return bytes;
}

// A few rows across the whole buffer being drawn, colour and depth: a frame drawn in part
// builds on both.
std::vector<std::uint8_t> probeRows(int w, int h) {
    const std::size_t row = static_cast<std::size_t>(w) * (4 + 2);
    std::vector<std::uint8_t> rows(row * 4);
    for (int k = 0; k < 4; ++k) {
        std::uint8_t* at = rows.data() + row * k;
        glReadPixels(0, h * (k + 1) / 5, w, 1, GL_RGBA, GL_UNSIGNED_BYTE, at);
        glReadPixels(0, h * (k + 1) / 5, w, 1, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, at + w * 4);
    }
    return rows;
}

bool modalAnswerWaiting() {
    for (const Queued& q : sh().queue)
        if (q.serial != 0) return true;
    return false;
}

// The dialog's waiting input for the coming frame: up to its second key press, the release
// of a key pressed in it, or a press of a key released in it; the rest waits for the frames
// after. No press or text goes while the top dialog's edit box has yet to take the keyboard
// (ImGui drops text no box takes) or while an answer of a dialog is still to be delivered;
// the releases before them do, so that no key stays held in ImGui's eyes and repeats.
void feedModalInput() {
    Shell& s = sh();
    bool pressed = false;
    std::set<SDL_Scancode> downInFrame, upInFrame;
    const bool held =
        shell::modalOpen() && (!shell::modalTakesTyping() || modalAnswerWaiting());
    while (!s.modalInput.empty()) {
        const SDL_Event ev = s.modalInput.front();
        if (held && ev.type != SDL_KEYUP) break;
        const SDL_Scancode scan = ev.key.keysym.scancode;
        // A press shows as a key held at a frame that was not held at the one before.
        if (ev.type == SDL_KEYDOWN && (pressed || upInFrame.count(scan))) break;
        if (ev.type == SDL_KEYUP && downInFrame.count(scan)) break;
        if (ev.type == SDL_KEYUP) upInFrame.insert(scan);
        s.modalInput.pop_front();
        if (ev.type == SDL_KEYDOWN) {
            pressed = true;
            if (!shell::modalOpen()) continue;   // typed ahead into a dialog that has gone
            // Delivered after this frame, so the keys after it wait for the frame after.
            if (shell::modalKeyDown(ev.key.keysym, ev.key.repeat != 0)) break;
            downInFrame.insert(scan);
        } else if (ev.type == SDL_TEXTINPUT && !shell::modalOpen()) {
            continue;
        }
        ImGui_ImplSDL2_ProcessEvent(&ev);
        ++s.fedSinceFrame;
    }
    if (!s.modalInput.empty()) s.dirty = true;
}

// Microseconds on the performance counter, for the paint trace.
Uint64 nowUs() {
    const Uint64 c = SDL_GetPerformanceCounter(), f = SDL_GetPerformanceFrequency();
    return c / f * 1000000 + c % f * 1000000 / f;
}

// Input handed to ImGui that no frame has applied yet: what came since the last frame began,
// and from 1.87 what ImGui keeps queued itself (it takes its input a part each frame, so that
// a press and a release between two frames still make a click).
bool imguiInputPending() {
    if (sh().fedSinceFrame > 0) return true;
#if IMGUI_VERSION_NUM >= 18700
    return ImGui::GetCurrentContext()->InputEventsQueue.Size > 0;
#else
    return false;
#endif
}

void paint() {
    Shell& s = sh();
    s.dirty = false;
    if (s.minimised) return;
    // SPINDREL_FRAME_TRACE=1 logs each paint's parts to stderr for the frame benchmark.
    static const bool trace = std::getenv("SPINDREL_FRAME_TRACE") != nullptr;
    const Uint64 t0 = trace ? nowUs() : 0;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s.window, &w, &h);
    // The buffer still holds the last frame at this size; the game may build on it unless
    // ImGui drew over its part.
    const bool keptSize = s.probe.kept() && w == s.keptWidth && h == s.keptHeight;
    s.frameKept = keptSize && !s.overlayShown;

    // A game frame that would equal the one the buffer holds is not drawn again.
    const bool gameSame = s.frameKept && s.handlers.frameUnchanged && s.handlers.frameUnchanged();
    if (!gameSame) {
        // The game paints only the part under the menu bar.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, w, std::max(0, h - shell::menuBarHeight()));
        if (s.handlers.onPaint) s.handlers.onPaint();
        glDisable(GL_SCISSOR_TEST);
    }
    const Uint64 t1 = trace ? nowUs() : 0;

    feedModalInput();
    ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The back end prefers the global pointer, which X11 updates only on raw motion and so
    // misses warped pointers; inside the window the local position is always current.
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    if (SDL_GetMouseFocus() == s.window)
        ImGui::GetIO().MousePos = ImVec2(static_cast<float>(mx), static_cast<float>(my));
    ImGui::NewFrame();
    s.fedSinceFrame = 0;
    shell::drawModals();
    shell::drawMenuBar(!shell::modalOpen());
    ImGui::Render();
    if (imguiInputPending()) s.dirty = true;
    ImDrawData* data = ImGui::GetDrawData();
    s.overlayShown = drawsBelowBar(data);
    // The game never paints the bar's rows: while the buffer keeps them and ImGui draws just
    // what it drew last, the bar is still there.
    std::vector<std::uint8_t> bytes;
    if (!s.overlayShown) bytes = drawDataBytes(data);
    const bool barSame = !s.overlayShown && keptSize && bytes == s.barShown;
    if (!barSame) {
        // ImGui's renderer restores most state; guard the rest the game counts on.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        ImGui_ImplOpenGL2_RenderDrawData(data);
        glPopClientAttrib();
        glPopAttrib();
    }
    s.barShown.swap(bytes);
    const Uint64 t2 = trace ? nowUs() : 0;
    // Nothing new drawn: the window already shows this frame, unless it was uncovered since.
    const bool present = !gameSame || !barSame || s.uncovered;
    if (present) {
        // The first frame goes out at once; the probe watches the ones after it.
        const bool probing = s.firstShown && w > 0 && h > 0 && s.probe.wantsFrame();
        std::vector<std::uint8_t> before;
        if (probing) before = probeRows(w, h);
        SDL_GL_SwapWindow(s.window);
        if (probing) s.probe.observe(before, probeRows(w, h));
        s.uncovered = false;
    }
    if (trace)
        std::fprintf(stderr, "paint %llu %llu %llu %llu %d\n", static_cast<unsigned long long>(t0),
                     static_cast<unsigned long long>(t1 - t0),
                     static_cast<unsigned long long>(t2 - t1),
                     static_cast<unsigned long long>(nowUs() - t2), present ? 1 : 0);
    s.firstShown = true;
    s.keptWidth = w;
    s.keptHeight = h;

}

void deliverQueued() {
    Shell& s = sh();
    while (s.open && !s.queue.empty()) {
        Queued q = s.queue.front();
        // A menu command chosen during a keepRunning wait waits for its end too.
        if (q.serial == 0 && s.holding > 0) break;
        // A dialog's answer waits for the text typed before it (Enter comes straight from SDL).
        if (q.serial != 0 && imguiInputPending() && !s.minimised) break;
        s.queue.pop_front();
        if (q.serial == 0) {
            if (s.handlers.onCommand) s.handlers.onCommand(q.command);
        } else {
            shell::deliverModalCommand(q.serial, q.command);
        }
    }
}

void repeatHeldModifier(Uint64 now) {
    Shell& s = sh();
    if (!s.modifierHeld || now < s.modifierDue) return;
    s.modifierDue = now + repeatIntervalMs;
    routeKeyDown(s.heldModifier, KeySource::Repeat);
}

// What the player did during a keepRunning wait, in the order done, now that it is over. A
// key that opens a dialog hands the rest to the dialog's loop, which goes on from here.
void handleHeldInput() {
    Shell& s = sh();
    while (s.open && s.holding == 0 && !s.heldInput.empty()) {
        const SDL_Event ev = s.heldInput.front();
        s.heldInput.pop_front();
        handleEvent(ev, KeySource::Held);
    }
}

void loopOnce() {
    Shell& s = sh();
    handleHeldInput();
    if (!s.open) return;
    Uint64 now = SDL_GetTicks64();
    int wait = s.dirty ? 0 : shell::msUntilNextTimer(now);
    if (s.modifierHeld) {
        int left = s.modifierDue > now ? static_cast<int>(s.modifierDue - now) : 0;
        if (wait < 0 || left < wait) wait = left;
    }
    int padLeft = shell::msUntilPadDue(now);
    if (padLeft >= 0 && (wait < 0 || padLeft < wait)) wait = padLeft;
    const int openerLeft = shell::msUntilOpenerPoll();
    if (openerLeft >= 0 && (wait < 0 || openerLeft < wait)) wait = openerLeft;
    if (s.wakeBy > now) {
        const int left = static_cast<int>(s.wakeBy - now);
        if (wait < 0 || left < wait) wait = left;
    }
    SDL_Event ev;
    bool got = wait < 0 ? SDL_WaitEvent(&ev) == 1 : SDL_WaitEventTimeout(&ev, wait) == 1;
    if (got) {
        handleEvent(ev);
        while (s.open && SDL_PollEvent(&ev)) handleEvent(ev);
    }
    if (!s.open) return;
    repeatHeldModifier(SDL_GetTicks64());
    if (!s.open) return;
    shell::padTick(SDL_GetTicks64());
    if (!s.open) return;
    shell::pollOpeners(SDL_GetTicks64());
    if (!s.open) return;
    shell::fireDueTimers(SDL_GetTicks64(), [&s](int id) {
        if (s.open && s.handlers.onTimer) s.handlers.onTimer(id);
    });
    if (!s.open) return;
    if (s.dirty) paint();
    // Sound and game controllers start once the first frame is out: opening a sound server
    // or scanning for devices is no reason to keep the window blank.
    if (!s.servicesStarted) {
        s.servicesStarted = true;
        shell::openAudio();
        shell::startGamepads();
    }
    deliverQueued();
}

bool createWindow(const WindowLayout& wanted) {
    Shell& s = sh();
    requestGameContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    // On a display of twice the density the window opens twice as large, where that fits.
    SDL_Rect usable{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &usable);
    const WindowRect at = scaledWindow({wanted.x, wanted.y, wanted.width, wanted.height},
                                       shell::uiScale(), usable.x + usable.w, usable.y + usable.h);
    s.window = SDL_CreateWindow(wanted.title.c_str(), at.x, at.y, at.width, at.height, flags);
    if (!s.window) {
        relaxGameContext();
        s.window = SDL_CreateWindow(wanted.title.c_str(), at.x, at.y, at.width, at.height, flags);
    }
    if (!s.window) return false;
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    SDL_GL_SetSwapInterval(1);
    s.outerWidth = at.width;
    s.outerHeight = at.height;
    s.windowed = {at.x, at.y, at.width, at.height};
    shell::setWindowIcon(s.window, wanted.iconId);
    return true;
}

// Without a display SDL falls back to drivers that show nothing, and the game would run on
// unseen; only a driver asked for by name may do that.
bool drawsNowhere() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0') return false;
    return driver == nullptr || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}

// Where a window could have gone: the variables the video drivers read, and what they hold.
std::string displaysNamed() {
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    // A driver asked for by name tries its own display only.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool onlyWayland = asked && SDL_strcasecmp(asked, "wayland") == 0;
    const bool onlyX11 = asked && SDL_strcasecmp(asked, "x11") == 0;
    if (onlyWayland) x11 = nullptr;
    if (onlyX11) wayland = nullptr;
    const bool hasX11 = x11 && *x11, hasWayland = wayland && *wayland;
    if (onlyWayland && !hasWayland)
        return "SDL_VIDEODRIVER asks for Wayland, but WAYLAND_DISPLAY is unset. Start it from a "
               "Wayland session, or unset SDL_VIDEODRIVER.";
    if (onlyX11 && !hasX11)
        return "SDL_VIDEODRIVER asks for X11, but DISPLAY is unset. Set DISPLAY to a running X "
               "server, or unset SDL_VIDEODRIVER.";
    if (!hasX11 && !hasWayland)
        return "DISPLAY and WAYLAND_DISPLAY are both unset, so there is no desktop to show it "
               "on. Start it from a graphical session, or set DISPLAY to a running X server.";
    std::string named;
    if (hasX11) named += std::string("the X display \"") + x11 + "\" (DISPLAY)";
    if (hasX11 && hasWayland) named += " and ";
    if (hasWayland) named += std::string("the Wayland display \"") + wayland + "\" (WAYLAND_DISPLAY)";
    return "It tried " + named + ": check that the display server is running and that this "
           "user may connect to it.";
}

std::string waylandName() {
    const char* named = SDL_getenv("WAYLAND_DISPLAY");
    return named && *named ? named : "wayland-0";
}

// Whether SDL is about to start its Wayland driver on a compositor without a seat, where
// SDL 2.26 crashes in SDL_Init (its mouse set-up writes through the missing seat's record).
// SDL 2 tries X11 first, so Wayland is its choice when asked for or when no X display is set.
bool waylandWithoutSeat() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const char* x11 = SDL_getenv("DISPLAY");
    const bool wayland = asked && *asked ? SDL_strcasecmp(asked, "wayland") == 0 : !(x11 && *x11);
    return wayland && shell::probeWaylandSeat() == shell::WaylandSeat::Missing;
}

// A busy X server now and then drops a new client at once (about one start in twenty with
// every core busy: SDL says "x11 not available"), so a video system that found no display is
// started again, a fifth of a second apart, before the player is told.
enum class VideoStart { Started, Failed, Nowhere };
VideoStart startVideo() {
    constexpr int tries = 5;
    for (int attempt = 1;; ++attempt) {
        SDL_ClearError();
        const bool up = SDL_Init(SDL_INIT_VIDEO) == 0;
        const VideoStart got = !up            ? VideoStart::Failed
                               : drawsNowhere() ? VideoStart::Nowhere
                                                : VideoStart::Started;
        if (got == VideoStart::Started || attempt == tries) return got;
        if (up) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Delay(200);
    }
}

std::string withSdlError(std::string text) {
    const char* said = SDL_GetError();
    if (said && *said) text += std::string("\n\nThe video system said: ") + said;
    return text;
}

void startImGui() {
    Shell& s = sh();
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;   // nothing of the layout is worth keeping on disk
    io.LogFilename = nullptr;
    ImGui_ImplSDL2_InitForOpenGL(s.window, s.context);
    ImGui_ImplOpenGL2_Init();
    shell::applyStyle();
    shell::loadFonts();
}

void stopImGui() {
    ImGui_ImplOpenGL2_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

}  // namespace

int runWindow(const WindowLayout& wanted, const WindowHandlers& handlers) {
    Shell& s = sh();
    if (s.window) return windowNotCreated;   // one window a run
    shell::tuneHeap();
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The close box is ours to handle (an open dialog drops it); only signals quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Under Wayland the window's app id must be the desktop entry's id, or the shell cannot
    // tie it to its launcher and icon. SDL 2.26 reads it from the environment; a player's
    // own setting wins.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", "io.github.spindrel.spindrel", 0);
    if (waylandWithoutSeat()) {
        s.failure = "No display could be opened. The Wayland display \"" + waylandName() +
                    "\" (WAYLAND_DISPLAY) offers no seat: no keyboard and no pointer to play "
                    "with (a headless compositor). Start the game in a desktop session, or on an "
                    "X display with SDL_VIDEODRIVER=x11.";
        return windowNoVideo;
    }
    const VideoStart video = startVideo();
    if (video == VideoStart::Failed) {
        s.failure = withSdlError("No display could be opened. " + displaysNamed());
        return windowNoVideo;
    }
    if (video == VideoStart::Nowhere) {
        // SDL's message by now is about the fallback driver, not about the displays.
        s.failure = "No display could be opened: neither the X11 nor the Wayland video driver "
                    "could start. " + displaysNamed();
        SDL_Quit();
        return windowNoVideo;
    }
    shell::readDesktop();
    if (!createWindow(wanted)) {
        const char* driver = SDL_GetCurrentVideoDriver();
        s.failure = withSdlError(
            std::string("No window with OpenGL could be made on the ") + (driver ? driver : "") +
            " display. It asked for " + gameContextKind + ".");
        SDL_Quit();
        return windowNotCreated;
    }
    s.handlers = handlers;
    shell::setMenu(wanted.menu);
    startImGui();
    // Text is wanted all along: the tilt keys are also the keys that type [ and ].
    SDL_StartTextInput();

    s.open = true;
    if (wanted.fullScreen) setFullScreen(true);
    if (s.handlers.onCreate) s.handlers.onCreate();
    if (s.open) reportSize(true);
    SDL_ShowWindow(s.window);
    SDL_RaiseWindow(s.window);
    while (s.open) loopOnce();

    shell::stopAllTimers();
    shell::stopGamepads();
    shell::closeAudio();
    shell::releaseIcon();
    stopImGui();
    SDL_GL_MakeCurrent(s.window, nullptr);
    SDL_GL_DeleteContext(s.context);
    SDL_DestroyWindow(s.window);
    s.context = nullptr;
    s.window = nullptr;
    SDL_Quit();
    return 0;
}

std::string windowFailure() { return sh().failure; }

void destroyWindow() {
    Shell& s = sh();
    if (!s.open) return;
    s.open = false;
    s.queue.clear();
    if (s.handlers.onDestroy) s.handlers.onDestroy();
}

void invalidate() { sh().dirty = true; }

bool keepRunning(int ms) {
    Shell& s = sh();
    const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(std::max(ms, 0));
    const Uint64 outer = s.wakeBy;
    s.wakeBy = until;
    // Nothing the player does reaches the game in the middle of what is waiting: a held key
    // or button stops repeating, as when the window loses the focus.
    if (s.holding++ == 0) {
        s.modifierHeld = false;
        shell::releaseHeldPad();
    }
    shell::runLoopUntil([until] { return SDL_GetTicks64() >= until; });
    --s.holding;
    s.wakeBy = outer;
    return s.open;
}

bool frameKept() { return sh().frameKept; }

void setFullScreen(bool on) {
    Shell& s = sh();
    if (!s.window || on == fullScreen()) return;
    shell::closeMenus();
    if (on) {
        SDL_GetWindowPosition(s.window, &s.windowed.x, &s.windowed.y);
        SDL_GetWindowSize(s.window, &s.windowed.w, &s.windowed.h);
    }
    if (shell::windowManagerRunning()) {
        SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    } else {
        // A bare X server has nobody to ask: the window itself covers the display, without
        // a frame, and goes back to where it was.
        s.coversScreen = on;
        SDL_Rect screen{0, 0, 0, 0};
        SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(s.window), &screen);
        const SDL_Rect& to = on ? screen : s.windowed;
        SDL_SetWindowBordered(s.window, on ? SDL_FALSE : SDL_TRUE);
        SDL_SetWindowSize(s.window, to.w, to.h);
        SDL_SetWindowPosition(s.window, to.x, to.y);
    }
    // The size notice follows from the window system; a frame of the old size is no base.
    s.keptWidth = s.keptHeight = -1;
    reportSize(false);
    s.dirty = true;
}

bool fullScreen() {
    Shell& s = sh();
    if (!s.window) return false;
    return s.coversScreen ||
           (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

namespace shell {

bool windowOpen() { return sh().open; }

const WindowHandlers& handlers() { return sh().handlers; }

void runLoopUntil(const std::function<bool()>& done) {
    while (sh().open && !done()) loopOnce();
}

void queueCommand(int id) { sh().queue.push_back({0, id}); }

void queueModalCommand(int serial, int command) { sh().queue.push_back({serial, command}); }

ImVec2 windowSize() {
    int w = 0, h = 0;
    if (sh().window) SDL_GL_GetDrawableSize(sh().window, &w, &h);
    return ImVec2(static_cast<float>(w), static_cast<float>(h));
}

ImRect visibleArea() {
    const ImVec2 size = windowSize();
    ImRect all(ImVec2(0, 0), size);
    SDL_Window* window = sh().window;
    if (!window) return all;
    SDL_Rect usable;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return all;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return all;
    // Screen coordinates to the window's pixels, which differ on a scaled display.
    const float sx = size.x / w, sy = size.y / h;
    ImRect shown(ImVec2((usable.x - x) * sx, (usable.y - y) * sy),
                 ImVec2((usable.x + usable.w - x) * sx, (usable.y + usable.h - y) * sy));
    shown.ClipWithFull(all);
    // A window wholly off the screen: place dialogs as if it were all there.
    if (shown.GetWidth() < 1 || shown.GetHeight() < 1) return all;
    return shown;
}

}  // namespace shell
}  // namespace platform
