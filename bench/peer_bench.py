#!/usr/bin/python3
# The game beside the genre's peers from Debian's archive, crack-attack (--solo) and
# blockattack, in one run on the same display, the same cores and the same number of
# rasteriser threads: start-up to the first frame, CPU at the first screen, CPU over a
# minute of real play, and the peak memory. Each program is kept in play the whole minute:
# a game that ends is started again at once (the game's high-score table is seeded so that
# no name dialog opens), and screenshots at 10, 30 and 50 s are kept and checked to be live.
# Needs: apt-get install crack-attack blockattack (they are measured, nothing is taken).
#   bench/peer_bench.py [--build build] [--runs 5] [--seconds 60] [--shots folder]
#                       [--cores 0-2] [--threads 3]
import argparse
import os
import random
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import (CORES, RASTER_THREADS, Display, Program, median,  # noqa: E402
                      seeded_scores_home, spread)

# Moves and swaps alike for all three, at the same rate; no row called up at will, which tops
# out a column within seconds and measures a game-over screen instead of play.
MOVES = ["Left", "Right", "Up", "Down"] * 3
SHOTS_AT = (10, 30, 50)


def start_spindrel(p):
    p.window("Spindrel")
    p.keys("F2")


def start_crack_attack(p):
    p.window("Crack Attack", by_pid=False)   # freeglut gives no process id
    p.keys("space")   # "Press any key to Begin"


def blockattack_menu(p):
    # Its menu follows the pointer: point at the first item, then leave the pointer aside.
    p.xdotool("mousemove", "512", "130")
    time.sleep(0.3)
    p.xdotool("mousemove", "1010", "760")


def start_blockattack(p):
    blockattack_menu(p)
    for _ in range(3):   # Single player, Endless, Slow
        p.keys("Return")
        time.sleep(0.8)


class Peer:
    def __init__(self, name, argv, start, swap, restart, home_var, every=None):
        self.name, self.argv, self.start, self.home_var = name, argv, start, home_var
        self.keys = MOVES + [swap] * 6
        self.restart = restart   # keys that start the next game from the screen a game ends on
        self.every = every       # or, for a game that never holds still, restart this often


def peers(build):
    # The game's game-over screen never holds still (its banner wobbles): F2 every 20 s ends
    # the game and starts the next, before any column of this random play reaches the top.
    return [
        Peer("spindrel", [os.path.join(build, "spindrel")], start_spindrel, "space", ["F2"],
             "XDG_DATA_HOME", every=20),
        Peer("crack-attack --solo", ["/usr/games/crack-attack", "--solo"], start_crack_attack,
             "space", ["space"], "HOME"),
        # Its game over waits for a key, then shows the speed menu, where Return is Slow.
        Peer("blockattack", ["/usr/games/blockattack"], start_blockattack, "Control_R",
             ["Return"], "HOME"),
    ]


def launch(display, peer):
    home = seeded_scores_home() if peer.home_var == "XDG_DATA_HOME" else \
        tempfile.mkdtemp(prefix="peer-bench-home-")
    return Program(display, peer.argv, **{peer.home_var: home}), home


def play(display, p, peer, seconds, shots, rng):
    """A minute of real play; returns (CPU %, restarts, shot verdicts)."""
    c0, t0 = p.cpu(), time.monotonic()
    last_sample, last_restart, restarts, verdicts = display.sample(), t0, 0, []
    pending = list(SHOTS_AT)
    while time.monotonic() - t0 < seconds and p.alive():
        p.keys(*rng.choices(peer.keys, k=4))
        time.sleep(0.5)
        now = time.monotonic()
        if pending and now - t0 >= pending[0]:
            at = pending.pop(0)
            path = os.path.join(shots, f"{peer.name.split()[0]}_{at}s.png") if shots else None
            if path:
                display.shot(path)
            a = display.sample()
            time.sleep(0.25)
            verdicts.append((at, a != display.sample(), path))
        sample = display.sample()
        # A screen that held still for a second is a game over or a menu: start again.
        still = sample == last_sample
        due = peer.every and now - last_restart >= peer.every
        if still or due:
            p.keys(*peer.restart)
            time.sleep(0.3)
            if still:
                restarts += 1
            last_restart = time.monotonic()
        last_sample = sample
    return 100 * (p.cpu() - c0) / (time.monotonic() - t0), restarts, verdicts


def measure(display, peer, runs, seconds, shots):
    firsts = []
    for _ in range(runs):
        p, home = launch(display, peer)
        firsts.append(p.first_frame() * 1000)
        p.stop()
        shutil.rmtree(home, ignore_errors=True)
        time.sleep(0.3)
    p, home = launch(display, peer)
    p.first_frame()
    time.sleep(3)
    idle = p.cpu_share(10)
    peer.start(p)
    time.sleep(1)
    playing, restarts, verdicts = play(display, p, peer, seconds, shots, random.Random(11))
    _, peak = p.memory()
    alive = p.alive()
    p.stop()
    shutil.rmtree(home, ignore_errors=True)
    return dict(firsts=firsts, idle=idle, playing=playing, peak=peak, alive=alive,
                restarts=restarts, verdicts=verdicts)


def budget_line(what, value, limit, unit):
    ok = value <= limit
    print(f"{what:<52} {value:8.1f} {unit:<3} (budget {limit:.1f} {unit})  "
          f"{'ok' if ok else 'OVER BUDGET'}")
    return ok


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(here, "..", "build"))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=60)
    ap.add_argument("--shots", help="keep the screenshots at 10, 30 and 50 s here")
    ap.add_argument("--cores", default=CORES)
    ap.add_argument("--threads", type=int, default=RASTER_THREADS)
    args = ap.parse_args()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    rows = {}
    with Display(args.cores, args.threads) as display:
        print(f"every program {display.pinned()}, {args.seconds:g} s of play")
        for peer in peers(args.build):
            if not os.path.exists(peer.argv[0]):
                print(f"{peer.name}: not installed (apt-get install {os.path.basename(peer.argv[0])})")
                continue
            rows[peer.name] = measure(display, peer, args.runs, args.seconds, args.shots)
    print("| program | start-up to first frame, median (runs) | idle CPU | CPU during play "
          "| peak resident | games restarted | live at 10, 30, 50 s |")
    print("|---|---|---|---|---|---|---|")
    live = True
    for name, r in rows.items():
        note = "" if r["alive"] else " (had exited)"
        shots = " ".join("yes" if moving else "NO" for _, moving, _ in r["verdicts"])
        live &= r["alive"] and all(moving for _, moving, _ in r["verdicts"])
        print(f"| {name} | {median(r['firsts']):.0f} ms ({spread(r['firsts'])}) | "
              f"{r['idle']:.1f} % | {r['playing']:.1f} % | {r['peak']:.0f} MB{note} | "
              f"{r['restarts']} | {shots} |")
    ok = live
    game, peer = rows.get("spindrel"), rows.get("crack-attack --solo")
    if game and peer:
        ok &= budget_line("CPU during play, against 0.8 x crack-attack's", game["playing"],
                          0.8 * peer["playing"], "%")
        ok &= budget_line("start-up, against 0.75 x crack-attack's", median(game["firsts"]),
                          0.75 * median(peer["firsts"]), "ms")
        ok &= budget_line("peak resident after play, against crack-attack's", game["peak"],
                          peer["peak"], "MB")
    if not live:
        print("a program was not in play at a screenshot, or had exited: see the table")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
