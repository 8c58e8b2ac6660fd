// The process-wide animation settings and the sound switch.
#include "game/settings.h"

#include <cassert>
#include <cstring>

#include "platform/platform.h"
#include "resources/sound_names.h"

namespace {

[[maybe_unused]] bool isSoundName(const char* name) {
    for (const char* known : sounds::all)
        if (std::strcmp(name, known) == 0) return true;
    return false;
}

}  // namespace

int spinSteps = 5;
int flipSteps = 5;
int shrinkSteps = 10;
int fallRate = 25;
bool soundOn = true;

// The Controller slows and speeds all four together in these steps.
int animationSlowdown() { return flipSteps > 5 ? (flipSteps - 5) / 2 : 0; }

void setAnimationSlowdown(int times) {
    if (times < 0) times = 0;
    flipSteps = 5 + 2 * times;
    spinSteps = 5 + 2 * times;
    fallRate = 25 + 5 * times;
    shrinkSteps = 10 + 2 * times;
}

void playSound(const char* resourceName) {
    // A name outside the table is a typo; a release build plays nothing for it.
    assert(isSoundName(resourceName));
    if (soundOn) platform::playWave(resourceName);
}
