// One-at-a-time sound effects through SDL_mixer: a new sound cuts off the one playing,
// which fades out over a few milliseconds instead of stopping on a sample (a click). Waves
// come from the embedded resources and are decoded once. Without an audio device, or with a
// wave that will not decode, the game simply stays silent.
#include "platform/shell.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <utility>

#include "resources/resources.h"

namespace platform {

namespace {

bool audioOpen = false;
bool audioTried = false;
// A sound asked for before the device opens (the welcome, with the first frame) plays then.
std::string pending;

// Decoded chunks by name; a wave that failed to decode is kept as null so it is not retried.
std::map<std::string, Mix_Chunk*>& chunks() {
    static std::map<std::string, Mix_Chunk*> cache;
    return cache;
}

Mix_Chunk* chunkFor(const std::string& name) {
    auto it = chunks().find(name);
    if (it != chunks().end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    EmbeddedResource wave = findWaveResource(name.c_str());
    if (wave.data) {
        SDL_RWops* rw = SDL_RWFromConstMem(wave.data, static_cast<int>(wave.size));
        if (rw) chunk = Mix_LoadWAV_RW(rw, 1);
    }
    chunks()[name] = chunk;
    return chunk;
}

// Channels take turns: the new sound starts on a free one while the one it cuts fades out.
// The fade is an effect applied sample by sample; SDL_mixer's own fade steps its volume once
// per mixing buffer, which clicks as a cut does.
constexpr int channelCount = 4;
constexpr int fadeMs = 5;
int fadeFrames = 0;        // the fade's length at the device's rate; 0: cut outright
int deviceChannels = 1;
int current = -1;          // the channel of the sound heard now
// Frames of its fade each cut channel has had; written by the mixer's thread.
std::atomic<int> faded[channelCount];

void fadeOut(int channel, void* stream, int length, void*) {
    auto* samples = static_cast<Sint16*>(stream);
    const int frames = length / static_cast<int>(sizeof(Sint16)) / deviceChannels;
    int k = faded[channel].load(std::memory_order_relaxed);
    for (int i = 0; i < frames; ++i, ++k) {
        const int gain = std::max(fadeFrames - k, 0);
        for (int c = 0; c < deviceChannels; ++c) {
            Sint16& v = samples[i * deviceChannels + c];
            v = static_cast<Sint16>(v * gain / fadeFrames);
        }
    }
    faded[channel].store(std::min(k, fadeFrames), std::memory_order_relaxed);
}

bool silent(int channel) {
    return !Mix_Playing(channel) || faded[channel].load(std::memory_order_relaxed) >= fadeFrames;
}

// A channel that is not heard any more; if all are still fading (sounds asked for within a
// few milliseconds), the one nearest its end.
int freeChannel() {
    int best = current == 0 ? 1 : 0;
    for (int c = 0; c < channelCount; ++c) {
        if (c == current) continue;
        if (silent(c)) return c;
        if (faded[c].load(std::memory_order_relaxed) > faded[best].load(std::memory_order_relaxed))
            best = c;
    }
    return best;
}

}  // namespace

void playWave(const std::string& resourceName) {
    if (!audioTried) pending = resourceName;
    if (!audioOpen) return;
    Mix_Chunk* chunk = chunkFor(resourceName);
    if (!chunk) return;
    if (fadeFrames == 0) {
        Mix_PlayChannel(0, chunk, 0);
        return;
    }
    if (current >= 0 && Mix_Playing(current)) {
        faded[current].store(0, std::memory_order_relaxed);
        if (!Mix_RegisterEffect(current, fadeOut, nullptr, nullptr)) Mix_HaltChannel(current);
    }
    const int next = freeChannel();
    Mix_HaltChannel(next);   // drops what is left of it and its fade
    Mix_PlayChannel(next, chunk, 0);
    current = next;
}

namespace shell {

void openAudio() {
    audioTried = true;
    const std::string asked = std::move(pending);
    pending.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    // The waves are mono and none is sampled above 22050 Hz: mixing at that rate loses
    // nothing, and the decoded chunks and their conversion take a quarter of what they
    // would at 44.1 kHz stereo. 512 frames keep the latency of 1024 at the higher rate.
    if (Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 1, 512) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(channelCount);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The fade works on 16-bit samples, which is what was asked for; anything else cuts.
    fadeFrames = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS && channels > 0) {
        deviceChannels = channels;
        fadeFrames = std::max(1, rate * fadeMs / 1000);
    }
    current = -1;
    audioOpen = true;
    if (!asked.empty()) playWave(asked);
}

void closeAudio() {
    if (!audioOpen) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks())
        if (chunk) Mix_FreeChunk(chunk);
    chunks().clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioOpen = false;
    audioTried = false;
}

}  // namespace shell
}  // namespace platform
