#!/usr/bin/python3
# The whole-process budgets of the game, each printed beside its budget: start-up from exec
# to the first frame on screen, idle CPU at the welcome screen and while paused, and over a
# long session of random play the peak memory against the empty-window baseline, its growth
# and the regularity of the 33 ms ticks; the real frame in the game's own window, every paint
# timed in its parts (the game's drawing, ImGui, the swap) over a minute of scripted play in
# room 0 and a minute of the high-score view. All under a private Xvfb on the software
# renderer, pinned to the same cores with the same rasteriser threads as the peers.
#   bench/process_bench.py [--build build] [--minutes 10] [startup idle frames play ...]
import argparse
import os
import random
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import (CORES, RASTER_THREADS, Display, Program, median,  # noqa: E402
                      random_play, seeded_scores_home, spread)

# Mostly moves and flips; now and then a row called up, as a player does.
PLAY_KEYS = ["Left", "Right", "Up", "Down"] * 3 + ["space"] * 6 + ["Shift_L"]
# Ends a game (its name dialog, if the score enters the table, gets a name) and starts the next.
RESTART = [["F2"], ["ctrl+a", "BackSpace", "B", "E", "N", "C", "H", "Return"], ["Return"], ["F2"]]

results = []


def report(name, value, unit, budget=None, ok=None, note=""):
    shown = f"{value:.1f} {unit}" if isinstance(value, float) else f"{value} {unit}"
    verdict = "" if ok is None else ("  ok" if ok else "  OVER BUDGET")
    budget_text = f"  (budget {budget})" if budget else ""
    print(f"{name:<44} {shown:>14}{budget_text}{verdict}{('  ' + note) if note else ''}",
          flush=True)
    results.append((name, value, unit, budget, ok))


def game(display, exe, seeded=False, **env):
    home = seeded_scores_home() if seeded else tempfile.mkdtemp(prefix="spindrel-bench-home-")
    return Program(display, [exe], XDG_DATA_HOME=home, **env)


def open_high_scores(p):
    """Game, View High Scores by the menu's mnemonics."""
    p.window("Spindrel")
    p.keys("alt+g")
    time.sleep(0.4)
    p.keys("v")


def startup(display, exe, runs):
    times = []
    for _ in range(runs):
        p = game(display, exe)
        times.append(p.first_frame() * 1000)
        p.stop()
        time.sleep(0.3)
    report("start-up to first frame, median", median(times), "ms", "200 ms",
           median(times) <= 200, f"runs {spread(times)} ms")
    return times


def idle(display, exe, baseline_exe, runs):
    welcome, paused, mains, scores = [], [], [], []
    for _ in range(runs):
        p = game(display, exe, seeded=True)
        p.first_frame()
        time.sleep(2)
        open_high_scores(p)
        time.sleep(2)
        scores.append(p.cpu_share(10))
        p.stop()
        p = game(display, exe)
        p.first_frame()
        time.sleep(2)
        share, main_share = p.cpu_share(10, with_main=True)
        welcome.append(share)
        mains.append(main_share)
        p.window("Spindrel")
        p.keys("F2")
        time.sleep(1)
        p.keys("p")
        time.sleep(2)
        paused.append(p.cpu_share(10))
        p.stop()
    report("idle CPU at the welcome screen, 10 s", median(welcome), "% of a core", "10 %",
           median(welcome) <= 10, f"runs {spread(welcome)} %")
    report("  of which the main thread", median(mains), "% of a core",
           note="the rest is Mesa's rasteriser threads")
    report("idle CPU while paused, 10 s", median(paused), "% of a core", "10 %",
           median(paused) <= 10, f"runs {spread(paused)} %")
    report("CPU in the high-score view, 10 s", median(scores), "% of a core",
           f"the welcome screen's {median(welcome):.1f} %", median(scores) <= median(welcome),
           f"runs {spread(scores)} %")
    b = Program(display, [baseline_exe])
    time.sleep(2)
    report("  an empty GL window cleared every 33 ms", b.cpu_share(10), "% of a core",
           note="the floor on this renderer")
    b.stop()


def baseline_memory(display, exe, *args):
    """Peak resident MB and the resident set by where it is mapped from."""
    p = Program(display, [exe, *args])
    time.sleep(10)
    _, peak = p.memory()
    parts = p.memory_parts()
    p.stop()
    return peak, parts


def parts_text(parts, beside=None):
    """Resident MB by mapping, and how far each is from `beside`'s."""
    if beside is None:
        return ", ".join(f"{k} {v:.1f}" for k, v in parts.items())
    return ", ".join(f"{k} {v:.1f} ({v - beside[k]:+.1f})" for k, v in parts.items())


def ticks_from(log):
    """Tick times in ms by timer id, from the game's SPINDREL_TICK_TRACE lines."""
    by_id = {}
    for line in log.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "tick":
            by_id.setdefault(int(parts[1]), []).append(int(parts[2]) / 1000)
    return by_id


def intervals(times, window=None):
    """Gaps between consecutive ticks; a gap over 100 ms is the timer stopped, not a tick."""
    t = [x for x in times if window is None or window[0] <= x <= window[1]]
    return [b - a for a, b in zip(t, t[1:]) if b - a < 100]


def percentile(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, int(p * (len(v) - 1) + 0.5))]


def paints_from(log):
    """(drawing, ImGui, swap) in ms of every paint and whether it was presented, from
    SPINDREL_FRAME_TRACE lines."""
    out = []
    for line in log.splitlines():
        parts = line.split()
        if len(parts) == 6 and parts[0] == "paint":
            out.append(tuple(int(x) / 1000 for x in parts[2:5]) + (parts[5] == "1",))
    return out


def report_paints(what, paints, seconds):
    if not paints:
        report(what, "no trace", "")
        return
    totals = [sum(p[:3]) for p in paints]
    parts = " ".join(f"{name} {median([p[i] for p in paints]):.2f}"
                     for i, name in enumerate(("drawing", "ImGui", "swap")))
    shown = sum(1 for p in paints if p[3])
    report(f"{what}: paint, median", median(totals), "ms",
           note=f"{len(paints) / seconds:.1f} paints a second, {shown / seconds:.1f} presented; "
                f"medians {parts} ms")
    report(f"{what}: paint, 99th percentile", percentile(totals, 0.99), "ms")


def frames(display, exe, seconds=60):
    # Play in room 0: no row called up at will and a new game every 20 s (the table is
    # seeded, no dialog opens), so no game levels up into the next room or tops out.
    p = game(display, exe, seeded=True, SPINDREL_FRAME_TRACE="1")
    p.first_frame()
    p.window("Spindrel")
    p.keys("F2")
    time.sleep(1)
    skip = len(paints_from(p.output_all()))
    state = {"restart": time.monotonic()}

    def between():
        if time.monotonic() - state["restart"] >= 20:
            state["restart"] = time.monotonic()
            p.keys("F2")

    c0, t0 = p.cpu(), time.monotonic()
    random_play(p, seconds, PLAY_KEYS[:-1], rate=8, between=between, rng=random.Random(5))
    cpu = 100 * (p.cpu() - c0) / (time.monotonic() - t0)
    report_paints("play in room 0", paints_from(p.output_all())[skip:], seconds)
    report("  CPU of that play", cpu, "% of a core")
    p.stop()

    p = game(display, exe, seeded=True, SPINDREL_FRAME_TRACE="1")
    p.first_frame()
    time.sleep(1)
    open_high_scores(p)
    time.sleep(2)
    skip = len(paints_from(p.output_all()))
    cpu = p.cpu_share(seconds)
    report_paints("high-score view", paints_from(p.output_all())[skip:], seconds)
    report("  CPU of that view", cpu, "% of a core")
    p.stop()


def play(display, exe, baseline_exe, minutes):
    base, base_parts = baseline_memory(display, baseline_exe)
    p = game(display, exe, SPINDREL_TICK_TRACE="1")
    p.first_frame()
    p.window("Spindrel")
    p.keys("F2")
    start = time.monotonic()
    cpu0 = p.cpu()
    samples = []   # (minutes since the start, resident MB)
    state = {"restart": start}

    def between():
        now = time.monotonic()
        samples.append(((now - start) / 60, p.memory()[0]))
        if now - state["restart"] >= 30:
            state["restart"] = now
            for keys in RESTART:
                p.keys(*keys)
                time.sleep(0.4)

    random_play(p, minutes * 60, PLAY_KEYS, rate=8, between=between, rng=random.Random(11))
    cpu = 100 * (p.cpu() - cpu0) / (time.monotonic() - start)
    resident, peak = p.memory()
    parts = p.memory_parts()
    log = p.output_all()
    p.stop()

    report("CPU during play", cpu, "% of a core")
    report("peak resident, empty GL window", base, "MB")
    report("  resident by mapping", sum(base_parts.values()), "MB", note=parts_text(base_parts))
    triangle, triangle_parts = baseline_memory(display, baseline_exe, "--triangle")
    report("  the same drawing one lit triangle", triangle, "MB",
           note="the renderer's floor once it has compiled a shader")
    report("  resident by mapping", sum(triangle_parts.values()), "MB",
           note=parts_text(triangle_parts, base_parts))
    report("peak resident after play", peak, "MB", f"{base + 30:.0f} MB", peak <= base + 30,
           f"{minutes} min; {peak - base:+.1f} MB over the empty window, "
           f"{peak - triangle:+.1f} over the one with a triangle")
    report("  resident at the end, by mapping", sum(parts.values()), "MB",
           note=parts_text(parts, base_parts) + "; beside the empty window's")
    early = min(2.0, minutes / 5)
    at_early = next((m for t, m in samples if t >= early), resident)
    growth = resident - at_early
    # Resident at each whole minute: a step is something shown the first time (a dialog's
    # font, a new room's pictures), a slope would be a leak.
    marks = []
    for minute in range(1, int(minutes) + 1):
        at = next((m for t, m in samples if t >= minute), resident)
        marks.append(f"{at:.1f}")
    report(f"growth, minute {early:g} to minute {minutes:g}", growth, "MB", "none (1 MB noise)",
           growth <= 1.0, "resident by minute: " + " ".join(marks))

    by_id = ticks_from(log)
    for tid, name in ((2, "rules"), (1, "animation")):
        times = by_id.get(tid, [])
        if len(times) < 10:
            report(f"{name} tick interval", "no trace", "")
            continue
        first = times[0]
        gaps = intervals(times, (first, first + 60000))
        bursts = sum(1 for g in gaps if g < 16.5)
        report(f"{name} ticks, first minute: median interval", statistics.median(gaps), "ms",
               "33 ms", abs(statistics.median(gaps) - 33) <= 1)
        report(f"{name} ticks: 1st-99th percentile", percentile(gaps, 0.99) - percentile(gaps, 0.01),
               "ms", note=f"{percentile(gaps, 0.01):.1f}–{percentile(gaps, 0.99):.1f} ms, "
                          f"all {min(gaps):.1f}–{max(gaps):.1f} ms, {len(gaps)} ticks")
        report(f"{name} ticks closer than half a period", bursts, "", "0", bursts == 0)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(here, "..", "build"))
    ap.add_argument("--minutes", type=float, default=10)
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--cores", default=CORES)
    ap.add_argument("--threads", type=int, default=RASTER_THREADS)
    ap.add_argument("parts", nargs="*", default=["startup", "idle", "frames", "play"])
    args = ap.parse_args()
    exe = os.path.join(args.build, "spindrel")
    baseline = os.path.join(args.build, "bench", "baseline_window")
    with Display(args.cores, args.threads) as display:
        print(f"the game and the empty window {display.pinned()}")
        if "startup" in args.parts:
            startup(display, exe, args.runs)
        if "idle" in args.parts:
            idle(display, exe, baseline, max(1, args.runs // 2))
        if "frames" in args.parts:
            frames(display, exe)
        if "play" in args.parts:
            play(display, exe, baseline, args.minutes)
    return 0 if all(ok is not False for *_, ok in results) else 1


if __name__ == "__main__":
    sys.exit(main())
