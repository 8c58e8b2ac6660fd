#!/usr/bin/python3
# The whole-process budgets of the game, each printed beside its budget: start-up from exec
# to the first frame on screen, idle CPU at the welcome screen and while paused, and over a
# long session of random play the peak memory against the empty-window baseline, its growth
# and the regularity of the 33 ms ticks. All under a private Xvfb on the software renderer.
#   bench/process_bench.py [--build build] [--minutes 10] [startup idle play ...]
import argparse
import os
import random
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Display, Program, median, random_play, spread  # noqa: E402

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


def game(display, exe, **env):
    home = tempfile.mkdtemp(prefix="spindrel-bench-home-")
    return Program(display, [exe], XDG_DATA_HOME=home, **env)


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
    welcome, paused, mains = [], [], []
    for _ in range(runs):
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
    report("idle CPU at the welcome screen, 10 s", median(welcome), "% of a core", "15 %",
           median(welcome) <= 15, f"runs {spread(welcome)} %")
    report("  of which the main thread", median(mains), "% of a core",
           note="the rest is Mesa's rasteriser threads")
    report("idle CPU while paused, 10 s", median(paused), "% of a core", "15 %",
           median(paused) <= 15, f"runs {spread(paused)} %")
    b = Program(display, [baseline_exe])
    time.sleep(2)
    report("  an empty GL window cleared every 33 ms", b.cpu_share(10), "% of a core",
           note="the floor on this renderer")
    b.stop()


def baseline_memory(display, exe, *args):
    p = Program(display, [exe, *args])
    time.sleep(10)
    _, peak = p.memory()
    p.stop()
    return peak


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


def play(display, exe, baseline_exe, minutes):
    base = baseline_memory(display, baseline_exe)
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
    log = p.output_all()
    p.stop()

    report("CPU during play", cpu, "% of a core")
    report("peak resident, empty GL window", base, "MB")
    triangle = baseline_memory(display, baseline_exe, "--triangle")
    report("  the same drawing one lit triangle", triangle, "MB",
           note="the renderer's floor once it has compiled a shader")
    report("peak resident after play", peak, "MB", f"{base + 20:.0f} MB", peak <= base + 20,
           f"{minutes} min; {peak - base:+.1f} MB over the empty window, "
           f"{peak - triangle:+.1f} over the one with a triangle")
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
    ap.add_argument("parts", nargs="*", default=["startup", "idle", "play"])
    args = ap.parse_args()
    exe = os.path.join(args.build, "spindrel")
    baseline = os.path.join(args.build, "bench", "baseline_window")
    with Display() as display:
        if "startup" in args.parts:
            startup(display, exe, args.runs)
        if "idle" in args.parts:
            idle(display, exe, baseline, max(1, args.runs // 2))
        if "play" in args.parts:
            play(display, exe, baseline, args.minutes)
    return 0 if all(ok is not False for *_, ok in results) else 1


if __name__ == "__main__":
    sys.exit(main())
