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

// Places on the keyboard (USB usage ids, as SDL numbers its scancodes) of the keys the game
// plays with by default, and of the window's own, which no play action may take.
namespace scan {
constexpr int P = 19;
constexpr int R = 21;
constexpr int S = 22;
constexpr int Escape = 41;
constexpr int Space = 44;
constexpr int OpenBracket = 47;
constexpr int CloseBracket = 48;
constexpr int F2 = 59;
constexpr int F10 = 67;
constexpr int F11 = 68;
constexpr int Right = 79;
constexpr int Left = 80;
constexpr int Down = 81;
constexpr int Up = 82;
constexpr int KeypadMinus = 86;
constexpr int KeypadPlus = 87;
constexpr int LeftShift = 225;
constexpr int LeftAlt = 226;
constexpr int RightShift = 229;
constexpr int RightAlt = 230;
constexpr int Last = 511;   // the highest SDL may name
}  // namespace scan
