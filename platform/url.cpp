// Opening a web address with the desktop's opener, xdg-open. It is started directly, without
// a shell, so the address is never parsed as a command, and never waited for: the loop asks
// after it each turn, reaps it when it ends, and reports a failure to the caller then.
#include "platform/shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

extern char** environ;

namespace platform {

namespace {

// xdg-open may stay until the browser it started ends, and the browser's own exit status is
// no news for the player: an opener still running this long has done its part.
constexpr Uint64 patienceMs = 5000;
// How often the loop looks at a running opener.
constexpr int pollMs = 50;

struct Opener {
    pid_t pid;
    Uint64 startedMs;
    std::function<void(const std::string&)> failed;
};

std::vector<Opener>& running() {
    static std::vector<Opener> openers;
    return openers;
}

// An opener's end in words for the player; "" when it succeeded.
std::string failure(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? "" : "xdg-open ended with exit status " +
                                                   std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "xdg-open was ended by signal " + std::to_string(WTERMSIG(status));
    return "";
}

}  // namespace

void openUrl(const std::string& url, const std::function<void(const std::string&)>& failed) {
    const char* opener = "xdg-open";
    if (url.empty()) {
        if (failed) failed("there is no address to open");
        return;
    }
    char* argv[] = {const_cast<char*>(opener), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid;
    const int error = posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ);
    if (error != 0) {
        if (failed) failed(std::string("xdg-open could not be started: ") + std::strerror(error));
        return;
    }
    running().push_back({pid, SDL_GetTicks64(), failed});
}

namespace shell {

int msUntilOpenerPoll() { return running().empty() ? -1 : pollMs; }

void pollOpeners(Uint64 now) {
    auto& openers = running();
    for (std::size_t i = 0; i < openers.size();) {
        int status = 0;
        const pid_t done = waitpid(openers[i].pid, &status, WNOHANG);
        if (done == 0 || (done < 0 && errno == EINTR)) {
            ++i;
            continue;
        }
        // Out of the list before the player is told: the box runs the loop, which polls again.
        Opener ended = std::move(openers[i]);
        openers.erase(openers.begin() + static_cast<std::ptrdiff_t>(i));
        const std::string why = done == ended.pid ? failure(status) : "";
        if (!why.empty() && now - ended.startedMs < patienceMs && ended.failed) ended.failed(why);
    }
}

}  // namespace shell
}  // namespace platform
