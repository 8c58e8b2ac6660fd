#!/usr/bin/python3
# The game beside the genre's peers from Debian's archive, crack-attack (--solo) and
# blockattack, in the same run on the same display and renderer: start-up to the first
# frame, CPU at the first screen, CPU during random play, and the peak memory.
# Needs: apt-get install crack-attack blockattack (they are measured, nothing is taken).
#   bench/peer_bench.py [--build build] [--runs 5] [--seconds 30]
import argparse
import os
import random
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Display, Program, median, random_play, spread  # noqa: E402


def start_spindrel(p):
    p.window("Spindrel")
    p.keys("F2")


def start_crack_attack(p):
    p.window("Crack Attack", by_pid=False)   # freeglut gives no process id
    p.keys("space")   # "Press any key to Begin"


def start_blockattack(p):
    # Its menu follows the pointer: point at the first item, then leave the pointer aside.
    p.xdotool("mousemove", "512", "130")
    time.sleep(0.3)
    p.xdotool("mousemove", "1010", "760")
    for _ in range(3):   # Single player, Endless, Slow
        p.keys("Return")
        time.sleep(0.8)


def programs(build):
    return [
        ("spindrel", [os.path.join(build, "spindrel")], start_spindrel,
         ["Left", "Right", "Up", "Down"] * 3 + ["space"] * 6 + ["Shift_L"], "XDG_DATA_HOME"),
        ("crack-attack --solo", ["/usr/games/crack-attack", "--solo"], start_crack_attack,
         ["Left", "Right", "Up", "Down"] * 3 + ["space"] * 6 + ["Return"], "HOME"),
        ("blockattack", ["/usr/games/blockattack"], start_blockattack,
         ["Left", "Right", "Up", "Down"] * 3 + ["Control_R"] * 6 + ["Shift_R"], "HOME"),
    ]


def measure(display, argv, start, keys, home_var, runs, seconds):
    def launch():
        home = tempfile.mkdtemp(prefix="peer-bench-home-")
        return Program(display, argv, **{home_var: home}), home

    firsts = []
    for _ in range(runs):
        p, home = launch()
        firsts.append(p.first_frame() * 1000)
        p.stop()
        shutil.rmtree(home, ignore_errors=True)
        time.sleep(0.3)
    p, home = launch()
    p.first_frame()
    time.sleep(3)
    idle = p.cpu_share(10)
    start(p)
    time.sleep(1)
    c0, t0 = p.cpu(), time.monotonic()
    random_play(p, seconds, keys, rate=8, rng=random.Random(11))
    playing = 100 * (p.cpu() - c0) / (time.monotonic() - t0)
    _, peak = p.memory()
    alive = p.alive()
    p.stop()
    shutil.rmtree(home, ignore_errors=True)
    return firsts, idle, playing, peak, alive


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(here, "..", "build"))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=30)
    args = ap.parse_args()
    rows = []
    with Display() as display:
        for name, argv, start, keys, home_var in programs(args.build):
            if not os.path.exists(argv[0]):
                print(f"{name}: not installed (apt-get install {os.path.basename(argv[0])})")
                continue
            firsts, idle, playing, peak, alive = measure(display, argv, start, keys, home_var,
                                                         args.runs, args.seconds)
            rows.append((name, firsts, idle, playing, peak, alive))
    print("| program | start-up to first frame, median (runs) | idle CPU | CPU during play "
          "| peak resident |")
    print("|---|---|---|---|---|")
    for name, firsts, idle, playing, peak, alive in rows:
        note = "" if alive else " (had exited)"
        print(f"| {name} | {median(firsts):.0f} ms ({spread(firsts)}) | {idle:.0f} % | "
              f"{playing:.0f} % | {peak:.0f} MB{note} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
