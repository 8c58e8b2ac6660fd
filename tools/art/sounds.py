"""The six sound effects, synthesised: a welcome jingle, the swish of a flip, the click of a
landing block, the burst of an explosion, the rising fanfare of a level and the falling
phrase of a game over, each in the stored form the game expects."""
import struct

import numpy as np

import adpcm
import tex

PEAK = 0.82  # headroom: nothing clips


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def env_adsr(n, rate, a, d, s, r, hold):
    t = np.arange(n) / rate
    e = np.where(t < a, t / a, 1.0)
    e = np.where((t >= a) & (t < a + d), 1 - (1 - s) * (t - a) / d, e)
    e = np.where((t >= a + d) & (t < hold), s, e)
    e = np.where(t >= hold, s * np.exp(-(t - hold) / r), e)
    return e


def tone(freq, dur, rate, partials, decay, vibrato=0.0, bend=0.0, total=None, attack=0.004):
    """A note of additive partials [(multiple, level, decay factor)], below Nyquist only,
    with a short attack and release so it neither clicks in nor out."""
    n = int(round((total or dur) * rate))
    t = np.arange(n) / rate
    f = freq * (1 + vibrato * np.sin(2 * np.pi * 5.5 * t) * np.clip(t / 0.15, 0, 1)) * 2 ** (bend * t / 12)
    phase = 2 * np.pi * np.cumsum(f) / rate
    out = np.zeros(n)
    for mult, level, dk in partials:
        if freq * mult * (1 + abs(vibrato)) * 2 ** max(0, bend * t[-1] / 12) >= rate / 2 * 0.9:
            continue
        out += level * np.sin(phase * mult) * np.exp(-t * decay * dk)
    release = min(0.03, t[-1] / 3)
    env = np.clip(t / attack, 0, 1) * np.clip((t[-1] - t) / release, 0, 1)
    return out * env


def place(buf, sig, at, rate):
    i = int(round(at * rate))
    j = min(len(buf), i + len(sig))
    buf[i:j] += sig[:j - i]


def loudest_db(x, rate, window=0.15):
    """RMS in dB below full scale of the loudest stretch of `window` seconds."""
    w = max(1, min(len(x), int(window * rate)))
    power = np.concatenate([[0], np.cumsum(x * x)])
    return 10 * np.log10(max(((power[w:] - power[:-w]) / w).max(), 1e-12))


def fades(x, rate, fade_in, fade_out):
    """Raised-cosine fades at both ends, in seconds, so nothing starts or stops with a click."""
    x = x.copy()
    for n, sl in ((int(fade_in * rate), slice(None)), (int(fade_out * rate), slice(None, None, -1))):
        if n:
            ramp = 0.5 - 0.5 * np.cos(np.pi * np.arange(n) / n)
            x[sl][:n] *= ramp
    return x


def level(x, rate, loudness, fade_out, fade_in=0.003):
    """Brings the loudest 150 ms of a sound to `loudness` dB RMS, with a gentle limiter that
    keeps its peaks under PEAK, and fades its ends. The mix is set here: the explosion the
    loudest, the jingles level with it, the flip and the landing well under it."""
    x = x - x.mean()
    for _ in range(6):
        x = x * 10 ** ((loudness - loudest_db(x, rate)) / 20)
        over = np.abs(x) > 0.7 * PEAK
        if over.any():
            knee = 0.7 * PEAK
            room = PEAK - knee
            y = np.abs(x)
            y = np.where(over, knee + room * np.tanh((y - knee) / room), y)
            x = np.sign(x) * y
    return fades(x, rate, fade_in, fade_out)


# Loudest 150 ms of each sound, dB RMS below full scale.
EXPLOSION_DB = -10.5
JINGLE_DB = EXPLOSION_DB - 1.0
QUIET_DB = EXPLOSION_DB - 6.0


def lowpass(x, cutoff, rate):
    """One-pole low pass with a cutoff that may change over time (an array)."""
    cutoff = np.broadcast_to(cutoff, x.shape)
    a = 1 - np.exp(-2 * np.pi * cutoff / rate)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def bandpass(x, centre, q, rate):
    """State-variable band pass with a moving centre frequency."""
    centre = np.broadcast_to(centre, x.shape)
    f = 2 * np.sin(np.pi * np.minimum(centre, rate / 6) / rate)
    damp = 1.0 / q
    low = band = 0.0
    y = np.empty_like(x)
    for i in range(len(x)):
        high = x[i] - low - damp * band
        band += f[i] * high
        low += f[i] * band
        y[i] = band
    return y


MARIMBA = [(1, 1.0, 1.0), (4, 0.35, 4.0), (10, 0.08, 8.0)]
BELL = [(1, 1.0, 1.0), (2, 0.5, 1.6), (3, 0.25, 2.2), (4.2, 0.12, 3.0)]
BRASS = [(k, 1.0 / k, 0.4 + 0.25 * k) for k in range(1, 10)]


def welcome(rate=8000, dur=3.26):
    buf = np.zeros(int(round(dur * rate)))
    beat = 0.18
    melody = [(0, 72), (1, 76), (2, 79), (3, 84), (5, 83), (6, 79), (7, 81), (8, 83)]
    for step, m in melody:
        place(buf, tone(midi_hz(m), 0.8, rate, MARIMBA, 4.5) * 0.8, step * beat, rate)
    # The first note is struck as a chord, so the jingle opens as loud as it closes.
    for m in (64, 67):
        place(buf, tone(midi_hz(m), 0.8, rate, MARIMBA, 3.5) * 0.6, 0, rate)
    # The closing chord rings out.
    for m, lvl in ((84, 0.5), (79, 0.3), (76, 0.3), (72, 0.28)):
        place(buf, tone(midi_hz(m), 1.6, rate, BELL, 1.6) * lvl, 9 * beat, rate)
    for step, m in ((0, 48), (5, 43), (9, 48)):
        place(buf, tone(midi_hz(m), 1.4, rate, [(1, 1, 1), (2, 0.4, 1.5), (3, 0.15, 2)], 1.8) * 0.6,
              step * beat, rate)
    return level(buf, rate, JINGLE_DB, 0.03)


def switch(rate=11025, dur=0.49):
    n = int(round(dur * rate))
    t = np.arange(n) / rate
    noise = tex.rng(401).standard_normal(n)
    # Up and down again, like something whipped through the air.
    centre = 500 + 3200 * np.sin(np.pi * np.clip(t / 0.32, 0, 1)) ** 1.5
    sig = bandpass(noise, centre, 2.5, rate)
    env = np.clip(t / 0.06, 0, 1) ** 2 * np.exp(-np.clip(t - 0.06, 0, None) / 0.11)
    return level(sig * env, rate, QUIET_DB, 0.03)


def click(rate=8000, dur=0.06):
    n = int(round(dur * rate))
    t = np.arange(n) / rate
    knock = (np.sin(2 * np.pi * 1450 * t) * np.exp(-t / 0.006) +
             0.6 * np.sin(2 * np.pi * 620 * t) * np.exp(-t / 0.012) +
             0.25 * np.sin(2 * np.pi * 2900 * t) * np.exp(-t / 0.003))
    tick = tex.rng(402).standard_normal(n) * np.exp(-t / 0.0015) * 0.6
    sig = knock + tick
    sig[:2] *= (0.3, 0.7)
    x = sig - sig.mean() * np.exp(-t / 0.01)
    return level(x, rate, QUIET_DB, 0.02, fade_in=0)


def explode(rate=8000, dur=0.64):
    n = int(round(dur * rate))
    t = np.arange(n) / rate
    r = tex.rng(403)
    noise = r.standard_normal(n)
    cutoff = 300 + 3400 * np.exp(-t / 0.09)
    body = lowpass(lowpass(noise, cutoff, rate), cutoff * 1.3, rate) * 3
    env = np.clip(t / 0.004, 0, 1) * np.exp(-t / 0.17)
    # The thump under it: a drop from 110 to 42 Hz with its octave, so small speakers carry it.
    sweep = np.cumsum(68 * np.exp(-t / 0.07) + 42) / rate
    thump = (np.sin(2 * np.pi * sweep) + 0.35 * np.sin(4 * np.pi * sweep)) * np.exp(-t / 0.16)
    thump *= np.clip(t / 0.003, 0, 1)
    # The crackle: sharp grains near the top of the band, thinning out as the burst dies.
    crackle = np.zeros(n)
    for _ in range(70):
        i = int(r.uniform(0.005, 0.5) * rate)
        k = min(24, n - i)
        grain = r.standard_normal(k) * np.exp(-np.arange(k) / 4)
        crackle[i:i + k] += np.diff(np.concatenate([[0], grain])) * r.uniform(0.4, 1.0)
    crackle *= np.exp(-t / 0.22) * 0.9
    return level(body * env * 0.8 + thump * 1.3 + crackle, rate, EXPLOSION_DB, 0.06, fade_in=0.002)


def level_up(rate=22050, dur=1.03):
    buf = np.zeros(int(round(dur * rate)))
    steps = [(0.00, 67), (0.10, 72), (0.20, 76), (0.30, 79)]
    for at, m in steps:
        place(buf, tone(midi_hz(m), 0.25, rate, BRASS, 7.0) * 0.9, at, rate)
        place(buf, tone(midi_hz(m - 12), 0.25, rate, BRASS, 7.0) * 0.5, at, rate)
    # The top note held with vibrato over a major chord.
    n_hold = len(buf) - int(0.40 * rate)
    for m, lvl in ((84, 0.6), (79, 0.25), (76, 0.22), (72, 0.22)):
        note = tone(midi_hz(m), n_hold / rate, rate, BRASS, 2.2, vibrato=0.006 if m == 84 else 0.0)
        note *= np.clip(np.arange(len(note)) / (0.02 * rate), 0, 1)
        place(buf, note * lvl, 0.40, rate)
    t = np.arange(len(buf)) / rate
    shimmer = tone(midi_hz(96), dur, rate, [(1, 1, 1)], 3.0) * 0.12 * (t > 0.4)
    buf += shimmer[:len(buf)]
    return level(buf, rate, JINGLE_DB, 0.12)


def game_over(rate=11025, dur=1.45):
    n = adpcm.SAMPLES_PER_BLOCK * int(round(dur * rate / adpcm.SAMPLES_PER_BLOCK))
    buf = np.zeros(n)
    # Three steps down and a long last note that sags, like a sad trombone.
    phrase = [(0.00, 67, 0.30), (0.30, 66, 0.30), (0.60, 65, 0.30)]
    for at, m, d in phrase:
        note = tone(midi_hz(m), d, rate, BRASS, 3.0, total=d + 0.05)
        note *= np.clip(np.arange(len(note)) / (0.015 * rate), 0, 1)
        note *= np.clip((len(note) - np.arange(len(note))) / (0.06 * rate), 0, 1)
        place(buf, note * 0.8, at, rate)
    last = tone(midi_hz(64), 0.55, rate, BRASS, 2.6, vibrato=0.012, bend=-1.2)
    last *= np.clip(np.arange(len(last)) / (0.015 * rate), 0, 1)
    place(buf, last * 0.85, 0.90, rate)
    return level(buf, rate, JINGLE_DB, 0.15)


def pcm_wav(x, rate, bits):
    if bits == 8:
        data = np.clip(np.round(128 + x * 127), 0, 255).astype(np.uint8).tobytes()
    else:
        data = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2").tobytes()
    block = bits // 8
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * block, block, bits)
    chunks = b"fmt " + struct.pack("<I", 16) + fmt + b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        chunks += b"\0"
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def all_sounds():
    gameover = game_over()
    samples = [int(v) for v in np.clip(np.round(gameover * 32767), -32768, 32767)]
    return {
        "IDR_WELCOME": pcm_wav(welcome(), 8000, 16),
        "IDR_SWITCH": pcm_wav(switch(), 11025, 8),
        "IDR_CLICK": pcm_wav(click(), 8000, 8),
        "IDR_EXPLODE": pcm_wav(explode(), 8000, 8),
        "IDR_LEVELUP": pcm_wav(level_up(), 22050, 8),
        "IDR_GAMEOVER": adpcm.wav_bytes(samples, 11025),
    }
