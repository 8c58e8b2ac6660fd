// The sound tests' own waves, built in memory in place of the game's.
#pragma once

#include <cstdint>
#include <vector>

// The samples as a mono 16-bit PCM wave file at `rate` frames a second, as the sound layer
// loads the game's.
std::vector<unsigned char> monoWave(const std::vector<std::int16_t>& samples, int rate);
