// What the game asks of the desktop: one window with an OpenGL context and a menu bar, at the
// layout's size (twice it on a dense display) or full screen, two periodic timers, key-downs
// as virtual-key codes, game-controller buttons, modal dialogs and message boxes,
// one-at-a-time sounds and opening a web address. The real layer sits on SDL2 and Dear ImGui;
// the unit tests link a recording fake of the same functions (tests/support/).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

// ---- Menu bar ----------------------------------------------------------------------------

// "&Pause\tP": '&' marks the mnemonic letter, the text after the tab is drawn right-aligned.
struct MenuItem {
    int id;
    std::string text;
};

struct MenuPopup {
    std::string text;
    std::vector<MenuItem> items;
};

using Menu = std::vector<MenuPopup>;

// Grayed items look dim and cannot be chosen; Disabled ones look normal and cannot be chosen.
enum class ItemState { Enabled, Grayed, Disabled };

void checkMenuItem(int id, bool checked);
void setMenuItemState(int id, ItemState state);

// ---- Window and event loop ---------------------------------------------------------------

// Notices from the loop, all delivered on the one thread. Any may be left empty.
struct WindowHandlers {
    std::function<void()> onCreate;          // the OpenGL context is current
    std::function<void(int, int)> onSize;    // the 3D viewport: the area under the menu bar
    std::function<void()> onPaint;           // draw the 3D frame; menus, dialogs and swap follow
    std::function<bool()> frameUnchanged;    // onPaint would draw just what it drew last
    std::function<void()> onDestroy;         // the context is still current
    // A virtual-key code (keys.h) and the key's place (a scancode; 0 when none), freshly
    // pressed; the code is 0 for a key that has a place but no code.
    std::function<void(int, int)> onKeyDown;
    std::function<void(int, int)> onKeyRepeat;   // the same for a held key's auto-repeat
    std::function<void(int)> onPadButton;    // a game-controller button (pad_buttons.h)
    std::function<void(int)> onPadRepeat;    // the same for a held button's repeat
    std::function<void(int)> onTimer;        // the id of a running timer
    std::function<void()> onInitMenu;        // a pop-up is about to open, before it is drawn
    std::function<void(int)> onCommand;      // a menu command id, after the frame that chose it
    std::function<void()> onAway;            // minimised, or the keyboard focus went elsewhere
};

// The main window as the game wants it: its title, place and outer size, icon and menu bar.
struct WindowLayout {
    std::string title;
    int x, y, width, height;                 // outer size, menu bar included, at 96 dpi
    int iconId;
    Menu menu;
    bool fullScreen = false;                 // the window mode asked for: the whole screen
};

// Opens the window and runs the loop until it is destroyed; returns 0 then. When the window
// cannot be made, returns non-zero without running any handler and leaves the message to the
// caller.
int runWindow(const WindowLayout& wanted, const WindowHandlers& handlers);

// runWindow's failures.
constexpr int windowNoVideo = 1;      // the video system could not start
constexpr int windowNotCreated = 2;   // no window with an OpenGL context could be made

// After runWindow has failed: what could not be done and why, in words for the player, with
// the video system's own message.
std::string windowFailure();

// Ends the loop: onDestroy runs, then runWindow returns 0.
void destroyWindow();

// Asks for a paint at the next turn of the loop.
void invalidate();

// Runs the loop for about ms milliseconds, as a modal dialog's runs (timers fire, the game
// paints, input is handled), for a caller that must wait without freezing the game. False as
// soon as the window has been destroyed (the game is ending).
bool keepRunning(int ms);

// Desktop full screen at the display's own resolution, or back to the window; the new size
// comes as onSize. The menu bar stays at the top.
void setFullScreen(bool on);
bool fullScreen();

// While painting: true when the buffer being drawn still holds the last frame the game
// painted, at the same size, with no menu or dialog drawn over it since. A frame that differs
// from that one only in places may then draw only those.
bool frameKept();

// ---- Timers -------------------------------------------------------------------------------

// Periodic; starting a running id restarts it. A late loop delivers one tick, never a burst.
void startTimer(int id, int periodMs);
void stopTimer(int id);

// ---- Sound --------------------------------------------------------------------------------

// Plays the embedded wave of that name, cutting off the one still playing. A sound that
// cannot be played is skipped silently.
void playWave(const std::string& resourceName);

// The level of every sound, 0 to 100 per cent of the waves' own; 100 plays them as they are.
// The sounds playing follow at once.
void setSoundVolume(int percent);

// ---- Keys ---------------------------------------------------------------------------------

// The name the player's keyboard layout gives the key at this place (a scancode), as its
// caps show it; empty when the layout has no key there.
std::string keyName(int scancode);
// The virtual-key code (keys.h) the key at this place sends on the player's layout; 0 if none.
int keyCodeAt(int scancode);

// ---- Dialogs ------------------------------------------------------------------------------

enum class DialogItemKind {
    Icon,           // text holds nothing; the window icon is drawn
    Text,           // left-aligned static text; "\n" breaks lines
    CentredText,    // centred both ways in its box
    Edit,           // one-line edit box
    Button,
    DefaultButton,  // Enter presses it
    Link,           // blue text, underlined while hovered, hand cursor; a click sends its id
    Check,          // a box with a tick and its text beside it; a click sends its id
};

struct DialogItem {
    DialogItemKind kind;
    int id;                 // the command a button or link sends; 0 for statics
    std::string text;
    int x, y, width, height;  // dialog units
    bool upperCase = false;   // Edit: typed letters become capitals
    bool fitWidth = false;    // Edit: takes only as many characters as fit its width
    // Edit: the letters a gamepad's D-pad runs through at a place (up and down; left and
    // right move between places, B deletes). Empty: the pad does not type here.
    std::string padLetters{};
    std::size_t maxChars = 0;   // Edit: above 0, the most characters it takes
};

struct DialogTemplate {
    std::string name;         // "HelpBox", "AboutBox", "HighScoreBox"
    std::string caption;
    std::string font;         // a Windows face name, mapped to its free counterpart
    int pointSize;
    int x, y, width, height;  // dialog units; x, y from the main window's corner
    bool closeBox;            // a caption close box, which sends command 2
    std::vector<DialogItem> items;
};

// The texts of the dialog's edit boxes by id, as the procedure sees them.
using DialogTexts = std::map<int, std::string>;

// Called with 1 for OK, Enter or the default button, 2 for Escape or the close box, and the
// id of a clicked button or link. Returns true to end the dialog.
using DialogProc = std::function<bool(int command, const DialogTexts& texts)>;

// Modal over the main window: runs a nested loop in which the timers keep firing and the
// game keeps painting behind the dialog; keys go to the dialog. Returns when proc says so.
void runDialog(const DialogTemplate& dialog, const DialogProc& proc);

// A live dialog's input: a click on one of its buttons, checks or links (command, its id; 2 for
// the close box), or a key or pad button pressed in it, every one, Enter and Escape included.
struct DialogInput {
    int command = 0;
    int scancode = 0;        // a key's place; its code (keys.h) and its name on this layout
    int code = 0;
    std::string keyName;
    bool withAlt = false;
    bool repeat = false;     // a held key's or button's repeat
    int padButton = 0;       // pad_buttons.h
};

// What a live dialog shows now: texts in place of its items' own, the ticked checks, and the
// item the keyboard and pad are on (drawn with a frame; 0: none).
struct DialogLook {
    std::map<int, std::string> texts;
    std::map<int, bool> checks;
    int focus = 0;
};

// Returns true to end the dialog; may change the look, which shows from the next frame.
using LiveDialogProc = std::function<bool(const DialogInput& input, DialogLook& look)>;

// As runDialog, but the procedure hears every key and button and keeps the look itself, as a
// dialog that takes keys for the player must. Alt+F4 still closes the game's dialogs as
// Escape would, and nothing pressed in it reaches the game.
void runLiveDialog(const DialogTemplate& dialog, const DialogLook& start, const LiveDialogProc& proc);

// Modal over whatever is open, with one OK button. Without a display it goes to stderr.
void messageBox(const std::string& text, const std::string& caption);

// Asks the desktop's browser to open the address, without waiting for it. failed runs on the
// loop's thread once it is known that the desktop could not (no opener, or one that ended with
// an error within a few seconds), with why in words for the player, so the caller can say so.
void openUrl(const std::string& url, const std::function<void(const std::string& why)>& failed);

}  // namespace platform
