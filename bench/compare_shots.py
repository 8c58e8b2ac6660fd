#!/usr/bin/python3
# Compares two folders of frames written by frame_bench (SPINDREL_FRAME_SHOTS): a change to
# the drawing code must leave every picture as it was, within a small per-channel tolerance
# for the rounding a different but equivalent command order may bring.
# Usage: compare_shots.py BEFORE AFTER [tolerance=2] ; exit status 1 when a picture differs
# or one of the scenes below is missing from either folder.
import os
import sys


# The game-over frames and the two screens, each as first drawn and replayed; then play in
# every room with the scenery on and off (off, the floor is lit with no texture over it),
# a spin and a tilt under way, and the spikes warning over a column near the top.
SCENES = ["full", "plain", "welcome", "high_scores"]
EXPECTED = ([f"{s}{suffix}.ppm" for s in SCENES for suffix in ("_first", "")]
            + [f"play_room{r}{plain}.ppm" for r in range(10) for plain in ("", "_plain")]
            + ["play_spin.ppm", "play_tilt.ppm", "play_danger.ppm"])


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    # Four fields, then one whitespace byte: the pixels may begin with bytes that look like
    # more whitespace (a dark blue of 9, 6, 21 starts with a tab), so they are not split off.
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    magic, w, h, depth = fields
    assert magic == b"P6" and depth == b"255"
    return int(w), int(h), data[at + 1:]


def main():
    before, after = sys.argv[1], sys.argv[2]
    tolerance = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    failed = False
    names = set(EXPECTED)
    for folder in (before, after):
        names |= {n for n in os.listdir(folder) if n.endswith(".ppm")}
    for name in sorted(names):
        missing = [f for f in (before, after) if not os.path.exists(os.path.join(f, name))]
        if missing:
            print(f"{name}: missing from {', '.join(missing)}")
            failed = True
            continue
        w1, h1, a = read_ppm(os.path.join(before, name))
        w2, h2, b = read_ppm(os.path.join(after, name))
        if (w1, h1) != (w2, h2):
            print(f"{name}: size {w1}x{h1} became {w2}x{h2}")
            failed = True
            continue
        worst = 0
        off = 0
        for i in range(0, len(a), 3):
            d = max(abs(a[i] - b[i]), abs(a[i + 1] - b[i + 1]), abs(a[i + 2] - b[i + 2]))
            if d > worst:
                worst = d
            if d > tolerance:
                off += 1
        verdict = "same" if off == 0 else "DIFFERS"
        print(f"{name}: {verdict}, largest channel difference {worst}, "
              f"{off} pixels beyond {tolerance}")
        failed |= off > 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
