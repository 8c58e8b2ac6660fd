# Real play for a set time, alike for the game and its peers: random moves and swaps at a
# fixed rate, a new game only once the last one is over, and the CPU counted over play alone.
# A game is over when the game's rules timer stops (its SPINDREL_TICK_TRACE, in a build
# with the test hooks) or, for a peer, when its screen has held still for a whole second
# while keys were being sent. At 10, 30 and 50 s of play the keys rest for a few seconds and
# the screen must show the stack rising, which a game-over banner or a menu does not.
import os
import random
import time

from xsession import CoreLoad, Home, Program, rise

MOVES = ["Left", "Right", "Up", "Down"] * 3
CHECKS_AT = (10, 30, 50)
CHECK_SECONDS = 3.0
OVER_AFTER = 1.0     # seconds of a stopped rules timer or a still screen


class Contender:
    """How one program is started, played, and restarted after its game over."""

    def __init__(self, name, argv, window, start, swap, restart, seeded=False,
                 relaunch=False, env=None, rules_trace=False):
        self.name, self.argv, self.window, self.start = name, argv, window, start
        self.keys = MOVES + [swap] * 6
        self.restart = restart        # keys that leave the game-over screen for a new game
        self.seeded = seeded
        self.relaunch = relaunch      # the game-over screen ends the process: start it again
        self.env = env or {}
        self.rules_trace = rules_trace

    @property
    def short(self):
        # "crack-attack --solo" is crack-attack; a second build of the game keeps its word.
        return "_".join(w for w in self.name.split() if not w.startswith("-"))

    def installed(self):
        return os.path.exists(self.argv[0])

    def launch(self, display, **env):
        home = Home(seeded_scores=self.seeded)
        return Program(display, self.argv, home, **self.env, **env)

    def begin(self, p):
        name, by_pid = self.window
        p.window(name, by_pid=by_pid)
        self.start(p)


def _spindrel_start(p):
    p.keys("F2")


def _crack_attack_start(p):
    p.keys("space")   # "Press any key to Begin"


def _blockattack_start(p):
    # Its menu follows the pointer: point at the first item, then leave the pointer aside.
    p.xdotool("mousemove", "512", "130")
    time.sleep(0.3)
    p.xdotool("mousemove", "1010", "760")
    for _ in range(3):   # Single player, Endless, Slow
        p.keys("Return")
        time.sleep(0.8)


def spindrel(build, *args):
    # The table is seeded so that no name dialog opens; F2 at its game over starts the next.
    return Contender("spindrel", [os.path.join(build, "spindrel"), *args], ("Spindrel", True),
                     _spindrel_start, "space", ["F2"], seeded=True,
                     env={"SPINDREL_TICK_TRACE": "1"}, rules_trace=True)


def crack_attack():
    # Its game-over screen ignores Space and Return; Esc leaves it and ends the process.
    return Contender("crack-attack --solo", ["/usr/games/crack-attack", "--solo"],
                     ("Crack Attack", False), _crack_attack_start, "space", ["Escape"],
                     relaunch=True)


def blockattack():
    # Its game over waits for a key, then shows the speed menu, where Return is Slow.
    return Contender("blockattack", ["/usr/games/blockattack"], (None, True),
                     _blockattack_start, "Control_R", ["Return"])


def rules_ticks(text):
    """Times (monotonic seconds) of the rules timer's ticks in SPINDREL_TICK_TRACE output."""
    out = []
    for line in text.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "tick" and parts[1] == "2":
            out.append(int(parts[2]) / 1e6)
    return out


class PlaySession:
    """`seconds` of play by one contender; the figures come back from run()."""

    def __init__(self, display, contender, seconds, shots=None, run=0, rng=None, between=None,
                 env=None, row="play"):
        self.display, self.c, self.seconds, self.shots, self.run_no = \
            display, contender, seconds, shots, run
        self.row = row           # names the checks' screenshots apart from other rows' runs
        self.rng = rng or random.Random(11 + run)
        self.between = between   # called about once a second with the program in play
        self.env = env or {}
        self.programs = []       # every process started, ended ones included
        self.played = 0.0        # seconds of play counted so far
        self.play_cpu = 0.0
        self.games_over = 0
        self.checks = []         # (at, rows risen, gain, shot path)
        self.tick_log = ""

    def _start(self):
        p = self.c.launch(self.display, **self.env)
        self.programs.append(p)
        p.first_frame()
        time.sleep(1)
        self.c.begin(p)
        return p

    def _wait_in_play(self, p):
        """Until the new game runs: the rules timer ticking, or a second for a peer."""
        end = time.monotonic() + 5
        p.output_new()   # ticks of the game before do not count
        while time.monotonic() < end:
            if self.c.rules_trace:
                new = p.output_new()
                self.tick_log += new
                if rules_ticks(new):
                    return
                time.sleep(0.05)
            else:
                time.sleep(1)
                return

    def run(self):
        load = CoreLoad(self.display.cores).start()
        t_row = time.monotonic()
        p = self._start()
        self._wait_in_play(p)
        self.tick_log = ""
        seg_t, seg_cpu = time.monotonic(), p.cpu()
        last_change, last_screen = seg_t, self.display.screen()
        last_tick = seg_t
        pending = [a for a in CHECKS_AT if a + CHECK_SECONDS < self.seconds]
        last_between = seg_t
        samples = []   # (time, CPU) of this game, to end its span where it ended
        while True:
            now = time.monotonic()
            played = self.played + now - seg_t
            if played >= self.seconds or not p.alive():
                break
            if pending and played >= pending[0]:
                self._check(pending.pop(0))
                # Resting keys may leave a peer's screen still; that is not a game over.
                last_change, last_screen = time.monotonic(), self.display.screen()
                continue
            p.keys(*self.rng.choices(self.c.keys, k=4))
            looked_from = time.monotonic()
            for _ in range(5):
                time.sleep(0.1)
                t = time.monotonic()
                screen = self.display.screen()
                if screen != last_screen:
                    last_change, last_screen = t, screen
                samples.append((t, p.cpu() if p.alive() else None))
            if self.c.rules_trace:
                new = p.output_new()
                self.tick_log += new
                # The trace's clock is SDL's, not ours: the ticks read now came after this
                # round of looks began (not after the game's first look, which would end
                # every game a second after it started).
                if rules_ticks(new):
                    last_tick = looked_from
                ended_at = last_tick if time.monotonic() - last_tick >= OVER_AFTER else None
            else:
                ended_at = last_change if time.monotonic() - last_change >= OVER_AFTER else None
            if self.between and time.monotonic() - last_between >= 1:
                last_between = time.monotonic()
                self.between(p)
            if ended_at is None:
                continue
            # The game is over: count play up to where it ended, then start the next.
            before = [s for s in samples if s[0] <= ended_at and s[1] is not None]
            end_t, end_cpu = before[-1] if before else (seg_t, seg_cpu)
            self._count(seg_t, seg_cpu, end_t, end_cpu)
            self.games_over += 1
            p.keys(*self.c.restart)
            if self.c.relaunch:
                p.wait(5)
                p.stop()
                p = self._start()
            else:
                time.sleep(0.5)
            self._wait_in_play(p)
            seg_t, seg_cpu = time.monotonic(), p.cpu()
            last_tick = last_change = seg_t
            last_screen = self.display.screen()
            samples = []
        now = time.monotonic()
        if p.alive():
            self._count(seg_t, seg_cpu, now, p.cpu())
        self.alive = p.alive()
        self.last = p
        wall = now - t_row
        busy = load.stop()
        total_cpu = sum(q.cpu() for q in self.programs)
        return dict(cpu=100 * self.play_cpu / max(self.played, 1e-9), played=self.played,
                    games_over=self.games_over, checks=self.checks, busy=busy,
                    others=busy - 100 * total_cpu / wall, alive=self.alive,
                    processes=len(self.programs))

    def _count(self, t0, c0, t1, c1):
        self.played += t1 - t0
        self.play_cpu += c1 - c0

    def _check(self, at):
        """Keys at rest: the stack must rise between looks over CHECK_SECONDS."""
        time.sleep(0.5)
        a = self.display.luminance()
        path = None
        if self.shots:
            path = os.path.join(self.shots,
                                f"{self.row}_{self.c.short}_run{self.run_no + 1}_{at}s.png")
            self.display.shot(path)
        time.sleep(CHECK_SECONDS / 2)
        m = self.display.luminance()
        time.sleep(CHECK_SECONDS / 2)
        b = self.display.luminance()
        rows, gain = rise_over(a, m, b)
        self.checks.append((at, rows, gain, path))

    def finish(self):
        """Ends the last process; returns the highest peak resident of all of them."""
        self.last.stop()
        peak = max(q.final_peak for q in self.programs)
        for q in self.programs:
            q.home.remove()
        return peak


def rise_over(first, middle, last):
    """The rise over three looks: over the whole span, or else over the half that shows it
    better, since a row that comes in or a warning that starts changes the screen at one
    moment, and the other half is clear of it."""
    whole = rise(first, last)
    if rising((0, *whole, None)):
        return whole
    return max(rise(first, middle), rise(middle, last), key=lambda r: r[1])


def rising(check):
    """A check shows a game in progress when the changed part moved up by a pixel row or
    more and that shift matches at least three in ten of the changed samples."""
    _, rows, gain, _ = check
    return rows >= 1 and gain >= 0.3


def checks_text(checks):
    return " ".join(f"{at}s:{'+' + str(rows) + 'px' if rising((at, rows, g, p)) else 'NO'}"
                    for at, rows, g, p in checks) or "–"
