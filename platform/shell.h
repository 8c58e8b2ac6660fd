// What the files of the SDL layer share among themselves: the event loop and its frame, the
// timers, the menu bar, the modal stack, fonts, the icon, sound, keys and game controllers.
// Only platform/*.cpp include this; the game sees platform.h alone.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "imgui.h"
#include "imgui_internal.h"
#include "platform/platform.h"

namespace platform::shell {

// ---- Loop (window.cpp) ----

// True from the window's creation until destroyWindow has run.
bool windowOpen();
const WindowHandlers& handlers();
// Runs the event loop, painting and delivering timers, until done() says so or the window
// is destroyed. Modal dialogs nest it.
void runLoopUntil(const std::function<bool()>& done);
// A menu command, delivered to onCommand after the frame that chose it.
void queueCommand(int id);
// A dialog command, delivered to the modal with that serial number after the frame.
void queueModalCommand(int serial, int command);
int menuBarHeight();
ImVec2 windowSize();
// The part of the window, in its pixels, that the screen shows: all of it unless the window
// reaches past the screen's usable area.
ImRect visibleArea();

// ---- The desktop (desktop_clues.cpp) ----

// Reads the desktop's clues once the video system runs, before the window opens.
void readDesktop();
// 1, or 2 on a display of about 192 dpi: the menu bar, the dialogs and their fonts are drawn
// that many times as large.
int uiScale();
// False on a bare X server, where nothing would act on a request for full screen.
bool windowManagerRunning();

// ---- Timers (timers.cpp) ----

// Milliseconds until the next running timer is due; -1 when none runs.
int msUntilNextTimer(Uint64 now);
// Delivers each due timer once, however late it is.
void fireDueTimers(Uint64 now, const std::function<void(int)>& onTimer);
void stopAllTimers();

// ---- Menu bar (menu_bar.cpp) ----

void setMenu(const Menu& menu);
// Draws the bar and the open pop-up; inside an ImGui frame.
void drawMenuBar(bool interactive);
// A pop-up is open or Alt has put the keyboard on the bar: keys belong to the menu.
bool menuHasKeyboard();
// Keys while the menu has the keyboard, and Alt+letter from the game; true when used.
bool menuKeyDown(const SDL_Keysym& key);
bool menuMnemonicKey(const SDL_Keysym& key);
// Alt pressed and released alone, or F10.
void menuToggleBar();
// The pointer pressed in the scene.
void menuPressedBelowBar();
void closeMenus();

// ---- Modal dialogs and message boxes (dialog.cpp) ----

bool modalOpen();
// The top modal is ready for typed input: its edit box has the keyboard, or it has none.
bool modalTakesTyping();
// Places every open modal again for the window's new size: whole and, where it was, centred.
void placeModals();
// Draws every open modal, the top one last; inside an ImGui frame.
void drawModals();
// Enter, Escape and Alt+F4 for the top modal, every key for a live one; true when used.
bool modalKeyDown(const SDL_Keysym& key, bool repeat = false);
// A gamepad button for the top modal's pad-typed edit box, or any for a live one; true when
// used.
bool modalPadButton(int button, bool repeat = false);
// Hands a queued command to the modal's procedure if it is still open and on top.
void deliverModalCommand(int serial, int command);

// ---- The message box without a window (startup_box.cpp) ----

// Shows the box in a helper process that ends with the game, and says the same on stderr.
void startupMessageBox(const std::string& text, const std::string& caption);

// ---- Fonts and looks (appearance.cpp) ----

struct DialogFont {
    ImFont* font;
    float baseX, baseY;   // pixels per 4 horizontal and per 8 vertical dialog units
};
// Builds the atlas with the menu font; needs the ImGui context.
void loadFonts();
ImFont* menuFont();
// The font for a Windows face name at that size; adds it to the atlas on first use, so it
// must be called outside an ImGui frame.
DialogFont dialogFont(const std::string& face, int pointSize);
// The same at a scale of its own rather than the display's.
DialogFont dialogFontAt(const std::string& face, int pointSize, int scale);
void applyStyle();

// ---- Icon (icon.cpp) ----

// The window icon and, once the context is current, its texture for dialogs.
void setWindowIcon(SDL_Window* window, int iconId);
ImTextureID iconTexture();
void releaseIcon();

// ---- The C library's heap (heap.cpp) ----

// Sets the heap's thresholds; called first, before SDL and the renderer allocate.
void tuneHeap();

// ---- Sound (sound.cpp) ----

void openAudio();
void closeAudio();

// ---- Opening addresses (url.cpp) ----

// Milliseconds until the loop should look at the running openers again; -1 when none runs.
int msUntilOpenerPoll();
// Reaps the openers that ended and tells their callers of a failure.
void pollOpeners(Uint64 now);

// ---- Game controllers (gamepad.cpp, virtual_pad.cpp) ----

// Opens the controller subsystem; without one the game plays from the keyboard alone.
void startGamepads();
void stopGamepads();
// Controller plug-ins, removals, buttons and axes; false for any other event.
bool gamepadEvent(const SDL_Event& ev);
// Milliseconds until a held button repeats or the test pad is read again; -1 when neither.
int msUntilPadDue(Uint64 now);
// Repeats a held button that is due and reads the test pad's channel.
void padTick(Uint64 now);
// Stops a held button repeating, when the window loses the focus.
void releaseHeldPad();
// The test hook's virtual controller (virtual_pad.cpp).
void startVirtualPad();
void stopVirtualPad();
bool virtualPadActive();
void pollVirtualPad();

// ---- Keys (key_codes.cpp) ----

// The virtual-key code of keys.h style for an SDL key, or 0 for a key without one.
int virtualKey(const SDL_Keysym& key);
// The upper-case letter or digit a key stands for, for mnemonics; 0 otherwise.
char mnemonicChar(const SDL_Keysym& key);
// vk::OpenBracket or vk::CloseBracket for the text "[" or "]", whatever key and modifiers
// typed it on the player's layout; 0 for any other text.
int tiltKeyOfText(const char* text);

// ---- Wayland (wayland_seat.cpp) ----

enum class WaylandSeat { Offered, Missing, Unreachable };
// Connects to the Wayland display SDL would open and says whether it offers a seat.
WaylandSeat probeWaylandSeat();

}  // namespace platform::shell
