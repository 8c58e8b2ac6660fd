// The "Congratulations!" dialog that asks a new high scorer for a name.
#pragma once

#include <string>

// Filled by the dialog, read by the high-score table.
extern std::string enteredName;

// Why a typed name is refused, or null when it is good: the dialog's two messages.
const char* nameProblem(const std::string& name);

// Shows the dialog modally. True once the player has confirmed a valid name, now in
// enteredName; false when the dialog was torn down unanswered (the program ending under it).
bool showNameEntry();

// The most letters a typed name keeps; the box takes no more, so what shows is what is kept.
constexpr std::size_t typedNameLimit = 9;

// The dialog's edit box, whose text the dialog procedure is given under this id.
constexpr int nameBoxId = 1002;
