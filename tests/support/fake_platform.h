// The recording fake of platform/platform.h, linked into the unit tests in place of the SDL
// layer: it records sounds, timers, menu states, dialogs and message boxes, and answers
// dialogs from a script.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace fake {

// One answer to a running dialog: set the edit boxes' texts, then send the command.
struct DialogStep {
    platform::DialogTexts texts;
    int command;
};

struct Recorder {
    std::vector<std::string> sounds;                 // every playWave, in order
    std::map<int, bool> timerRunning;                // by id
    std::map<int, int> timerPeriod;                  // by id, the last period started
    std::vector<std::string> timerCalls;             // "start 2 33", "stop 2"
    std::map<int, bool> checked;                     // menu check marks by id
    std::map<int, platform::ItemState> itemState;    // menu item states by id
    std::vector<std::string> dialogs;                // names of dialogs run, in order
    std::vector<std::string> messageBoxes;           // "caption: text"
    std::vector<std::string> urls;                   // openUrl arguments
    int waitedMs = 0;                                // keepRunning's waits, summed
    bool keepsRunning = true;                        // what keepRunning answers
    bool urlOpens = true;                            // false: openUrl reports a failure at once
    int destroyCount = 0;
    int invalidateCount = 0;
    bool frameKept = false;                          // what frameKept() answers
    bool fullScreen = false;                         // the last setFullScreen
    int volume = 100;                                // the last setSoundVolume
    std::map<int, std::string> keyNames;             // keyName's layout, by scancode
    std::map<int, int> keyCodes;                     // keyCodeAt's, by scancode

    std::deque<DialogStep> script;                   // answers for the coming dialogs
    // What a live dialog hears, in order; when it runs dry, the dialog is given up on (and
    // counted in abandonedDialogs). Each look it showed is kept, the last one last.
    std::deque<platform::DialogInput> liveScript;
    std::vector<platform::DialogLook> looks;
    std::vector<platform::DialogItem> liveItems;     // the last live dialog's items
    // When the script runs dry inside a dialog: answer with these texts and command 1 once
    // more; a dialog that still does not end is given up on and counted here.
    platform::DialogTexts fallbackTexts;
    int abandonedDialogs = 0;
    // Runs as each dialog opens, before any answer: what happens behind a modal dialog (the
    // animation ticks, another game saving).
    std::function<void()> whileDialogOpen;

    bool running(int id) const {
        auto it = timerRunning.find(id);
        return it != timerRunning.end() && it->second;
    }
};

Recorder& recorder();

// Forgets everything recorded and scripted.
void reset();

}  // namespace fake
