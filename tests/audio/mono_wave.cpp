#include "tests/audio/mono_wave.h"

std::vector<unsigned char> monoWave(const std::vector<std::int16_t>& samples, int rate) {
    const auto n = static_cast<std::uint32_t>(samples.size());
    std::vector<unsigned char> w;
    // Little-endian, as RIFF is on every machine.
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) w.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    const auto text = [&](const char* s) { w.insert(w.end(), s, s + 4); };
    text("RIFF");
    put(36 + 2 * n, 4);
    text("WAVE");
    text("fmt ");
    put(16, 4);        // the format chunk's size
    put(1, 2);         // PCM
    put(1, 2);         // one channel
    put(rate, 4);
    put(rate * 2, 4);  // bytes a second
    put(2, 2);         // bytes a frame
    put(16, 2);        // bits a sample
    text("data");
    put(2 * n, 4);
    for (std::int16_t v : samples) put(static_cast<std::uint16_t>(v), 2);
    return w;
}
