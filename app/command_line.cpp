// The options a player of the genre expects, in GNU style: long names, --name=value too.
#include "app/command_line.h"

#include <cstring>

std::string usageText() {
    return "Usage: spindrel [OPTION]...\n"
           "A 3D action puzzle game on a rising column of blocks.\n"
           "\n"
           "  --fullscreen     play this run in full screen\n"
           "  --windowed       play this run in a window\n"
           "  --no-sound       start this run with the sound off\n"
           "  --data-dir DIR   keep the high scores in DIR\n"
           "  -h, --help       show this help and exit\n"
           "  --version        show the version and exit\n"
           "\n"
           "Keys: arrows move, Space flips, Shift calls a row, [ ] tilt, P pauses, F2 starts,\n"
           "S sound, R room, F11 or Alt+Enter full screen.\n"
           "Gamepad: D-pad or left stick moves, A or B flips, shoulders call a row, triggers\n"
           "tilt, Start starts, pauses and resumes; Back opens the menu bar (D-pad walks it,\n"
           "A chooses, B closes). In a dialog A confirms and B cancels.\n"
           "Every play key and pad button can be changed in Game > Options..., which also\n"
           "sets the volume and the level a practice game starts at.\n";
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--no-sound") {
            line.noSound = true;
        } else if (arg == "--fullscreen") {
            line.fullScreen = true;
        } else if (arg == "--windowed") {
            line.fullScreen = false;
        } else if (arg == "--data-dir" || arg.rfind("--data-dir=", 0) == 0) {
            const bool joined = arg.size() > std::strlen("--data-dir");
            if (!joined && i + 1 < argc) line.dataDir = argv[++i];
            if (joined) line.dataDir = arg.substr(std::strlen("--data-dir="));
            if (line.dataDir.empty()) {
                line.error = "option '--data-dir' needs a folder";
                return line;
            }
        } else {
            line.error = (arg.size() > 1 && arg[0] == '-' ? "unknown option '"
                                                           : "unexpected argument '") +
                         arg + "'";
            return line;
        }
    }
    return line;
}
