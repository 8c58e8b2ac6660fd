// Process-wide settings that several parts read and the Controller changes: the animation
// step counts (read whenever an animation starts) and the sound switch. They start at fixed
// values; app/ sets them from the player's saved settings at start-up.
#pragma once

extern int spinSteps;     // 5: frames of a spin or tilt
extern int flipSteps;     // 5: frames of a flip
extern int shrinkSteps;   // 10: frames of an explosion
extern int fallRate;      // 25: fall frames per second of free fall
extern bool soundOn;      // sound effects are played

// How many times the animations have been slowed from the start values (keypad minus undoes
// one, down to 0); setting it puts all four counts at that pace.
int animationSlowdown();
void setAnimationSlowdown(int times);

// Every sound effect of the game goes through here: plays the wave if soundOn is set.
void playSound(const char* resourceName);
