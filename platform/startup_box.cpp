// The message box shown when the game's window could not be made. SDL draws it in a process
// of its own, so it is run here in a helper in a process group of its own: a signal that
// ends the game (SIGTERM, SIGINT, or SIGKILL through the helper's parent-death signal) takes
// the whole group, box included, down with it.
#include "platform/shell.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstdio>

namespace platform::shell {

namespace {

volatile sig_atomic_t boxGroup = 0;

void endBox(int) {
    if (boxGroup > 0) kill(-boxGroup, SIGKILL);
}

// SDL's box does not wrap its text: one long line would run off the screen.
std::string wrapped(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t lineStart = 0, lastSpace = std::string::npos;
    for (char c : text) {
        out += c;
        if (c == '\n') {
            lineStart = out.size();
            lastSpace = std::string::npos;
        } else if (c == ' ') {
            lastSpace = out.size() - 1;
        }
        if (out.size() - lineStart > width && lastSpace != std::string::npos) {
            out[lastSpace] = '\n';
            lineStart = lastSpace + 1;
            lastSpace = std::string::npos;
        }
    }
    return out;
}

// In the helper: the game gone, the box and SDL's own drawing process go too.
void endOwnGroup(int) { kill(0, SIGKILL); }

[[noreturn]] void runHelper(pid_t game, const std::string& text, const std::string& caption) {
    setpgid(0, 0);
    struct sigaction gone {};
    gone.sa_handler = endOwnGroup;
    sigaction(SIGTERM, &gone, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != game) _exit(1);   // the game ended before the line above
    const std::string lines = wrapped(text, 72);
    // The box goes wherever it can be seen: a video driver asked for by name may be the one
    // that failed (SDL 3 honours it for the box too).
    unsetenv("SDL_VIDEODRIVER");
    // SDL shows the box from a child it forks; with its video started here first (its input
    // method and bus threads running) that child failed to come up in about one start in ten
    // on a busy machine, so the box is asked for with SDL's video left alone, and once more
    // should it still fail.
    bool shown = false;
    for (int attempt = 0; !shown && attempt < 2; ++attempt)
        shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), lines.c_str(),
                                         nullptr) == 0;
    _exit(shown ? 0 : 1);
}

}  // namespace

void startupMessageBox(const std::string& text, const std::string& caption) {
    // Said on stderr too: started from a terminal, that is where a player looks.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    const pid_t game = getpid();
    const pid_t helper = fork();
    if (helper < 0) return;
    if (helper == 0) runHelper(game, text, caption);
    setpgid(helper, helper);   // either side may get there first
    boxGroup = helper;
    struct sigaction end {}, oldTerm {}, oldInt {};
    end.sa_handler = endBox;
    sigaction(SIGTERM, &end, &oldTerm);
    sigaction(SIGINT, &end, &oldInt);
    int status = 0;
    while (waitpid(helper, &status, 0) < 0 && errno == EINTR) {}
    boxGroup = 0;
    sigaction(SIGTERM, &oldTerm, nullptr);
    sigaction(SIGINT, &oldInt, nullptr);
}

}  // namespace platform::shell
