#!/usr/bin/python3
"""Measures the game against its baselines and prints one table.

Usage: bench/measure.py BUILD_DIR [--quick] [--no-priority]

Every figure is measured in this one run beside its baseline, built the
same way from the same Qt. The programs run under a private Xvfb, driven by
real key events from xdotool, and start-up and painting on the offscreen
platform as well. See bench/README.md.
"""

import argparse
import ctypes
import ctypes.util
import json
import math
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

# The game's geometry in pixels of its client area.
CLIENT_HEIGHT = 590
BALL_MIDDLE = 368  # the column through the ball's middle, where it stays while only W moves it
BALL_SIDE = 57  # the ball is a circle of this diameter
FLOOR_LINE = 552
FLOOR_TOP = FLOOR_LINE - BALL_SIDE  # a ball whose top reaches this touches the floor line
# Where a baseline's window stands, beside the game's on a screen wide enough for both.
SCREEN = "1920x1200x24"
BARE_PLACE = ("900", "62")

# The ball's motion in pixels and seconds: 4 twips per tick per tick of
# gravity, 50 twips per tick less for each W, at 64 ticks a second.
GRAVITY = 4 / 15 * 64 * 64
W_STEP = 50 / 15 * 64

TICK_NS = 1e9 / 64


def log(message):
    print(message, file=sys.stderr, flush=True)


class Xvfb:
    """A private X server on the first free display."""

    def __enter__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", SCREEN, "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()


def spawn(command, env):
    return os.posix_spawn(command[0], command, env,
                          file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
                                        (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)])


def run_timed(command, env, limit=30):
    """Wall time in seconds from spawn to exit, and the peak resident set in KiB."""
    start = time.perf_counter()
    pid = spawn(command, env)
    watchdog = threading.Timer(limit, lambda: os.kill(pid, signal.SIGKILL))
    watchdog.start()
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    watchdog.cancel()
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"{command[0]} ended with status {status}")
    return wall, usage.ru_maxrss


def xdotool(display, *args, check=True):
    result = subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": display},
                            capture_output=True, text=True, timeout=20)
    if check and result.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
    return result.stdout


def cpu_and_wakeups(pid):
    """CPU time in ns of all the process's threads, and their voluntary
    context switches: each one is a wait, so each wait's end is a wake-up."""
    cpu = switches = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                cpu += int(f.read().split()[0])
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        switches += int(line.split()[1])
        except FileNotFoundError:
            pass  # a thread that ended meanwhile
    return cpu, switches


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """Reads a few pixels of the X server's screen, fast enough to follow
    the ball: a strip three pixels wide, straight from Xlib."""

    ZPixmap = 2

    def __init__(self, display):
        self.x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XGetImage.restype = ctypes.POINTER(XImage)
        self.x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                       ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display}")
        self.root = self.x11.XDefaultRootWindow(self.display)

    def white_rows(self, x, y, height):
        """For each row from y down, whether the three pixels from x on are white."""
        image = self.x11.XGetImage(self.display, self.root, x, y, 3, height, 0xFFFFFFFF, self.ZPixmap)
        if not image:
            raise RuntimeError("XGetImage failed")
        try:
            stride = image.contents.bytes_per_line
            data = ctypes.string_at(image.contents.data, stride * height)
        finally:
            self.x11.XFree(image.contents.data)
            self.x11.XFree(image)
        # 32 bits a pixel, blue, green, red and a spare byte.
        return [all(min(data[row * stride + 4 * i:row * stride + 4 * i + 3]) > 200 for i in range(3))
                for row in range(height)]

    def close(self):
        self.x11.XCloseDisplay(self.display)


class Program:
    """A program with a window on the X server."""

    def __init__(self, command, env, title):
        self.display = env["DISPLAY"]
        self.pid = spawn(command, env)
        found = xdotool(self.display, "search", "--sync", "--onlyvisible", "--name", f"^{title}$")
        self.window = found.split()[0]
        xdotool(self.display, "windowfocus", "--sync", self.window)
        geometry = dict(line.split("=") for line in
                        xdotool(self.display, "getwindowgeometry", "--shell", self.window).split())
        # The client area fills the bottom of the window, below the menu bar.
        self.client = (int(geometry["X"]), int(geometry["Y"]) + int(geometry["HEIGHT"]) - CLIENT_HEIGHT)

    def key(self, *keys):
        xdotool(self.display, "key", "--delay", "1", *keys)

    def quit(self, *keys):
        """Ends the program with the given keys, each after the one before
        has had time to work, or without keys at once."""
        for key in keys:
            self.key(key)
            time.sleep(0.3)
        if not keys:
            os.kill(self.pid, signal.SIGTERM)
        watchdog = threading.Timer(10, lambda: os.kill(self.pid, signal.SIGKILL))
        watchdog.start()
        _, status, _ = os.wait4(self.pid, 0)
        watchdog.cancel()
        return os.waitstatus_to_exitcode(status)

    def focus(self):
        xdotool(self.display, "windowfocus", "--sync", self.window)

    def box_open(self):
        return bool(xdotool(self.display, "search", "--onlyvisible", "--name", r"^:\($", check=False).strip())


class Keeper:
    """Keeps the ball in the air with W key presses, watching the screen:
    when the ball sinks low, enough W to throw it up about 90 pixels."""

    LOW = 330  # a top this low wants a lift; the floor is at FLOOR_TOP
    THROW = 450  # pixels a second upward after the lift
    LAG = 0.03  # seconds from looking to the key's arrival

    def __init__(self, game):
        self.game = game
        self.screen = Screen(game.display)
        self.last = None
        self.quiet_until = 0.0
        self.presses = []  # (seconds since the start of run(), number of W)
        self.seen = 0.0  # when the ball was last in sight

    def ball_top(self):
        """The top of the ball in the client area, or None when it is out of
        sight above it. The ball is the one long white run down its middle:
        the background's light squares and lines are far shorter."""
        x, y = self.game.client
        rows = self.screen.white_rows(x + BALL_MIDDLE - 1, y, FLOOR_LINE)
        run = 0
        for row, white in enumerate(rows):
            run = run + 1 if white else 0
            if run == BALL_SIDE * 3 // 4:
                return row - run + 1
        return None

    def run(self, seconds, start):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            now = time.monotonic()
            top = self.ball_top()
            if top is None:
                self.last = None  # above the window: it comes down again
            else:
                self.seen = now
                speed = 0.0 if self.last is None else (top - self.last[1]) / (now - self.last[0])
                self.last = (now, top)
                coming = top + speed * self.LAG + GRAVITY * self.LAG * self.LAG / 2
                if now >= self.quiet_until and coming > self.LOW and speed > -self.THROW / 3:
                    count = max(1, min(8, math.ceil((speed + self.THROW) / W_STEP)))
                    self.game.key(*["w"] * count)
                    self.presses.append((now - start, count))
                    self.quiet_until = now + 0.1
            time.sleep(0.02)


def measure_startup(bench, env, runs):
    game = [os.path.join(bench, "startup_game")]
    empty = [os.path.join(bench, "startup_empty")]
    run_timed(game, env)  # warm the file cache
    run_timed(empty, env)
    results = {"game": [], "empty": []}
    for i in range(runs):
        order = [("game", game), ("empty", empty)]
        for name, command in order if i % 2 == 0 else reversed(order):
            results[name].append(run_timed(command, env))
    median = {name: (statistics.median(r[0] for r in rs), statistics.median(r[1] for r in rs))
              for name, rs in results.items()}
    return median["game"], median["empty"]


def measure_paint(bench, env, min_time):
    output = subprocess.run([os.path.join(bench, "paint_bench"), "--benchmark_format=json",
                             "--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true",
                             f"--benchmark_min_time={min_time}"],
                            env=env, capture_output=True, text=True, check=True, timeout=600).stdout
    medians = {b["run_name"]: b["real_time"] for b in json.loads(output)["benchmarks"]
               if b.get("aggregate_name") == "median"}
    return {name: ns / 1000 for name, ns in medians.items()}


def tick_intervals(path):
    with open(path) as f:
        header = f.readline().split()
        intervals = [int(line) for line in f if line.strip()]
    os.unlink(path)
    if len(intervals) < 64:
        raise RuntimeError(f"only {len(intervals)} ticks were recorded")
    return header, intervals


def tick_figures(intervals):
    """Ticks per second, and the 99th percentile of how far an interval
    lies from 1/64 s, in milliseconds."""
    rate = len(intervals) / (sum(intervals) / 1e9)
    deviations = sorted(abs(i - TICK_NS) / 1e6 for i in intervals)
    return rate, deviations[math.ceil(0.99 * len(deviations)) - 1]


def log_file():
    with tempfile.NamedTemporaryFile(suffix=".ticks", delete=False) as f:
        return f.name


def play_beside_bare(build, command, env, seconds):
    """The game in play for `seconds`, kept in the air, and the bare widget
    beside it on the same X server at the same time, so that both meet the
    same load: the CPU time of each, whether the ball is still in play at
    the end, and the intervals between their ticks where they record them."""
    bare_ticks, game_ticks = log_file(), log_file()
    bare = Program([os.path.join(build, "bench", "bare_widget")], {**env, "SKYVOLO_TICK_LOG": bare_ticks},
                   "Bare widget")
    xdotool(bare.display, "windowmove", "--sync", bare.window, *BARE_PLACE)
    game = Program(command, {**env, "SKYVOLO_TICK_LOG": game_ticks}, "Skyvolo!")
    time.sleep(0.5)
    game.key("space")
    keeper = Keeper(game)
    keeper.run(1.0, time.monotonic())
    start = time.monotonic()
    game0, bare0 = cpu_and_wakeups(game.pid)[0], cpu_and_wakeups(bare.pid)[0]
    keeper.run(seconds, start)
    game1, bare1 = cpu_and_wakeups(game.pid)[0], cpu_and_wakeups(bare.pid)[0]
    elapsed = time.monotonic() - start
    # Thrown high, the ball may be out of sight for a moment.
    in_play = time.monotonic() - keeper.seen < 1.5 and not game.box_open()
    if game.quit("alt+f", "e") != 0:
        raise RuntimeError(f"{command[0]} did not end normally")
    bare.focus()
    bare.quit("Escape")
    log(f"play: {sum(c for _, c in keeper.presses)} W presses in {len(keeper.presses)} goes, "
        f"ball {'in play' if in_play else 'NOT in play'} at the end")
    figures = {"game_cpu": (game1 - game0) / 1e9 / elapsed * 100,
               "bare_cpu": (bare1 - bare0) / 1e9 / elapsed * 100,
               "in_play": in_play,
               "bare_ticks": tick_intervals(bare_ticks)[1]}
    if os.path.exists(game_ticks) and os.path.getsize(game_ticks) > 0:
        header, figures["game_ticks"] = tick_intervals(game_ticks)
        figures["lives"] = int(header[2])
    elif os.path.exists(game_ticks):
        os.unlink(game_ticks)
    return figures


def measure_waiting(build, env, seconds):
    """CPU time and wake-ups of the game waiting after start-up, and of the
    empty window beside it at the same time."""
    empty = Program([os.path.join(build, "bench", "startup_empty"), "--stay"], env, "Empty")
    xdotool(empty.display, "windowmove", "--sync", empty.window, *BARE_PLACE)
    game = Program([os.path.join(build, "skyvolo")], env, "Skyvolo!")
    time.sleep(2)
    start = time.monotonic()
    before = [cpu_and_wakeups(p.pid) for p in (game, empty)]
    floor = sleep_on_schedule(seconds)
    after = [cpu_and_wakeups(p.pid) for p in (game, empty)]
    elapsed = time.monotonic() - start
    for program in (game, empty):
        program.quit()
    return [((a[0] - b[0]) / 1e9 / elapsed * 100, (a[1] - b[1]) / elapsed * 10) for a, b in zip(after, before)], floor


def sleep_on_schedule(seconds):
    """The intervals between the wake-ups of plain sleeps to due times
    1/64 s apart: how closely this machine keeps such a schedule at all."""
    start = time.monotonic_ns()
    woken = []
    for tick in range(1, int(seconds * 64) + 1):
        delay = (start + tick * TICK_NS - time.monotonic_ns()) / 1e9
        if delay > 0:
            time.sleep(delay)
        woken.append(time.monotonic_ns())
    return [b - a for a, b in zip(woken, woken[1:])]


def describe(name, intervals):
    log(f"{name}: {len(intervals) + 1} ticks, intervals from {min(intervals) / 1e6:.2f} "
        f"to {max(intervals) / 1e6:.2f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("--quick", action="store_true", help="fewer runs, shorter plays")
    parser.add_argument("--no-priority", action="store_true",
                        help="measure at the ordinary priority even where a higher one is allowed")
    args = parser.parse_args()
    if not args.no_priority:
        # Everything measured, and its X server, inherits this: other work on
        # a busy machine then disturbs the timings less. Both sides of every
        # ratio get the same.
        try:
            os.nice(-10)
        except PermissionError:
            log("measuring at the ordinary priority (raising it needs root)")
    load_before = os.getloadavg()[0]
    build = os.path.abspath(args.build)
    bench = os.path.join(build, "bench")
    runs = 5 if args.quick else 21
    seconds = 4 if args.quick else 10

    runtime_dir = tempfile.mkdtemp()
    base = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
    base["XDG_RUNTIME_DIR"] = runtime_dir
    offscreen = {**base, "QT_QPA_PLATFORM": "offscreen"}
    rows = []

    def row(figure, game, baseline, unit, goal, met, ratio=None):
        ratio_text = "-" if ratio is None else f"{ratio:.2f}"
        baseline_text = "-" if baseline is None else f"{baseline:.3g} {unit}"
        met_text = "-" if met is None else "yes" if met else "NO"
        rows.append((figure, f"{game:.3g} {unit}", baseline_text, ratio_text, goal, met_text))

    def relative(figure, game, baseline, unit, limit):
        ratio = game / baseline
        if limit is None:
            row(figure, game, baseline, unit, "(reference)", None, ratio)
        else:
            row(figure, game, baseline, unit, f"ratio <= {limit}", ratio <= limit, ratio)

    try:
        with Xvfb() as x:
            xcb = {**base, "QT_QPA_PLATFORM": "xcb", "DISPLAY": x.display}
            log(f"Xvfb on {x.display}")

            log("start-up and memory ...")
            (game_x, game_x_rss), (empty_x, empty_x_rss) = measure_startup(bench, xcb, runs)
            (game_o, game_o_rss), (empty_o, empty_o_rss) = measure_startup(bench, offscreen, runs)
            relative("start-up to first frame, Xvfb", game_x * 1000, empty_x * 1000, "ms", 1.25)
            relative("start-up to first frame, offscreen", game_o * 1000, empty_o * 1000, "ms", 1.25)
            relative("peak memory (max RSS), Xvfb", game_x_rss / 1024, empty_x_rss / 1024, "MiB", 1.3)
            relative("peak memory (max RSS), offscreen", game_o_rss / 1024, empty_o_rss / 1024, "MiB", 1.3)

            log("painting ...")
            min_time = 0.1 if args.quick else 0.5
            for platform, env, limit in (("offscreen", offscreen, 0.1), ("Xvfb", xcb, None)):
                paint = measure_paint(bench, env, min_time)
                relative(f"one tick's repaint vs full window, {platform}", paint["tick_repaint"],
                         paint["full_window_paint"], "us", limit)
                relative(f"  bare widget: ball's box vs full, {platform}", paint["bare_ball_repaint"],
                         paint["bare_full_paint"], "us", None)

            log("play ...")
            # The median of three plays, each beside the bare widget.
            plays = sorted((play_beside_bare(build, [os.path.join(build, "skyvolo")], xcb, seconds)
                            for _ in range(1 if args.quick else 3)),
                           key=lambda play: play["game_cpu"] / play["bare_cpu"])
            play = plays[len(plays) // 2]
            lost = "" if all(p["in_play"] for p in plays) else " [ball lost]"
            relative("CPU while playing (% of a core), Xvfb" + lost, play["game_cpu"], play["bare_cpu"], "%", 1.2)

            log("waiting ...")
            ((wait_cpu, wakeups), (empty_cpu, empty_wakeups)), floor = measure_waiting(build, xcb, seconds)
            row("CPU while waiting (% of a core), Xvfb", wait_cpu, empty_cpu, "%", "<= 0.1 %", wait_cpu <= 0.1)
            row("wake-ups while waiting (per 10 s), Xvfb", wakeups, empty_wakeups, "", "<= 2", wakeups <= 2)

            log("tick rate ...")
            ticks = play_beside_bare(build, [os.path.join(build, "bench", "play_game")], xcb, seconds)
            describe("game", ticks["game_ticks"])
            describe("bare widget", ticks["bare_ticks"])
            (rate, p99), (bare_rate, bare_p99) = (tick_figures(ticks[k]) for k in ("game_ticks", "bare_ticks"))
            lost = "" if ticks["lives"] == 10 else f" [{10 - ticks['lives']} lives lost]"
            row("tick rate in play (per s), Xvfb" + lost, rate, bare_rate, "", "64 within 1 %",
                abs(rate - 64) <= 0.64)
            row("99th percentile |interval - 15.625 ms|, Xvfb" + lost, p99, bare_p99, "ms", "<= 2 ms", p99 <= 2)
            row("  plain sleeps on that schedule: the machine's floor", tick_figures(floor)[1], None, "ms",
                "(reference)", None)
    finally:
        shutil.rmtree(runtime_dir, ignore_errors=True)

    print(f"{os.cpu_count()} CPUs, load average {load_before:.1f} before and {os.getloadavg()[0]:.1f} after; "
          f"priority {'ordinary' if os.nice(0) == 0 else 'nice ' + str(os.nice(0))}")
    headers = ("figure", "game", "baseline", "ratio", "goal", "met")
    widths = [max(len(r[i]) for r in [headers, *rows]) for i in range(len(headers))]
    for r in [headers, tuple("-" * w for w in widths), *rows]:
        print("| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |")


if __name__ == "__main__":
    main()
