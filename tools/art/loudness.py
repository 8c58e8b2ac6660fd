"""Prints the loudness of each sound of the game as stored: RMS in dB below full scale over
its first 150 ms, over its loudest 150 ms, and over its last 20 ms, with the loudest window
against the explosion's. Reads the waves from resources/sounds (or from the folder given)."""
import os
import struct
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import adpcm  # noqa: E402

NAMES = ["IDR_EXPLODE", "IDR_SWITCH", "IDR_CLICK", "IDR_WELCOME", "IDR_LEVELUP", "IDR_GAMEOVER"]


def read_wave(data):
    """Samples in -1..1 and the rate of a mono PCM or Microsoft ADPCM wave."""
    chunks = {}
    at = 12
    while at + 8 <= len(data):
        cid, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        chunks[cid] = data[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)
    form, _, rate, _, _, bits = struct.unpack("<HHIIHH", chunks[b"fmt "][:16])
    raw = chunks[b"data"]
    if form == 2:
        n = struct.unpack("<I", chunks[b"fact"])[0]
        x = np.array(adpcm.decode(raw)[:n], dtype=float) / 32768
    elif bits == 8:
        x = (np.frombuffer(raw, np.uint8).astype(float) - 128) / 128
    else:
        x = np.frombuffer(raw, "<i2").astype(float) / 32768
    return x, rate


def db(x):
    return 10 * np.log10(max(float(np.mean(x * x)), 1e-12))


def measure(x, rate):
    """(first 150 ms, loudest 150 ms, last 20 ms) in dB RMS; a wave shorter than a window is
    measured whole."""
    w = min(len(x), int(0.15 * rate))
    power = np.concatenate([[0], np.cumsum(x * x)])
    windows = (power[w:] - power[:-w]) / w
    loudest = 10 * np.log10(max(windows.max(), 1e-12))
    return db(x[:w]), loudest, db(x[-int(0.02 * rate):])


def table(waves):
    """Rows of (name, first, loudest, last, loudest against the explosion)."""
    figures = {name: measure(*read_wave(data)) for name, data in waves.items()}
    ref = figures["IDR_EXPLODE"][1]
    return [(name,) + figures[name] + (figures[name][1] - ref,) for name in NAMES]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "sounds")
    waves = {}
    for name in NAMES:
        with open(os.path.join(folder, name + ".wav"), "rb") as f:
            waves[name] = f.read()
    print("| wave | first 150 ms | loudest 150 ms | last 20 ms | against the explosion |")
    print("|---|---|---|---|---|")
    def figure(v):
        return "silence" if v < -100 else "%.1f dB" % v

    for name, first, loudest, last, rel in table(waves):
        print("| %s | %s | %s | %s | %+.1f dB |" % (name, figure(first), figure(loudest), figure(last), rel))


if __name__ == "__main__":
    main()
