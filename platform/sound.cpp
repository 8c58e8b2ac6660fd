// One-at-a-time sound effects through SDL_mixer on a single channel: a new sound cuts off
// the one playing. Waves come from the embedded resources and are decoded once. Without an
// audio device, or with a wave that will not decode, the game simply stays silent.
#include "platform/shell.h"

#include <SDL_mixer.h>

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

}  // namespace

void playWave(const std::string& resourceName) {
    if (!audioTried) pending = resourceName;
    if (!audioOpen) return;
    if (Mix_Chunk* chunk = chunkFor(resourceName)) Mix_PlayChannel(0, chunk, 0);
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
    Mix_AllocateChannels(1);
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
