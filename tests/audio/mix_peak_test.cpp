// The mix never reaches full scale. The real sound layer plays the game's own waves on SDL's
// disk audio driver as a cascade asks for them, each later sound at every offset into the one
// it cuts; the stream it writes holds no sample at full scale, which is where voices summed
// past it are clipped.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/shell.h"
#include "resources/sound_names.h"

namespace {

const int rate = 22050;
const int bufferMs = 1000 * 512 / rate;   // one callback of the mixer: a request waits for it

struct Capture {
    std::vector<std::int16_t> samples;
    std::size_t fullScale = 0, first = 0;
};

Capture readCapture(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Capture c;
    c.samples.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
        c.samples[i] = static_cast<std::int16_t>(lo | (hi << 8));
        if (c.samples[i] >= 32767 || c.samples[i] <= -32767) {
            if (c.fullScale++ == 0) c.first = i;
        }
    }
    return c;
}

TEST(MixPeak, CascadeSoundsNeverReachFullScale) {
    const std::string file = testing::TempDir() + "spindrel-mix-peak.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    platform::shell::openAudio();
    // What a cascade asks for: a flip, then the explosion of the match it makes, alone or
    // after the clicks of three blocks landing in the same tick; and the clicks of blocks
    // falling into the gap while the explosion still sounds. The later sounds come one
    // callback later each round, through the whole of the first.
    struct Case {
        const char* first;
        int firstMs;
        std::vector<const char*> then;
    };
    const Case cases[] = {
        {sounds::flipSwitch, 490, {sounds::explode}},
        {sounds::flipSwitch, 490, {sounds::click, sounds::click, sounds::click, sounds::explode}},
        {sounds::explode, 640, {sounds::click}},
    };
    for (const Case& c : cases) {
        for (int offset = 0; offset <= c.firstMs; offset += bufferMs) {
            platform::playWave(c.first);
            SDL_Delay(offset);
            for (const char* name : c.then) platform::playWave(name);
            SDL_Delay(2 * bufferMs);
        }
    }
    SDL_Delay(200);
    platform::shell::closeAudio();
    const Capture c = readCapture(file);
    std::remove(file.c_str());
    ASSERT_GT(c.samples.size(), static_cast<std::size_t>(rate)) << "the disk driver wrote under a second";
    int peak = 0;
    for (std::int16_t s : c.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 16000) << "the sounds were not heard";
    EXPECT_EQ(c.fullScale, 0u) << "samples at full scale, the first at " << c.first << " ("
                               << c.first * 1000.0 / rate << " ms)";
}

}  // namespace
