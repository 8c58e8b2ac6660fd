// The recording fake of the platform layer for the unit tests.
#include "tests/support/fake_platform.h"

namespace fake {

// The one Recorder is built on the first call and handed out by reference, so tests and the
// platform functions below read and write the same object.
Recorder& recorder() {
    static Recorder r;
    return r;
}

// Assigns over the existing object, so references taken earlier stay valid but now see the
// defaults, such as volume 100 and no dialog hook.
void reset() { recorder() = Recorder(); }

}  // namespace fake

namespace platform {

using fake::recorder;

void checkMenuItem(int id, bool checked) { recorder().checked[id] = checked; }

void setMenuItemState(int id, ItemState state) { recorder().itemState[id] = state; }

int runWindow(const WindowLayout&, const WindowHandlers&) { return 1; }

void destroyWindow() { ++recorder().destroyCount; }

void invalidate() { ++recorder().invalidateCount; }

bool frameKept() { return recorder().frameKept; }

void setFullScreen(bool on) { recorder().fullScreen = on; }

bool fullScreen() { return recorder().fullScreen; }

void startTimer(int id, int periodMs) {
    recorder().timerRunning[id] = true;
    recorder().timerPeriod[id] = periodMs;
    recorder().timerCalls.push_back("start " + std::to_string(id) + " " + std::to_string(periodMs));
}

// The period stays in timerPeriod after a stop; only timerRunning tells whether the timer still
// runs.
void stopTimer(int id) {
    recorder().timerRunning[id] = false;
    recorder().timerCalls.push_back("stop " + std::to_string(id));
}

void playWave(const std::string& name) { recorder().sounds.push_back(name); }
void setSoundVolume(int percent) { recorder().volume = percent; }
std::string keyName(int scancode) {
    auto it = recorder().keyNames.find(scancode);
    // Looking up with find keeps a question about an unknown scancode from adding an entry to the
    // map.
    return it == recorder().keyNames.end() ? "" : it->second;
}
int keyCodeAt(int scancode) {
    auto it = recorder().keyCodes.find(scancode);
    return it == recorder().keyCodes.end() ? 0 : it->second;
}

void runDialog(const DialogTemplate& dialog, const DialogProc& proc) {
    fake::Recorder& r = recorder();
    r.dialogs.push_back(dialog.name);
    // Not again for a dialog opened from inside the hook.
    if (std::function<void()> hook = std::move(r.whileDialogOpen)) {
        // A moved-from std::function has an unspecified value, so it is emptied explicitly before
        // the hook can open a nested dialog.
        r.whileDialogOpen = nullptr;
        hook();
        recorder().whileDialogOpen = std::move(hook);
    }
    while (!r.script.empty()) {
        fake::DialogStep step = r.script.front();
        // Popped before proc runs, so a dialog that proc opens takes the next step, not this one
        // again. Steps left after closing wait for the next dialog.
        r.script.pop_front();
        if (proc(step.command, step.texts)) return;
    }
    if (proc(1, r.fallbackTexts)) return;
    ++r.abandonedDialogs;
}

void runLiveDialog(const DialogTemplate& dialog, const DialogLook& start,
                   const LiveDialogProc& proc) {
    fake::Recorder& r = recorder();
    r.dialogs.push_back(dialog.name);
    r.liveItems = dialog.items;
    DialogLook look = start;
    // The opening look is kept too, so a dialog that hears two inputs adds three looks, the
    // closing one included.
    r.looks.push_back(look);
    while (!r.liveScript.empty()) {
        const DialogInput input = r.liveScript.front();
        r.liveScript.pop_front();
        const bool done = proc(input, look);
        r.looks.push_back(look);
        if (done) return;
    }
    ++r.abandonedDialogs;
}

void messageBox(const std::string& text, const std::string& caption) {
    recorder().messageBoxes.push_back(caption + ": " + text);
}

bool keepRunning(int ms) {
    // Only adds up the time; nothing sleeps.
    recorder().waitedMs += ms;
    return recorder().keepsRunning;
}

void openUrl(const std::string& url, const std::function<void(const std::string&)>& failed) {
    recorder().urls.push_back(url);
    // The failure callback runs before openUrl returns.
    if (!recorder().urlOpens && failed) failed("xdg-open ended with exit status 3");
}

}  // namespace platform
