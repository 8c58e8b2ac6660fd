// Game-controller buttons as the game sees them, whatever the make of the pad. platform/
// translates SDL's game-controller buttons into these and turns a trigger pulled past its
// half-way point into a press; held D-pad, shoulder and trigger presses repeat like keys.
#pragma once

namespace pad {
constexpr int DpadUp = 1;
constexpr int DpadDown = 2;
constexpr int DpadLeft = 3;
constexpr int DpadRight = 4;
constexpr int A = 5;
constexpr int B = 6;
constexpr int LeftShoulder = 7;
constexpr int RightShoulder = 8;
constexpr int Start = 9;
constexpr int LeftTrigger = 10;
constexpr int RightTrigger = 11;
}  // namespace pad
