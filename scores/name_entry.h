// The "Congratulations!" dialog that asks a new high scorer for a name.
#pragma once

#include <string>

// Filled by the dialog, read by the high-score table.
extern std::string enteredName;

// Why a typed name is refused, or null when it is good: the dialog's two messages.
const char* nameProblem(const std::string& name);

// Shows the dialog modally; returns only with a valid name in enteredName.
void showNameEntry();

// The dialog's edit box, whose text the dialog procedure is given under this id.
constexpr int nameBoxId = 1002;
