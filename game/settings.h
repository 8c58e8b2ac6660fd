// Process-wide settings that several parts read and the Controller changes: the animation
// step counts (read whenever an animation starts) and the sound switch. They start at fixed
// values in every run and are never stored.
#pragma once

extern int spinSteps;     // 5: frames of a spin or tilt
extern int flipSteps;     // 5: frames of a flip
extern int shrinkSteps;   // 10: frames of an explosion
extern int fallRate;      // 25: fall frames per second of free fall
extern bool soundOn;      // sound effects are played

// Every sound effect of the game goes through here: plays the wave if soundOn is set.
void playSound(const char* resourceName);
