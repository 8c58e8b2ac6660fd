// The names of the six embedded waves (resources/sounds/<name>.wav), which are the ids every
// sound effect is played by.
#pragma once

namespace sounds {

inline constexpr char click[] = "IDR_CLICK";
inline constexpr char explode[] = "IDR_EXPLODE";
inline constexpr char gameOver[] = "IDR_GAMEOVER";
inline constexpr char levelUp[] = "IDR_LEVELUP";
inline constexpr char flipSwitch[] = "IDR_SWITCH";
inline constexpr char welcome[] = "IDR_WELCOME";

inline constexpr const char* all[] = {click, explode, gameOver, levelUp, flipSwitch, welcome};

}  // namespace sounds
