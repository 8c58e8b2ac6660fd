// The shared random source, built on first use so that objects made before main may use it.
#include "game/random.h"

#include <ctime>

unsigned Random::wallClockSeconds() { return static_cast<unsigned>(std::time(nullptr)); }

Random& gameRandom() {
    static Random random;
    return random;
}
