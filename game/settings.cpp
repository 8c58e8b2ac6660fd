// The process-wide animation settings and the sound switch.
#include "game/settings.h"

#include "platform/platform.h"

int spinSteps = 5;
int flipSteps = 5;
int shrinkSteps = 10;
int fallRate = 25;
bool soundOn = true;

void playSound(const char* resourceName) {
    if (soundOn) platform::playWave(resourceName);
}
