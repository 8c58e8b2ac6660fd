// The options a player of the genre expects, in GNU style through glibc's getopt_long: long
// names, unique prefixes of them, --name=value, and "--" to end the options.
#include "app/command_line.h"

#include <getopt.h>

#include <vector>

namespace {

// Long options' codes, clear of every short option's character.
enum : int { optHelp = 256, optVersion, optNoSound, optFullScreen, optWindowed, optDataDir };

const option longOptions[] = {
    {"help", no_argument, nullptr, optHelp},
    {"version", no_argument, nullptr, optVersion},
    {"no-sound", no_argument, nullptr, optNoSound},
    {"fullscreen", no_argument, nullptr, optFullScreen},
    {"windowed", no_argument, nullptr, optWindowed},
    {"data-dir", required_argument, nullptr, optDataDir},
    {nullptr, 0, nullptr, 0},
};

}  // namespace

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
           "A chooses, B closes). In a dialog A confirms and B cancels; in the name box the\n"
           "D-pad types, B deletes a letter and A confirms.\n"
           "Every play key and pad button can be changed in Game > Options..., which also\n"
           "sets the volume and the level a practice game starts at.\n";
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    // getopt_long reorders nothing here ("+": the options end at the first argument), but it
    // takes its array as writable; it gets a copy of the pointers.
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) args.push_back(const_cast<char*>(argv[i]));
    args.push_back(nullptr);
    opterr = 0;  // the messages are ours, printed by the caller with the usage
    optind = 0;  // 0, not 1: glibc starts afresh, so the line can be parsed more than once
    for (;;) {
        const int code = getopt_long(argc, args.data(), "+:h", longOptions, nullptr);
        if (code == -1) break;
        switch (code) {
        case 'h':
        case optHelp: line.help = true; break;
        case optVersion: line.version = true; break;
        case optNoSound: line.noSound = true; break;
        case optFullScreen: line.fullScreen = true; break;
        case optWindowed: line.fullScreen = false; break;
        case optDataDir:
            line.dataDir = optarg;
            if (line.dataDir.empty()) {
                line.error = "option '--data-dir' needs a folder";
                return line;
            }
            break;
        case ':':
            line.error = "option '--data-dir' needs a folder";
            return line;
        default: {
            // A short option is named alone; a long one (unknown, with optopt 0, or given a
            // value it does not take, with its own code) as it was written: getopt_long has
            // stepped past it already.
            line.error = optopt > 0 && optopt < optHelp
                             ? std::string("unknown option '-") + static_cast<char>(optopt) + "'"
                             : std::string("unknown option '") + args[optind - 1] + "'";
            return line;
        }
        }
    }
    if (optind < argc) line.error = std::string("unexpected argument '") + argv[optind] + "'";
    return line;
}
