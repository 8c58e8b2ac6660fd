// Virtual-key codes the game's key map is written in (Windows-style values). platform/
// translates SDL keys into them, auto-repeats included.
#pragma once

namespace vk {
constexpr int Shift = 0x10;      // either Shift key
constexpr int Space = 0x20;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int P = 0x50;
constexpr int R = 0x52;
constexpr int S = 0x53;
constexpr int Add = 0x6B;        // keypad plus
constexpr int Subtract = 0x6D;   // keypad minus
constexpr int F2 = 0x71;
constexpr int F11 = 0x7A;       // also Alt+Enter
constexpr int OpenBracket = 0xDB;
constexpr int CloseBracket = 0xDD;
}  // namespace vk
