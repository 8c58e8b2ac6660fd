// A sound cut by the next one fades out instead of stopping on a sample. The real sound layer
// plays two steady tones, cutting one with the other again and again, on SDL's disk audio
// driver; the stream it writes never jumps by more than the tones themselves move from one
// sample to the next, and once a cut is over only the new tone is heard.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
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

const int rate = 22050;   // the rate the sound layer mixes at: nothing is resampled

// A mono 16-bit wave of a sine that eases in over 3 ms, so its own start never steps.
std::vector<unsigned char> toneWave(double hz, double amplitude, double seconds) {
    std::vector<std::int16_t> s(static_cast<int>(seconds * rate));
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        const double ease = std::min(1.0, i / (0.003 * rate));
        const double v = amplitude * ease * std::sin(2 * M_PI * hz * i / rate);
        s[i] = static_cast<std::int16_t>(std::lround(v * 32767));
    }
    return monoWave(s, rate);
}

// 220 Hz moves at most 0.6 * 2 pi * 220 / 22050 = 0.038 of full scale a sample, 330 Hz at
// most 0.028: while one fades under the other, the sum moves under 0.07.
const std::vector<unsigned char> low = toneWave(220, 0.6, 1.5);
const std::vector<unsigned char> high = toneWave(330, 0.3, 1.5);

}  // namespace

EmbeddedResource findWaveResource(const char* name) {
    const std::string n = name ? name : "";
    if (n == "LOW") return {low.data(), low.size()};
    if (n == "HIGH") return {high.data(), high.size()};
    return {nullptr, 0};
}

namespace {

TEST(SoundCut, TheCutSoundFadesOutWithoutAStep) {
    const std::string file = testing::TempDir() + "spindrel-sound-cut.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    platform::shell::openAudio();
    // Cuts at uneven times, so they meet the tones at all phases.
    const int gapsMs[] = {230, 170, 261, 143, 199, 287, 157, 211};
    for (int i = 0; i < 8; ++i) {
        platform::playWave(i % 2 ? "HIGH" : "LOW");
        SDL_Delay(gapsMs[i]);
    }
    SDL_Delay(200);
    platform::shell::closeAudio();

    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(file.c_str());
    ASSERT_GT(bytes.size(), static_cast<std::size_t>(rate)) << "the disk driver wrote under half a second";
    std::vector<double> x(bytes.size() / 2);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
        x[i] = static_cast<std::int16_t>(lo | (hi << 8)) / 32768.0;
    }
    double peak = 0, step = 0;
    std::size_t worst = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        peak = std::max(peak, std::fabs(x[i]));
        if (std::fabs(x[i] - x[i - 1]) > step) {
            step = std::fabs(x[i] - x[i - 1]);
            worst = i;
        }
    }
    EXPECT_GT(peak, 0.5) << "the low tone was not heard";
    EXPECT_LT(step, 0.08) << "a step of " << step << " at sample " << worst;

    // The last cut gave the high tone the stream: 100 ms before the end, the low one is gone.
    double tail = 0;
    const std::size_t from = x.size() - static_cast<std::size_t>(0.25 * rate);
    for (std::size_t i = from; i < from + static_cast<std::size_t>(0.1 * rate); ++i)
        tail = std::max(tail, std::fabs(x[i]));
    EXPECT_GT(tail, 0.25) << "the high tone was not heard";
    EXPECT_LT(tail, 0.35) << "the low tone was still heard under it";
}

}  // namespace
