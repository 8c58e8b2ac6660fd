// The volume scales what the real sound layer writes on SDL's disk audio driver: at 100 the
// stream holds the wave's own samples to the bit, at 50 each of them halved.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/shell.h"
#include "resources/resources.h"
#include "tests/audio/mono_wave.h"

namespace {

const int rate = 22050;   // the layer's own rate: nothing is resampled
const int toneFrames = rate / 4;

// A quarter second of a loud 440 Hz sine, mono 16-bit, starting on a sample of its own.
std::vector<std::int16_t> toneSamples() {
    std::vector<std::int16_t> s(toneFrames);
    for (int i = 0; i < toneFrames; ++i)
        s[i] = static_cast<std::int16_t>(std::lround(30000 * std::sin(2 * M_PI * 440 * (i + 1) / rate)));
    return s;
}

const std::vector<std::int16_t> tone = toneSamples();

const std::vector<unsigned char> wave = monoWave(tone, rate);

}  // namespace

EmbeddedResource findWaveResource(const char* name) {
    if (name && std::string(name) == "TONE") return {wave.data(), wave.size()};
    return {nullptr, 0};
}

namespace {

// The tone as one play at this volume writes it, from its first sound on.
std::vector<std::int16_t> playedAt(int percent) {
    const std::string file = testing::TempDir() + "spindrel-volume.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    platform::setSoundVolume(percent);
    platform::shell::openAudio();
    platform::playWave("TONE");
    SDL_Delay(500);
    platform::shell::closeAudio();
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(file.c_str());
    std::vector<std::int16_t> out;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    std::size_t first = 0;
    while (first < out.size() && out[first] == 0) ++first;
    return std::vector<std::int16_t>(out.begin() + static_cast<long>(first), out.end());
}

TEST(Volume, FullIsTheWaveToTheBitAndHalfHalvesEverySample) {
    struct Case {
        int percent;
        int divisor;
    };
    for (const Case c : {Case{100, 1}, Case{50, 2}, Case{10, 10}}) {
        const std::vector<std::int16_t> heard = playedAt(c.percent);
        ASSERT_GE(heard.size(), tone.size()) << c.percent << "%: the tone was not written whole";
        int off = 0;
        for (std::size_t i = 0; i < tone.size(); ++i)
            if (heard[i] != tone[i] / c.divisor && off++ == 0)
                ADD_FAILURE() << c.percent << "%: sample " << i << " is " << heard[i]
                              << ", not " << tone[i] / c.divisor;
        EXPECT_EQ(off, 0) << c.percent << "%";
        for (std::size_t i = tone.size(); i < heard.size(); ++i)
            ASSERT_EQ(heard[i], 0) << c.percent << "%: nothing after the tone";
    }
}

TEST(Volume, NoneIsSilence) {
    const std::string file = testing::TempDir() + "spindrel-volume-none.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    platform::setSoundVolume(0);
    platform::shell::openAudio();
    platform::playWave("TONE");
    SDL_Delay(400);
    platform::shell::closeAudio();
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(file.c_str());
    ASSERT_GT(bytes.size(), static_cast<std::size_t>(rate / 2)) << "the driver wrote nothing";
    for (char b : bytes) ASSERT_EQ(b, 0);
    platform::setSoundVolume(100);
}

}  // namespace
