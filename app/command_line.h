// The program's options: parsed into one value before anything starts, with the usage text
// that --help prints and a bad option repeats.
#pragma once

#include <optional>
#include <string>

struct CommandLine {
    bool help = false;
    bool version = false;
    bool noSound = false;               // sound off for this run only
    std::string dataDir;                // where the high scores live; "" for the usual place
    std::optional<bool> fullScreen;     // --fullscreen or --windowed, for this run only
    std::string error;                  // set when the line cannot be used: one line, no prefix
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// The usage line and the options, each on a line of its own, ending in a newline.
std::string usageText();
