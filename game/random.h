// The one random source of the rules and the cube lettering. Reseeded from the clock at
// every new board; tests replace the clock to make a run repeatable. All in this header, so
// that the hud's lettering shares it without linking the rules.
#pragma once

#include <ctime>
#include <random>

class Random {
public:
    unsigned (*clock)() = wallClockSeconds;

    void seed(unsigned value) { engine.seed(value); }
    void seedFromClock() { seed(clock()); }
    int below(int n) { return static_cast<int>(engine() % static_cast<unsigned>(n)); }

    static unsigned wallClockSeconds() { return static_cast<unsigned>(std::time(nullptr)); }

private:
    std::mt19937 engine;
};

// Built on first use, so that objects made before main may use it; one for the program.
inline Random& gameRandom() {
    static Random random;
    return random;
}
