// Game-controller buttons as the game sees them, whatever the make of the pad. platform/
// translates SDL's game-controller buttons into these, turns a trigger pulled past its
// half-way point into a press and the left stick pushed past its dead zone into the D-pad's
// presses; held D-pad, stick, shoulder and trigger presses repeat like keys. Back belongs to
// the menu bar and never reaches the game.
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
constexpr int Back = 12;
}  // namespace pad
