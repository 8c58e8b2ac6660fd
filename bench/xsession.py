# A private Xvfb display for the whole-process benchmarks, and programs running on it: the
# moment a program's first frame shows (read straight from Xvfb's memory-mapped screen, so
# nothing is injected and every program is timed alike), its CPU time and memory from /proc,
# random keys sent with xdotool, and how busy the measured cores were meanwhile.
#
# Every measured program runs on the same cores (taskset) with the same number of llvmpipe
# rasteriser threads and a fresh home, config and data folder of its own; the X server, the
# key and screenshot tools and this harness run on other cores, so that the X side's work
# lands neither in a program's figure nor on its cores. Standard library only.
import argparse
import mmap
import os
import random
import shutil
import signal
import struct
import subprocess
import tempfile
import time

SCREEN_W, SCREEN_H = 1024, 768
TICKS = os.sysconf("SC_CLK_TCK")

# Display numbers the harness may take, unless BENCH_DISPLAYS says otherwise ("400-449").
DISPLAYS = os.environ.get("BENCH_DISPLAYS", "400-449")
RASTER_THREADS = 3


def cpu_list(text):
    """'0-2,7' as [0, 1, 2, 7]."""
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out += range(int(a), int(b or a) + 1)
    return out


def cpu_text(cores):
    return ",".join(str(c) for c in cores)


def core_times():
    """{core: (busy, total)} in clock ticks since boot, from /proc/stat."""
    out = {}
    with open("/proc/stat") as f:
        for line in f:
            name, *fields = line.split()
            if name.startswith("cpu") and name != "cpu":
                v = [int(x) for x in fields]
                idle = v[3] + v[4]   # idle and waiting for I/O
                out[int(name[3:])] = (sum(v[:8]) - idle, sum(v[:8]))
    return out


def pick_cores(measured="auto", side=None, count=3, side_count=2, seconds=2.0):
    """The measured cores and the X side's, as lists. 'auto' takes the least busy cores over
    a short look, the measured ones first, so that other work on a shared machine is
    avoided where it can be and recorded where it cannot."""
    if measured != "auto" and side:
        return cpu_list(measured), cpu_list(side)
    allowed = sorted(os.sched_getaffinity(0))
    a = core_times()
    time.sleep(seconds)
    b = core_times()
    load = {c: (b[c][0] - a[c][0]) / max(1, b[c][1] - a[c][1]) for c in allowed if c in a}
    by_load = sorted(load, key=lambda c: (load[c], c))
    chosen = sorted(by_load[:count]) if measured == "auto" else cpu_list(measured)
    rest = [c for c in by_load if c not in chosen]
    others = cpu_list(side) if side else sorted(rest[:side_count] or chosen)
    return chosen, others


def bench_options():
    """The options both whole-process benchmarks take: the build, the runs and their
    length, where to keep the checks' screenshots, the cores and the rasteriser threads.
    Each adds its own before parsing, with pin_to_side()."""
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                    "..", "build"))
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=60)
    ap.add_argument("--idle-seconds", type=float, default=10)
    ap.add_argument("--shots", help="keep the screenshots of the checks here")
    ap.add_argument("--cores", default=os.environ.get("BENCH_CORES", "auto"))
    ap.add_argument("--side-cores", default=os.environ.get("BENCH_SIDE_CORES"))
    ap.add_argument("--threads", type=int, default=RASTER_THREADS)
    return ap


def pin_to_side(ap):
    """Parses the options, makes the screenshots' folder and moves this harness onto the X
    side's cores; the options, the measured cores and the side's."""
    args = ap.parse_args()
    if args.runs < 3:
        ap.error("medians need at least three runs")
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    cores, side = pick_cores(args.cores, args.side_cores)
    os.sched_setaffinity(0, side)
    return args, cores, side


class CoreLoad:
    """How busy the measured cores were between start() and stop(), in per cent of one
    core summed over them: the same unit as a program's CPU, so that what the others took
    there is the busy figure less the program's own."""

    def __init__(self, cores):
        self.cores = cores

    def start(self):
        self.t0, self.a = time.monotonic(), core_times()
        return self

    def stop(self):
        b = core_times()
        busy = sum(b[c][0] - self.a[c][0] for c in self.cores)
        total = sum(b[c][1] - self.a[c][1] for c in self.cores)
        return 100 * len(self.cores) * busy / max(1, total)


class Home:
    """A fresh home, config and data folder for one program's run; nothing of the user's."""

    def __init__(self, seeded_scores=False):
        self.root = tempfile.mkdtemp(prefix="spindrel-bench-home-")
        self.home = os.path.join(self.root, "home")
        self.config = os.path.join(self.root, "config")
        self.data = os.path.join(self.root, "data")
        for d in (self.home, self.config, self.data):
            os.makedirs(d)
        if seeded_scores:
            seed_high_scores(self.data)

    def env(self):
        return dict(HOME=self.home, XDG_CONFIG_HOME=self.config, XDG_DATA_HOME=self.data,
                    XDG_CACHE_HOME=os.path.join(self.root, "cache"))

    def settings(self, names=("settings.ini", "*rc", "*.conf", "*.ini", "*.cfg")):
        """The settings files the program left in its folders, each with its text."""
        import fnmatch
        out = []
        for top, _, files in os.walk(self.root):
            for name in sorted(files):
                if not any(fnmatch.fnmatch(name, n) for n in names):
                    continue
                path = os.path.join(top, name)
                with open(path, "rb") as f:
                    text = f.read(4096).decode(errors="replace").strip()
                out.append((os.path.relpath(path, self.root), text))
        return out

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


def seed_high_scores(data_home):
    """A high-score table full of scores no session here reaches, so that no name dialog
    ever opens."""
    folder = os.path.join(data_home, "Quillon", "Spindrel")
    os.makedirs(folder, exist_ok=True)
    record = b"".join(name.ljust(12, b"\0") + struct.pack("<i", score)
                      for name, score in [(b"BENCH", 9000000 - i) for i in range(5)])
    with open(os.path.join(folder, "highscores"), "wb") as f:
        f.write(record)


class Display:
    """Xvfb on a display number of the harness's own, its screen in a file we can map, run
    on the X side's cores; a context manager."""

    def __init__(self, cores, side_cores, threads=RASTER_THREADS, size=(SCREEN_W, SCREEN_H),
                 numbers=DISPLAYS):
        self.cores, self.side_cores, self.threads = cores, side_cores, threads
        self.size, self.numbers = size, cpu_list(numbers)

    def __enter__(self):
        self.dir = tempfile.mkdtemp(prefix="spindrel-bench-fb-")
        for n in self.numbers:
            if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
                continue
            self.server = subprocess.Popen(
                ["taskset", "-c", cpu_text(self.side_cores), "Xvfb", f":{n}", "-screen", "0",
                 f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp", "-br",
                 "-fbdir", self.dir], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if self.server.poll() is not None or os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    break
                time.sleep(0.05)
            if self.server.poll() is None and os.path.exists(f"/tmp/.X11-unix/X{n}"):
                self.name = f":{n}"
                self._map_screen()
                return self
        raise RuntimeError(f"no free display in {self.numbers[0]}-{self.numbers[-1]}")

    def __exit__(self, *exc):
        self.fb.close()
        self.server.terminate()
        self.server.wait()
        shutil.rmtree(self.dir, ignore_errors=True)

    def _map_screen(self):
        # The file is an XWD dump that Xvfb keeps current: a big-endian header, the colour
        # map, then the pixels row by row.
        with open(os.path.join(self.dir, "Xvfb_screen0"), "rb") as f:
            self.fb = mmap.mmap(f.fileno(), 0, prot=mmap.PROT_READ)
        h = struct.unpack(">25I", self.fb[:100])
        header_size, ncolours = h[0], h[19]
        self.width, self.height, self.bpp, self.stride = h[4], h[5], h[11], h[12]
        self.pixels = header_size + ncolours * 12

    def lit_points(self, cols=48, rows=36):
        """How many points of a grid over the whole screen are not black."""
        step = self.bpp // 8
        fb, base, stride, lit = self.fb, self.pixels, self.stride, 0
        for j in range(rows):
            row = base + (j * self.height // rows + self.height // (2 * rows)) * stride
            for i in range(cols):
                p = row + (i * self.width // cols + self.width // (2 * cols)) * step
                lit += fb[p:p + 3] != b"\0\0\0"
        return lit

    def screen(self):
        """The whole screen's pixels as they are now."""
        return self.fb[self.pixels:self.pixels + self.height * self.stride]

    def env(self, **extra):
        e = dict(os.environ)
        for key in ("SPINDREL_FRAME_TRACE", "SPINDREL_TICK_TRACE", "SPINDREL_VIRTUAL_PAD"):
            e.pop(key, None)
        e.update(DISPLAY=self.name, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1",
                 GALLIUM_DRIVER="llvmpipe", LP_NUM_THREADS=str(self.threads))
        e.update(extra)
        return e

    def pinned(self):
        """What every program on this display is given, to print beside its figures."""
        return (f"on display {self.name} ({self.size[0]} x {self.size[1]}), pinned to cores "
                f"{cpu_text(self.cores)} with taskset, LP_NUM_THREADS={self.threads}, llvmpipe; "
                f"Xvfb, xdotool, the screenshots and the harness on cores "
                f"{cpu_text(self.side_cores)}")

    def shot(self, path):
        """The whole screen as a PNG (ImageMagick's import)."""
        subprocess.run(["import", "-window", "root", path], env=self.env(),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def luminance(self, cols=96):
        """The screen as rows of `cols` luminance values (a column every width/cols pixels):
        enough to follow a stack rising, cheap enough to compare in Python."""
        step, fb = self.bpp // 8, self.screen()
        xs = [(i * self.width // cols + self.width // (2 * cols)) * step for i in range(cols)]
        out = []
        for y in range(self.height):
            row = y * self.stride
            out.append([fb[row + x] + 2 * fb[row + x + 1] + fb[row + x + 2] for x in xs])
        return out


def rise(before, after, most=48, tolerance=24):
    """How many rows the changed part of the screen moved up from `before` to `after`, and
    what share of the samples that changed by more than `tolerance` that shift matches
    within it (0 to 1). A rising stack moves up as a whole, and a row coming in at its foot
    or a pulsing warning changes only part of the screen, which the share leaves aside; a
    wobbling banner or a flashing screen matches no upward shift."""
    changed = [(y, x) for y in range(len(before)) for x in range(len(before[0]))
               if abs(before[y][x] - after[y][x]) > tolerance]
    if len(changed) < 4:
        return 0, 0.0

    def matching(dy):
        return sum(1 for y, x in changed
                   if y + dy < len(before) and abs(before[y + dy][x] - after[y][x]) <= tolerance)

    best = max(range(1, most + 1), key=matching)
    return best, matching(best) / len(changed)


class Program:
    """One program on the display, started at once; times are from just before exec. Its
    CPU is read from /proc while it runs and from wait4's usage once it has ended."""

    def __init__(self, display, argv, home, cwd=None, **env):
        self.display, self.home = display, home
        self.name = os.path.basename(argv[0])
        self.log = tempfile.TemporaryFile()
        self.read_to = 0
        self.start = time.monotonic()
        self.proc = subprocess.Popen(["taskset", "-c", cpu_text(display.cores), *argv],
                                     env=display.env(**home.env(), **env), cwd=cwd,
                                     stdout=self.log, stderr=subprocess.STDOUT,
                                     start_new_session=True)
        self.pid = self.proc.pid
        self._window = None
        self.final_cpu = None
        self.final_peak = 0.0
        self.peak_seen = 0.0

    def first_frame(self, timeout=20.0, min_points=4):
        """Seconds from exec to the first frame that is not black: the screen starts black,
        and so does a window not yet drawn."""
        deadline = self.start + timeout
        while time.monotonic() < deadline:
            if self.display.lit_points() >= min_points:
                return time.monotonic() - self.start
            if not self.alive():
                raise RuntimeError(f"{self.name} exited: {self.output()}")
            time.sleep(0.002)
        raise RuntimeError(f"{self.name} showed no frame in {timeout} s")

    def cpu(self, main_thread=False):
        """User plus system seconds of every thread so far, or of the main thread alone."""
        if self.final_cpu is not None and not main_thread:
            return self.final_cpu
        path = f"/proc/{self.pid}/task/{self.pid}/stat" if main_thread else f"/proc/{self.pid}/stat"
        with open(path) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICKS

    def memory(self):
        """(resident, peak resident) in MB."""
        values = {}
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    values[key] = int(rest.split()[0]) / 1024
        self.peak_seen = max(self.peak_seen, values["VmHWM"])
        return values["VmRSS"], values["VmHWM"]

    def memory_parts(self):
        """Resident MB by where the pages are mapped from, in the order printed: LLVM's code
        and data, Mesa's driver, the heap, other anonymous memory, the program's own file,
        every other library and file."""
        parts = dict.fromkeys(("LLVM", "Mesa", "heap", "anonymous", "program", "other"), 0)
        exe = os.path.realpath(f"/proc/{self.pid}/exe")
        part = "other"
        with open(f"/proc/{self.pid}/smaps") as f:
            for line in f:
                fields = line.split()
                if fields[0].endswith(":"):
                    if fields[0] == "Rss:":
                        parts[part] += int(fields[1]) / 1024
                    continue
                name = fields[5] if len(fields) > 5 else ""
                base = os.path.basename(name)
                if base.startswith("libLLVM"):
                    part = "LLVM"
                elif base.endswith("_dri.so") or base.startswith("libgallium"):
                    part = "Mesa"
                elif name == "[heap]":
                    part = "heap"
                elif not name or name.startswith("["):
                    part = "anonymous"
                elif name == exe:
                    part = "program"
                else:
                    part = "other"
        return parts

    def cpu_share(self, seconds, with_main=False):
        """Share of one core used over the next `seconds`, in per cent, and the measured
        cores' load meanwhile; with_main adds the main thread's own share."""
        load = CoreLoad(self.display.cores).start()
        c0, m0, t0 = self.cpu(), self.cpu(True), time.monotonic()
        time.sleep(seconds)
        dt = time.monotonic() - t0
        share = 100 * (self.cpu() - c0) / dt
        busy = load.stop()
        if with_main:
            return share, busy, 100 * (self.cpu(True) - m0) / dt
        return share, busy

    def window(self, name=None, by_pid=True):
        """The program's window, found by its process (or, for programs that do not name
        theirs, by title alone); the pointer is parked inside it."""
        if self._window is None:
            args = ["xdotool", "search", "--onlyvisible"]
            if by_pid:
                args += ["--pid", str(self.pid)]
            if name:
                args += ["--name", name]
            for _ in range(100):
                out = subprocess.run(args, env=self.display.env(), capture_output=True,
                                     text=True).stdout.split()
                if out:
                    self._window = out[0]
                    break
                time.sleep(0.1)
            else:
                raise RuntimeError("no window")
            # No window manager: the keyboard follows the pointer.
            geo = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self._window],
                                 env=self.display.env(), capture_output=True, text=True).stdout
            g = dict(line.split("=") for line in geo.split())
            x, y = int(g["X"]) + int(g["WIDTH"]) - 20, int(g["Y"]) + int(g["HEIGHT"]) - 20
            self.xdotool("mousemove", str(x), str(y))
        return self._window

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.display.env(),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def keys(self, *names):
        self.xdotool("key", "--delay", "20", *names)

    def output_all(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def output_new(self):
        """What the program wrote since the last call."""
        self.log.seek(self.read_to)
        data = self.log.read()
        # Keep a partial last line for next time.
        end = data.rfind(b"\n") + 1
        self.read_to += end
        return data[:end].decode(errors="replace")

    def output(self):
        return self.output_all()[-2000:]

    def alive(self):
        if self.final_cpu is not None:
            return False
        try:
            pid, status, usage = os.wait4(self.pid, os.WNOHANG)
        except ChildProcessError:
            return False
        if pid == 0:
            try:
                self.memory()
            except (OSError, KeyError):
                pass
            return True
        self._ended(status, usage)
        return False

    def _ended(self, status, usage):
        self.final_cpu = usage.ru_utime + usage.ru_stime
        self.final_peak = max(self.peak_seen, usage.ru_maxrss / 1024)
        self.proc.returncode = os.waitstatus_to_exitcode(status)

    def wait(self, timeout):
        """Waits up to `timeout` seconds for the program to end by itself; True if it did."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if not self.alive():
                return True
            time.sleep(0.05)
        return False

    def stop(self):
        if self.alive():
            os.killpg(self.pid, signal.SIGTERM)
            if not self.wait(5):
                os.killpg(self.pid, signal.SIGKILL)
                self.wait(5)


def random_play(program, seconds, keys, rate=8, between=None, rng=None):
    """Random keys from `keys` at about `rate` a second for `seconds`; `between` runs about
    once a second (to sample memory, restart a finished game...)."""
    rng = rng or random.Random(11)
    end = time.monotonic() + seconds
    last = time.monotonic()
    while time.monotonic() < end:
        program.keys(*rng.choices(keys, k=rate // 2))
        time.sleep(0.5)
        if between and time.monotonic() - last >= 1:
            last = time.monotonic()
            between()


def median(values):
    v = sorted(values)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def spread(values):
    return f"{min(values):.0f}–{max(values):.0f}" if max(values) >= 10 else \
        f"{min(values):.1f}–{max(values):.1f}"


def percentile(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, int(p * (len(v) - 1) + 0.5))]


def load_text(busy, others):
    """The measured cores' load beside a row: how busy, and how much of it was others'."""
    return f"cores {median(busy):.0f} % busy, others {max(0.0, median(others)):.0f} %"


def sample_cpu(row, program, seconds):
    """One run's CPU share over `seconds` into a row, with the measured cores' load and the
    others' part of it; the share."""
    share, busy = program.cpu_share(seconds)
    row["cpu"].append(share)
    row["busy"].append(busy)
    row["others"].append(busy - share)
    return share


def print_cpu_rows(title, rows):
    """A table of CPU rows by name: each one's median share, its spread and the cores' load."""
    print(f"| {title} | CPU, median (runs) | the measured cores |")
    print("|---|---|---|")
    for name, r in rows.items():
        print(f"| {name} | {median(r['cpu']):.1f} % ({spread(r['cpu'])}) | "
              f"{load_text(r['busy'], r['others'])} |", flush=True)


def verdict(what, value, limit, unit):
    """Prints a figure against its budget; True when it is within."""
    ok = value <= limit
    print(f"{what:<58} {value:8.1f} {unit:<3} (budget {limit:.1f} {unit})  "
          f"{'ok' if ok else 'OVER BUDGET'}")
    return ok
