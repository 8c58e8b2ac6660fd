// One-at-a-time sound effects on SDL's own audio: a new sound cuts off the one playing,
// which fades out over a few milliseconds instead of stopping on a sample (a click), while
// the new one fades in under it. Waves
// come from the embedded resources and are decoded once, by SDL (PCM and MS ADPCM), into the
// device's format. Without an audio device, or with a wave that will not decode, the game
// simply stays silent.
#include "platform/shell.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "resources/resources.h"

namespace platform {

namespace {

// The waves are mono and none is sampled above 22050 Hz: mixing at that rate loses nothing,
// and the decoded sounds take a quarter of what they would at 44.1 kHz stereo. 512 frames
// keep the latency of 1024 at the higher rate. SDL converts for the hardware if it must.
constexpr int mixRate = 22050;
constexpr Uint16 mixSamples = 512;
constexpr int fadeMs = 5;
constexpr int fadeFrames = mixRate * fadeMs / 1000;

SDL_AudioDeviceID device = 0;
bool audioTried = false;
// A sound asked for before the device opens (the welcome, with the first frame) plays then.
std::string pending;

using Samples = std::vector<Sint16>;

// Decoded sounds by name; a wave that failed to decode is kept empty so it is not retried.
std::map<std::string, Samples>& sounds() {
    static std::map<std::string, Samples> cache;
    return cache;
}

Samples decode(const EmbeddedResource& wave) {
    Samples out;
    SDL_RWops* rw = SDL_RWFromConstMem(wave.data, static_cast<int>(wave.size));
    if (!rw) return out;
    SDL_AudioSpec form;   // the wave's own sample format, channels and rate
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &form, &buffer, &length)) return out;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, form.format, form.channels, form.freq, AUDIO_S16SYS, 1, mixRate) >= 0) {
        // The conversion works in place in a buffer len_mult times the wave, far more than
        // it fills: left uninitialised, the pages it never writes are never taken. The sound
        // keeps only what it comes to.
        std::unique_ptr<Uint8[]> work(new Uint8[static_cast<std::size_t>(length) * cvt.len_mult]);
        std::memcpy(work.get(), buffer, length);
        cvt.buf = work.get();
        cvt.len = static_cast<int>(length);
        if (!cvt.needed || SDL_ConvertAudio(&cvt) == 0) {
            const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
            out.resize(bytes / sizeof(Sint16));
            std::memcpy(out.data(), work.get(), out.size() * sizeof(Sint16));
        }
    }
    SDL_FreeWAV(buffer);
    return out;
}

const Samples& soundFor(const std::string& name) {
    auto it = sounds().find(name);
    if (it != sounds().end()) return it->second;
    EmbeddedResource wave = findWaveResource(name.c_str());
    return sounds()[name] = wave.data ? decode(wave) : Samples();
}

// Voices take turns: the new sound starts on a free one while the ones it cuts fade out.
// Each voice has a level, 0 to fadeFrames, that moves one step a frame: the sound heard now
// rises to the full level, every cut one falls to silence. Only the one heard now ever
// rises, and it starts at what the others leave, so the levels never sum past the full one
// and the mix is never louder than the loudest wave: no two voices sum past full scale.
// Their state is shared with SDL's audio thread and changed only with the device locked.
struct Voice {
    const Samples* sound = nullptr;   // null: silent
    std::size_t at = 0;               // the next frame to play
    int level = 0;                    // its gain, in fadeFrames
    bool cut = false;                 // falling to silence
};

constexpr int voiceCount = 4;
Voice voices[voiceCount];
int volume = 100;   // per cent of the waves' own level, for every voice
int current = -1;   // the voice heard now

// The levels of every voice but one.
int levelsBesides(int voice) {
    int sum = 0;
    for (int c = 0; c < voiceCount; ++c)
        if (c != voice && voices[c].sound) sum += voices[c].level;
    return sum;
}

// The voices summed into the stream, each at its level and the volume; the sum saturates
// rather than wraps, though the levels keep it within the loudest wave. The volume scales
// in the same division as the level, so at 100 the samples are the waves' own to the bit.
void mixVoices(Sint16* out, int frames) {
    std::fill(out, out + frames, Sint16(0));
    for (Voice& v : voices) {
        if (!v.sound) continue;
        const Samples& s = *v.sound;
        for (int i = 0; i < frames && v.at < s.size(); ++i, ++v.at) {
            if (v.cut && v.level == 0) break;
            const int sample = s[v.at] * v.level * volume / (fadeFrames * 100);
            out[i] = static_cast<Sint16>(std::clamp(out[i] + sample, -32768, 32767));
            if (v.cut) --v.level;
            else if (v.level < fadeFrames) ++v.level;
        }
        if (v.at >= s.size() || (v.cut && v.level == 0)) v = Voice();
    }
}

// Runs on SDL's audio thread.
void mix(void*, Uint8* stream, int length) {
    mixVoices(reinterpret_cast<Sint16*>(stream), length / static_cast<int>(sizeof(Sint16)));
}

// A voice that is not heard any more; if all are still fading (sounds asked for within a
// few milliseconds), the quietest, dropped with what is left of its fade.
int freeVoice() {
    int best = current == 0 ? 1 : 0;
    for (int c = 0; c < voiceCount; ++c) {
        if (c == current) continue;
        if (!voices[c].sound) return c;
        if (voices[c].level < voices[best].level) best = c;
    }
    return best;
}

}  // namespace

void playWave(const std::string& resourceName) {
    if (!audioTried) pending = resourceName;
    if (device == 0) return;
    const Samples& sound = soundFor(resourceName);
    if (sound.empty()) return;
    SDL_LockAudioDevice(device);
    if (current >= 0 && voices[current].sound) {
        // A sound cut before a frame of it was heard has nothing to fade: several asked for
        // in one tick (blocks landing together) would otherwise all fade out at once.
        if (voices[current].at == 0) voices[current] = Voice();
        else voices[current].cut = true;
    }
    const int next = freeVoice();
    // Alone it starts at once at the full level; over a cut sound it rises as that one falls.
    voices[next] = Voice{&sound, 0, fadeFrames - std::min(fadeFrames, levelsBesides(next)), false};
    current = next;
    SDL_UnlockAudioDevice(device);
}

void setSoundVolume(int percent) {
    percent = std::clamp(percent, 0, 100);
    if (device == 0) {
        volume = percent;
        return;
    }
    SDL_LockAudioDevice(device);
    volume = percent;
    SDL_UnlockAudioDevice(device);
}

namespace shell {

void openAudio() {
    audioTried = true;
    const std::string asked = std::move(pending);
    pending.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = mixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = mixSamples;
    want.callback = mix;
    SDL_AudioSpec have;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    for (Voice& v : voices) v = Voice();
    current = -1;
    SDL_PauseAudioDevice(device, 0);
    if (!asked.empty()) playWave(asked);
}

void closeAudio() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    device = 0;
    for (Voice& v : voices) v = Voice();
    sounds().clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioTried = false;
}

}  // namespace shell
}  // namespace platform
