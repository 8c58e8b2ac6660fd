# A private Xvfb display for the whole-process benchmarks, and a program running on it: the
# moment its first frame shows (read straight from Xvfb's memory-mapped screen, so nothing
# is injected into the program and every program is timed alike), its CPU time and memory
# from /proc, and random keys sent with xdotool. Every program on a display runs on the same
# cores (taskset) with the same number of llvmpipe rasteriser threads, so that programs
# compared side by side get the same machine. Standard library only.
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


# The cores and rasteriser threads every program is given unless told otherwise.
CORES = "0-2"
RASTER_THREADS = 3


class Display:
    """Xvfb with its screen in a file we can map; a context manager."""

    def __init__(self, cores=CORES, threads=RASTER_THREADS):
        self.cores = cores
        self.threads = threads

    def __enter__(self):
        self.dir = tempfile.mkdtemp(prefix="spindrel-bench-")
        r, w = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
             "-nolisten", "tcp", "-fbdir", self.dir],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self._map_screen()
        return self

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

    def colours(self, cols=48, rows=36):
        """The distinct colours on a grid of sample points over the whole screen."""
        step = self.bpp // 8
        seen = set()
        fb, base, stride = self.fb, self.pixels, self.stride
        for j in range(rows):
            row = base + (j * self.height // rows + self.height // (2 * rows)) * stride
            for i in range(cols):
                p = row + (i * self.width // cols + self.width // (2 * cols)) * step
                seen.add(fb[p:p + 3])
        return len(seen)

    def env(self, **extra):
        e = dict(os.environ)
        e.update(DISPLAY=self.name, SDL_AUDIODRIVER="dummy", LIBGL_ALWAYS_SOFTWARE="1")
        e["LP_NUM_THREADS"] = str(self.threads)
        e.update(extra)
        return e

    def pinned(self):
        """What every program on this display is given, to print beside its figures."""
        return f"pinned to cores {self.cores} with taskset, LP_NUM_THREADS={self.threads}"

    def shot(self, path):
        """The whole screen as a PNG (ImageMagick's import)."""
        subprocess.run(["import", "-window", "root", path], env=self.env(),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def sample(self, cols=64, rows=48):
        """The screen's colours on a grid of points, to tell whether it changed."""
        step = self.bpp // 8
        out = bytearray()
        for j in range(rows):
            row = self.pixels + (j * self.height // rows + self.height // (2 * rows)) * self.stride
            for i in range(cols):
                p = row + (i * self.width // cols + self.width // (2 * cols)) * step
                out += self.fb[p:p + 3]
        return bytes(out)


class Program:
    """One program on the display, started at once; times are from just before exec."""

    def __init__(self, display, argv, cwd=None, **env):
        self.display = display
        self.log = tempfile.TemporaryFile()
        self.start = time.monotonic()
        self.proc = subprocess.Popen(["taskset", "-c", display.cores, *argv],
                                     env=display.env(**env), cwd=cwd,
                                     stdout=self.log, stderr=subprocess.STDOUT,
                                     start_new_session=True)
        self.pid = self.proc.pid
        self._window = None

    def first_frame(self, timeout=20.0, min_colours=24):
        """Seconds from exec to the first picture on screen: many colours where the empty
        black screen (or a blank window) has one or two."""
        deadline = self.start + timeout
        while time.monotonic() < deadline:
            if self.display.colours() >= min_colours:
                return time.monotonic() - self.start
            if self.proc.poll() is not None:
                raise RuntimeError(f"{self.proc.args[3]} exited: {self.output()}")
            time.sleep(0.002)
        raise RuntimeError(f"{self.proc.args[3]} showed no frame in {timeout} s")

    def cpu(self, main_thread=False):
        """User plus system seconds of every thread so far, or of the main thread alone."""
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
        """Share of one core used over the next `seconds`, in per cent; with_main adds the
        main thread's own share."""
        c0, m0, t0 = self.cpu(), self.cpu(True), time.monotonic()
        time.sleep(seconds)
        dt = time.monotonic() - t0
        share = 100 * (self.cpu() - c0) / dt
        return (share, 100 * (self.cpu(True) - m0) / dt) if with_main else share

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

    def output(self):
        return self.output_all()[-2000:]

    def alive(self):
        return self.proc.poll() is None

    def stop(self):
        if self.alive():
            os.killpg(self.pid, signal.SIGTERM)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(self.pid, signal.SIGKILL)
                self.proc.wait()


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


def seeded_scores_home():
    """A data folder for the game whose high-score table is full of scores no session here
    reaches, so that no name dialog ever opens."""
    home = tempfile.mkdtemp(prefix="spindrel-bench-home-")
    folder = os.path.join(home, "Quillon", "Spindrel")
    os.makedirs(folder)
    record = b"".join(name.ljust(12, b"\0") + struct.pack("<i", score)
                      for name, score in [(b"BENCH", 9000000 - i) for i in range(5)])
    with open(os.path.join(folder, "highscores"), "wb") as f:
        f.write(record)
    return home
