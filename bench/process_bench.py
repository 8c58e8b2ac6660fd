#!/usr/bin/python3
# The game's own states as a player meets them, each beside the empty window in the same
# run: CPU at the welcome screen, while paused and in the high-score view; and the real
# frame in play, every paint timed in its parts (the game's drawing, ImGui, the swap), in
# the window and full screen at 1920 x 1080. Every row is the median of several runs taken
# in turn, printed with how busy the measured cores were. Under a private Xvfb on the
# software renderer, pinned to the same cores with the same rasteriser threads as the peers.
#   bench/process_bench.py [--build build] [--runs 3] [--seconds 60] [--idle-seconds 10]
#                          [--cores auto] [--side-cores C] [--threads 3] [--before build]
#                          [idle frames]
# --before plays a second build of the game in turn with this one in the frames rows.
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_session import PlaySession, checks_text, rising, spindrel  # noqa: E402
from xsession import (Display, Home, Program, bench_options, load_text,  # noqa: E402
                      median, percentile, pin_to_side, print_cpu_rows, sample_cpu,
                      spread, verdict)

FULL_SCREEN = (1920, 1080)


def open_high_scores(p):
    """Game, View High Scores by the menu's mnemonics."""
    p.keys("alt+g")
    time.sleep(0.4)
    p.keys("v")


def idle(display, build, runs, seconds, before=None):
    exe = os.path.join(build, "spindrel")
    floor = os.path.join(build, "bench", "baseline_window")
    names = ["empty window", "welcome screen", "paused", "high-score view"]
    if before:
        names += ["welcome screen, before", "paused, before"]
    rows = {k: dict(cpu=[], busy=[], others=[]) for k in names}

    def take(name, p):
        sample_cpu(rows[name], p, seconds)

    mains = []
    for _ in range(runs):
        p = Program(display, [floor], Home())
        p.first_frame()
        time.sleep(2)
        take("empty window", p)
        p.stop()
        p.home.remove()

        p = Program(display, [exe], Home(seeded_scores=True))
        p.first_frame()
        time.sleep(2)
        mains.append(p.cpu_share(seconds, with_main=True)[2])
        # The main thread's own share was read over the same span as the row's figure.
        p.stop()
        p.home.remove()
        for program, tag in [(exe, "")] + ([(os.path.join(before, "spindrel"), ", before")]
                                          if before else []):
            p = Program(display, [program], Home(seeded_scores=True))
            p.first_frame()
            time.sleep(2)
            take("welcome screen" + tag, p)
            p.window("Spindrel")
            p.keys("F2")
            time.sleep(1)
            p.keys("p")
            time.sleep(2)
            take("paused" + tag, p)
            p.stop()
            p.home.remove()

        p = Program(display, [exe], Home(seeded_scores=True))
        p.first_frame()
        time.sleep(2)
        p.window("Spindrel")
        open_high_scores(p)
        time.sleep(2)
        take("high-score view", p)
        p.stop()
        p.home.remove()
    print_cpu_rows(f"idle, {seconds:g} s", rows)
    print(f"   the welcome screen's main thread alone: {median(mains):.1f} %; the rest is "
          f"Mesa's rasteriser threads")
    empty = median(rows["empty window"]["cpu"])
    ok = True
    for name in ("welcome screen", "paused"):
        ok &= verdict(f"idle CPU, {name}, against the empty window + 2 points",
                      median(rows[name]["cpu"]), empty + 2, "%")
    ok &= verdict("the high-score view, against the welcome screen",
                  median(rows["high-score view"]["cpu"]), median(rows["welcome screen"]["cpu"]),
                  "%")
    return ok


def paints_from(log):
    """(drawing, ImGui, swap) in ms of every paint and whether it was presented, from
    SPINDREL_FRAME_TRACE lines."""
    out = []
    for line in log.splitlines():
        parts = line.split()
        if len(parts) == 6 and parts[0] == "paint":
            out.append(tuple(int(x) / 1000 for x in parts[2:5]) + (parts[5] == "1",))
    return out


def frames(window, full, build, runs, seconds, shots, before=None):
    """Play in the window and full screen, in turn; the frame trace of play alone."""
    ways = [("window", window, (), build),
            ("full screen 1920 x 1080", full, ("--fullscreen",), build)]
    if before:
        ways = [ways[0], ("window, before", window, (), before),
                ways[1], ("full screen, before", full, ("--fullscreen",), before)]
    rows = {way[0]: [] for way in ways}
    for run in range(runs):
        for name, display, args, exe_build in ways:
            s = PlaySession(display, spindrel(exe_build, *args), seconds, shots=shots, run=run,
                            env={"SPINDREL_FRAME_TRACE": "1"},
                            row="_".join(name.replace(",", "").split()))
            r = s.run()
            s.finish()
            paints = paints_from(s.tick_log)
            r["paint"] = [sum(p[:3]) for p in paints]
            r["parts"] = [median([p[i] for p in paints]) if paints else 0 for i in range(3)]
            r["rate"] = len(paints) / max(r["played"], 1e-9)
            rows[name].append(r)
    print(f"| play, {seconds:g} s a run | CPU in play | real frame, median | 99th percentile "
          f"| drawing, ImGui, swap (medians) | in progress at the checks | the measured cores |")
    print("|---|---|---|---|---|---|---|")
    ok = True
    for name, rs in rows.items():
        cpu = [r["cpu"] for r in rs]
        med = [median(r["paint"]) for r in rs if r["paint"]]
        p99 = [percentile(r["paint"], 0.99) for r in rs if r["paint"]]
        parts = " ".join(f"{median([r['parts'][i] for r in rs]):.2f}" for i in range(3))
        checks = "; ".join(checks_text(r["checks"]) for r in rs)
        if not med:
            print(f"| {name} | {median(cpu):.1f} % | no trace | | | {checks} | |")
            ok = False
            continue
        print(f"| {name} | {median(cpu):.1f} % ({spread(cpu)}) | {median(med):.2f} ms "
              f"({spread(med)}) | {median(p99):.2f} ms ({spread(p99)}) | {parts} ms, "
              f"{median([r['rate'] for r in rs]):.1f} paints a second | {checks} | "
              f"{load_text([r['busy'] for r in rs], [r['others'] for r in rs])} |", flush=True)
        ok &= all(rising(c) for r in rs for c in r["checks"])
        if name == "window":
            ok &= verdict("real frame in play, 99th percentile", median(p99), 5.0, "ms")
    return ok


def main():
    ap = bench_options()
    ap.add_argument("--before", help="another build of the game, played in turn beside it")
    ap.add_argument("rows", nargs="*", default=["idle", "frames"])
    args, cores, side = pin_to_side(ap)
    ok = True
    with Display(cores, side, args.threads) as window, \
            Display(cores, side, args.threads, size=FULL_SCREEN) as full:
        print(f"the game and the empty window {window.pinned()}; full screen on {full.name}; "
              f"medians of {args.runs} runs taken in turn", flush=True)
        if "idle" in args.rows:
            ok &= idle(window, args.build, args.runs, args.idle_seconds, args.before)
        if "frames" in args.rows:
            ok &= frames(window, full, args.build, args.runs, args.seconds, args.shots,
                         args.before)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
