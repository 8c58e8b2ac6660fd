// Opening a web address with the desktop's opener, xdg-open. It is started directly, without
// a shell, so the address is never parsed as a command; a missing opener, or one that gives
// up at once, counts as a failure the caller can tell the player about.
#include "platform/shell.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace platform {

namespace {

// xdg-open may stay until the browser it started ends; a run of its own this long is taken
// as success, and it is reaped later.
constexpr int patienceMs = 1500;

std::vector<pid_t>& waiting() {
    static std::vector<pid_t> pids;
    return pids;
}

void reapFinished() {
    auto& pids = waiting();
    for (std::size_t i = 0; i < pids.size();) {
        if (waitpid(pids[i], nullptr, WNOHANG) != 0) pids.erase(pids.begin() + i);
        else ++i;
    }
}

}  // namespace

bool openUrl(const std::string& url) {
    reapFinished();
    if (url.empty()) return false;
    const char* opener = "xdg-open";
    char* argv[] = {const_cast<char*>(opener), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) return false;
    for (int waited = 0; waited < patienceMs; waited += 20) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR) return false;
        SDL_Delay(20);
    }
    waiting().push_back(pid);
    return true;
}

}  // namespace platform
