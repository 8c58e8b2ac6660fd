// The one random source of the rules and the cube lettering. Reseeded from the clock at
// every new board; tests replace the clock to make a run repeatable.
#pragma once

#include <random>

class Random {
public:
    unsigned (*clock)() = wallClockSeconds;

    void seed(unsigned value) { engine.seed(value); }
    void seedFromClock() { seed(clock()); }
    int below(int n) { return static_cast<int>(engine() % static_cast<unsigned>(n)); }

    static unsigned wallClockSeconds();

private:
    std::mt19937 engine;
};

Random& gameRandom();
