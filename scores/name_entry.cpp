// The "Congratulations!" dialog: a new high scorer types a name and cannot leave without one
// the record can hold. Its layout is in dialog units; the platform lays it out and runs it.
#include "scores/name_entry.h"

#include "platform/dialog_template_builder.h"
#include "platform/platform.h"

std::string enteredName;

namespace {

constexpr int okCommand = platform::DialogTemplateBuilder::okCommand;
constexpr int escapeCommand = 2;

const char* const emptyMessage = "Please Enter A Name!";
const char* const lettersMessage = "Name can only contain letters and spaces!";
const char* const messageCaption = "Oops!";
// What a name may hold, in the order the pad's up takes them.
const char* const padNameLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ";

platform::DialogTemplate nameEntryDialog() {
    platform::DialogTemplateBuilder box("HighScoreBox", "Congratulations!", "Times New Roman", 12);
    box.place(108, 82, 90, 68).withoutCloseBox();
    box.centredText("You got a high score!!!", 7, 7, 76, 8);
    box.text("Name:", 7, 28, 21, 8);
    // A player with only a gamepad picks the letters with the D-pad.
    box.edit(nameBoxId, 32, 26, 51, 12, {true, true, padNameLetters, typedNameLimit});
    box.okButton(26, 51, 36, 10);
    return box.dialog();
}

// Escape checks the name as OK does: there is no way out without one.
bool onCommand(int command, const platform::DialogTexts& texts) {
    if (command != okCommand && command != escapeCommand) return false;
    auto box = texts.find(nameBoxId);
    std::string text = box != texts.end() ? box->second : "";
    if (text.empty()) {
        platform::messageBox(emptyMessage, messageCaption);
        return false;
    }
    enteredName = text;
    if (const char* problem = nameProblem(enteredName)) {
        platform::messageBox(problem, messageCaption);
        return false;
    }
    return true;
}

}  // namespace

const char* nameProblem(const std::string& name) {
    if (name.empty()) return emptyMessage;
    for (char c : name) {
        // Bytes, not characters: each byte of a multi-byte UTF-8 letter fails on its own.
        auto u = static_cast<unsigned char>(c);
        if (u >= 'a' && u <= 'z') u = static_cast<unsigned char>(u - 'a' + 'A');
        if (!(u >= 'A' && u <= 'Z') && u != ' ') return lettersMessage;
    }
    return nullptr;
}

bool showNameEntry() {
    bool answered = false;
    platform::runDialog(nameEntryDialog(), [&answered](int command, const platform::DialogTexts& texts) {
        answered = onCommand(command, texts);
        return answered;
    });
    return answered;
}
