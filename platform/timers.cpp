// The window's periodic timers, kept as deadlines that the event loop sleeps towards. A loop
// that comes late delivers one tick and sets the next deadline from now, so a slow frame
// never turns into a burst of catch-up ticks.
#include "platform/shell.h"

#include <map>

namespace platform {

namespace {

struct Timer {
    int periodMs;
    Uint64 due;
};

std::map<int, Timer>& timers() {
    static std::map<int, Timer> running;
    return running;
}

}  // namespace

void startTimer(int id, int periodMs) {
    if (periodMs < 1) periodMs = 1;
    timers()[id] = Timer{periodMs, SDL_GetTicks64() + static_cast<Uint64>(periodMs)};
}

void stopTimer(int id) { timers().erase(id); }

namespace shell {

int msUntilNextTimer(Uint64 now) {
    int wait = -1;
    for (const auto& [id, t] : timers()) {
        int left = t.due > now ? static_cast<int>(t.due - now) : 0;
        if (wait < 0 || left < wait) wait = left;
    }
    return wait;
}

void fireDueTimers(Uint64 now, const std::function<void(int)>& onTimer) {
    // Collect first: a handler may start or stop timers, its own included.
    std::vector<int> due;
    for (auto& [id, t] : timers()) {
        if (t.due > now) continue;
        t.due += static_cast<Uint64>(t.periodMs);
        if (t.due <= now) t.due = now + static_cast<Uint64>(t.periodMs);
        due.push_back(id);
    }
    for (int id : due)
        if (timers().count(id) && onTimer) onTimer(id);
}

void stopAllTimers() { timers().clear(); }

}  // namespace shell
}  // namespace platform
