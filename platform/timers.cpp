// The window's periodic timers, kept as deadlines that the event loop sleeps towards. A tick
// that comes a little late keeps the beat; one held up by a slow frame sets the next
// deadline a whole period from now, so the rules never hurry to catch up. In a build with
// SPINDREL_TEST_HOOKS, SPINDREL_TICK_TRACE=1 logs every tick to stderr for the pacing benchmark.
#include "platform/shell.h"

#include <cstdio>
#include <cstdlib>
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
        // A few milliseconds is the loop's own jitter, not a slow frame.
        const Uint64 late = now - t.due, slack = static_cast<Uint64>(t.periodMs) / 8;
        t.due = (late <= slack ? t.due : now) + static_cast<Uint64>(t.periodMs);
        due.push_back(id);
    }
#ifdef SPINDREL_TEST_HOOKS
    static const bool trace = std::getenv("SPINDREL_TICK_TRACE") != nullptr;
#else
    constexpr bool trace = false;
#endif
    for (int id : due) {
        if (trace) {
            const Uint64 c = SDL_GetPerformanceCounter(), f = SDL_GetPerformanceFrequency();
            std::fprintf(stderr, "tick %d %llu\n", id,
                         static_cast<unsigned long long>(c / f * 1000000 + c % f * 1000000 / f));
        }
        if (timers().count(id) && onTimer) onTimer(id);
    }
}

void stopAllTimers() { timers().clear(); }

}  // namespace shell
}  // namespace platform
