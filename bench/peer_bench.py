#!/usr/bin/python3
# The game beside the genre's peers from Debian's archive, crack-attack (--solo) and
# blockattack, and the empty window under them all, in one run on the same display, cores and
# rasteriser threads: start-up to the first frame that is not black, CPU at the first screen,
# CPU over a minute of real play, and the peak memory over a long session of play. Every row
# is the median of several runs taken in turn (A, B, C, A, B, C...), each printed with how
# busy the measured cores were and how much of that was other work.
# Needs: apt-get install crack-attack blockattack (they are measured, nothing is taken).
#   bench/peer_bench.py [--build build] [--runs 3] [--seconds 60] [--idle-seconds 10]
#                       [--memory-minutes 10] [--shots folder] [--cores auto] [--side-cores C]
#                       [--threads 3] [--no-blockattack] [--before other-build]
#                       [rows: startup idle play memory]
# --before measures a second build of the game as one more program in every row, in turn
# with the others, so a change is weighed against the same peers in the same run.
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_session import (Contender, PlaySession, blockattack, checks_text,  # noqa: E402
                          crack_attack, rising, spindrel)
from xsession import (CoreLoad, Display, bench_options, load_text, median,  # noqa: E402
                      percentile, pin_to_side, print_cpu_rows, sample_cpu, spread, verdict)


def floor(build):
    return Contender("empty window", [os.path.join(build, "bench", "baseline_window")],
                     (None, True), lambda p: None, "space", [])


def print_settings(contender, home):
    found = home.settings()
    if not found:
        print(f"   settings of {contender.name}: none written; its defaults (fresh folders)")
    for path, text in found:
        flat = "; ".join(line.strip() for line in text.splitlines() if line.strip())
        print(f"   settings of {contender.name} in force, {path}: {flat[:300]}")


def startup_rows(display, contenders, runs):
    out = {c.name: dict(ms=[], busy=[], others=[]) for c in contenders}
    for run in range(runs):
        for c in contenders:
            load = CoreLoad(display.cores).start()
            p = c.launch(display)
            ms = p.first_frame() * 1000
            t = time.monotonic() - p.start
            cpu = p.cpu()
            busy = load.stop()
            p.stop()
            if run == 0:
                print_settings(c, p.home)
            p.home.remove()
            r = out[c.name]
            r["ms"].append(ms)
            r["busy"].append(busy)
            r["others"].append(busy - 100 * cpu / t)
            time.sleep(0.3)
    print("| start-up to the first frame not black | median (runs) | the measured cores |")
    print("|---|---|---|")
    for name, r in out.items():
        print(f"| {name} | {median(r['ms']):.0f} ms ({spread(r['ms'])}) | "
              f"{load_text(r['busy'], r['others'])} |", flush=True)
    return out


def idle_rows(display, contenders, runs, seconds):
    out = {c.name: dict(cpu=[], busy=[], others=[], peak=[]) for c in contenders}
    for _ in range(runs):
        for c in contenders:
            p = c.launch(display)
            p.first_frame()
            time.sleep(3)
            sample_cpu(out[c.name], p, seconds)
            out[c.name]["peak"].append(p.memory()[1])
            p.stop()
            p.home.remove()
    print_cpu_rows(f"idle at the first screen, {seconds:g} s", out)
    return out


def play_rows(display, contenders, runs, seconds, shots):
    out = {c.name: [] for c in contenders}
    for run in range(runs):
        for c in contenders:
            s = PlaySession(display, c, seconds, shots=shots, run=run, row="peers")
            r = s.run()
            r["peak"] = s.finish()
            out[c.name].append(r)
    print(f"| real play, {seconds:g} s a run | CPU in play, median (runs) | peak resident | "
          f"games over | in progress at the checks (rise in 3 s) | the measured cores |")
    print("|---|---|---|---|---|---|")
    for name, rs in out.items():
        cpu = [r["cpu"] for r in rs]
        checks = "; ".join(checks_text(r["checks"]) + ("" if r["alive"] else " (had exited)")
                           for r in rs)
        print(f"| {name} | {median(cpu):.1f} % ({spread(cpu)}) | "
              f"{median([r['peak'] for r in rs]):.1f} MB | "
              f"{sum(r['games_over'] for r in rs)} | {checks} | "
              f"{load_text([r['busy'] for r in rs], [r['others'] for r in rs])} |", flush=True)
    return out


def ticks_from(log):
    """Tick times in ms by timer id, from the game's SPINDREL_TICK_TRACE lines."""
    by_id = {}
    for line in log.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "tick":
            by_id.setdefault(int(parts[1]), []).append(int(parts[2]) / 1000)
    return by_id


def pacing_text(log):
    out = []
    for tid, name in ((2, "rules"), (1, "animation")):
        t = ticks_from(log).get(tid, [])
        gaps = [b - a for a, b in zip(t, t[1:]) if b - a < 100]   # longer: the timer stopped
        if len(gaps) < 10:
            out.append(f"{name}: no trace")
            continue
        close = sum(1 for g in gaps if g < 16.5)
        out.append(f"{name} median {statistics.median(gaps):.1f} ms, "
                   f"{percentile(gaps, 0.01):.1f}–{percentile(gaps, 0.99):.1f} ms (1st–99th), "
                   f"{close} closer than half a period")
    return "; ".join(out)


def memory_rows(display, contenders, runs, minutes, shots):
    out = {c.name: [] for c in contenders}
    for run in range(runs):
        for c in contenders:
            marks = []
            start = time.monotonic()

            def between(p, marks=marks, start=start):
                marks.append(((time.monotonic() - start) / 60, p.memory()[0]))

            s = PlaySession(display, c, minutes * 60, shots=None, run=run, between=between)
            r = s.run()
            r["peak"] = s.finish()
            r["marks"] = marks
            r["log"] = s.tick_log
            out[c.name].append(r)
    print(f"| {minutes:g} minutes of play | peak resident, median (runs) | CPU in play | "
          f"processes | the measured cores |")
    print("|---|---|---|---|---|")
    for name, rs in out.items():
        peaks = [r["peak"] for r in rs]
        print(f"| {name} | {median(peaks):.1f} MB ({spread(peaks)}) | "
              f"{median([r['cpu'] for r in rs]):.1f} % | "
              f"{sum(r['processes'] for r in rs)} | "
              f"{load_text([r['busy'] for r in rs], [r['others'] for r in rs])} |", flush=True)
    game = out.get("spindrel")
    if game:
        for r in game:
            by_minute = [next((m for t, m in r["marks"] if t >= k), None)
                         for k in range(1, int(minutes) + 1)]
            text = " ".join(f"{m:.1f}" for m in by_minute if m is not None)
            print(f"   the game's resident set by minute: {text or '–'} MB")
        print(f"   the game's tick pacing (first run): {pacing_text(game[0]['log'])}")
    return out


def main():
    ap = bench_options()
    ap.add_argument("--memory-minutes", type=float, default=10)
    ap.add_argument("--no-blockattack", action="store_true")
    ap.add_argument("--before", help="another build of the game, measured in turn beside it")
    ap.add_argument("rows", nargs="*", default=["startup", "idle", "play", "memory"])
    args, cores, side = pin_to_side(ap)
    game, peer = spindrel(args.build), crack_attack()
    peers = [c for c in (game, peer, blockattack()) if c.installed()]
    if args.no_blockattack:
        peers = [c for c in peers if c.name != "blockattack"]
    if args.before:
        earlier = spindrel(args.before)
        earlier.name = "spindrel before"
        peers.insert(1, earlier)
    for c in (peer, blockattack()):
        if not c.installed():
            print(f"{c.name}: not installed (apt-get install {os.path.basename(c.argv[0])})")
    rows = {}
    with Display(cores, side, args.threads) as display:
        print(f"every program {display.pinned()}; a fresh HOME, XDG_CONFIG_HOME and "
              f"XDG_DATA_HOME for each; medians of {args.runs} runs taken in turn", flush=True)
        base = floor(args.build)
        if "startup" in args.rows:
            rows["startup"] = startup_rows(display, [base] + peers, args.runs)
        if "idle" in args.rows:
            rows["idle"] = idle_rows(display, [base] + peers, args.runs, args.idle_seconds)
        if "play" in args.rows:
            rows["play"] = play_rows(display, peers, args.runs, args.seconds, args.shots)
        if "memory" in args.rows:
            rows["memory"] = memory_rows(display, [c for c in peers if c.name != "blockattack"],
                                         args.runs, args.memory_minutes, args.shots)
    ok = True
    if "play" in rows:
        for name, rs in rows["play"].items():
            if not all(r["alive"] or r["processes"] > 1 for r in rs) or \
                    not all(rising(c) for r in rs for c in r["checks"]):
                print(f"{name} was not in a game at every check: see its row")
                ok = False
    g, pc = game.name, peer.name
    if "play" in rows and g in rows["play"] and pc in rows["play"]:
        mine = median([r["cpu"] for r in rows["play"][g]])
        theirs = median([r["cpu"] for r in rows["play"][pc]])
        ok &= verdict("CPU in real play, against 0.7 x crack-attack's", mine, 0.7 * theirs, "%")
    if "startup" in rows and pc in rows["startup"]:
        ok &= verdict("start-up, against 0.75 x crack-attack's", median(rows["startup"][g]["ms"]),
                      0.75 * median(rows["startup"][pc]["ms"]), "ms")
    if "memory" in rows:
        peak = median([r["peak"] for r in rows["memory"][g]])
        if "idle" in rows:
            empty = median(rows["idle"][base.name]["peak"])
            ok &= verdict(f"peak resident after {args.memory_minutes:g} min, against the empty "
                          f"window + 30 MB", peak, empty + 30, "MB")
        if pc in rows["memory"]:
            ok &= verdict(f"peak resident after {args.memory_minutes:g} min, against "
                          f"crack-attack's", peak, median([r["peak"] for r in rows["memory"][pc]]),
                          "MB")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
