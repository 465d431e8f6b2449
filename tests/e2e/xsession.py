"""The game under a private X server: start it, look at it, play it.

A Session runs an Xvfb of its own, the game on it, takes screenshots with
Pillow and sends real input through xdotool (XTEST events, as a keyboard
and a mouse would). Every
process started here is ended by close(), also when a test fails.

Coordinates are client pixels, from the top-left corner of the game's client
area under the menu bar; the game's own twips are 15 to a pixel.

A Session has no window manager unless it is given one (openbox, icewm):
the window is then framed by it, and its place is read through the frame.
"""

import codecs
import ctypes
import ctypes.util
import functools
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFont, ImageGrab

HERE = Path(__file__).resolve().parent
SOURCE_DIR = HERE.parents[1]
PURPLE = SOURCE_DIR / "assets" / "purple.jpg"
LABEL_FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf")
# Leaks of the system's D-Bus library that Qt's D-Bus thread leaves at exit.
LEAK_SUPPRESSIONS = HERE / "lsan.supp"

TITLE = "Skyvolo!"
SCREEN = (1280, 1024)
CLIENT_SIZE = (736, 590)


def px(twips):
    return twips / 15


def box(left, top, width, height):
    """A box in twips as a (left, top, right, bottom) rectangle of pixels."""
    return (round(px(left)), round(px(top)), round(px(left + width)), round(px(top + height)))


# The stored design, in client pixels.
CLIENT_PLACE = (round(px(1995)), round(px(930)))
BALL = box(5040, 2400, 975, 855)
BALL_RADIUS = 57 / 2  # the circle is as wide as the box is high
GO = box(240, 1800, 3735, 495)
SCORE_CAPTION = box(240, 360, 1575, 495)
SCORE_VALUE = box(1800, 360, 1575, 495)
LIVES_CAPTION = box(240, 1080, 1335, 615)
LIVES_VALUE = box(1800, 1080, 615, 495)
PAUSE_HINT = box(9120, 240, 1815, 615)
LABELS = (SCORE_CAPTION, SCORE_VALUE, LIVES_CAPTION, LIVES_VALUE, GO, PAUSE_HINT)
FLOOR_Y = round(px(8280))
LEFT_WALL_X = round(px(1080))
RIGHT_WALL_X = round(px(9960))
WALL_TOP = round(px(3000))
# Label sizes in pixels: 24 and 18 points at 96 dots per inch.
BIG_TEXT, TEXT = 32, 24


def _sanitized(game):
    try:
        return b"__asan_init" in Path(game).read_bytes()
    except OSError:
        return False


GAME = None
# How much slower the game under test is: a build with AddressSanitizer
# starts, paints and ends several times slower.
SLOWNESS = 1


def main(needs_x=True):
    """Runs the tests of a script: python3 script.py GAME [unittest args]."""
    global GAME, SLOWNESS
    if len(sys.argv) < 2 or not os.access(sys.argv[1], os.X_OK):
        sys.exit(f"usage: {sys.argv[0]} GAME-BINARY [unittest arguments]")
    GAME = sys.argv[1]
    SLOWNESS = 4 if _sanitized(GAME) else 1
    for tool in ("Xvfb", "xdotool", "xprop", "xwininfo") if needs_x else ():
        if not shutil.which(tool):
            sys.exit(f"{tool} is needed to run the game under a private X server")
    unittest.main(argv=[sys.argv[0], *sys.argv[2:]], verbosity=2)


def poll(condition, timeout, interval=0.01):
    """Polls condition() until it returns something true, and returns that;
    None once timeout seconds have passed."""
    deadline = time.monotonic() + timeout * SLOWNESS
    while True:
        result = condition()
        if result or time.monotonic() > deadline:
            return result or None
        time.sleep(interval)


def wait_until(condition, timeout=10.0, interval=0.01, what="the condition"):
    """Polls condition() until it returns something true, and returns that."""
    result = poll(condition, timeout, interval)
    if result is None:
        raise AssertionError(f"timed out after {timeout * SLOWNESS:.0f} s waiting for {what}")
    return result


def _stop(process, grace=5.0):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class XError(RuntimeError):
    pass


# The two properties that hold a window's title: the desktop's UTF-8 one,
# and the older one that X itself defines.
TITLE_PROPERTIES = ("_NET_WM_NAME", "WM_NAME")


def _literal(text):
    """text as a POSIX extended regular expression that matches only itself
    (xdotool's search patterns)."""
    return "".join("\\" + c if c in "\\.[]{}()*+?^$|" else c for c in text)


class XServer:
    """An Xvfb on a display number of its own. Its lock file makes the
    number exclusive: a server that finds the number taken ends, and the
    next one is tried. The server writes its number to a pipe once it takes
    connections, and does not reset when its last client leaves (xdotool
    may come and go before the game has connected). Its keys do not repeat:
    a key that xdotool holds down longer on a busy machine still reaches
    the game once."""

    def __init__(self, log, screen=SCREEN):
        self.process = None
        self.screen = screen
        # Start apart from other tests starting at the same time.
        first = 100 + os.getpid() % 400 * 2
        for number in range(first, first + 200):
            if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            if self._start(number, log):
                self.display = f":{number}"
                return
        raise XError("found no free display number for Xvfb")

    def _start(self, number, log):
        read_end, write_end = os.pipe()
        try:
            self.process = subprocess.Popen(
                ["Xvfb", f":{number}", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % self.screen,
                 "-nolisten", "tcp", "-noreset", "-r"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log)
            os.close(write_end)
            write_end = None
            said = b""
            deadline = time.monotonic() + 20
            while not said.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    raise XError(f"Xvfb :{number} did not start")
                chunk = os.read(read_end, 16)
                if not chunk:  # it ended: the number is taken
                    _stop(self.process)
                    self.process = None
                    return False
                said += chunk
            return True
        except BaseException:
            _stop(self.process)
            raise
        finally:
            if write_end is not None:
                os.close(write_end)
            os.close(read_end)

    def close(self):
        _stop(self.process)


def xprop(display, *args):
    """What xprop prints of properties, as bytes: xprop(display, "-root", NAME)."""
    result = subprocess.run(["xprop", "-notype", *args], env={**os.environ, "DISPLAY": display},
                            capture_output=True, timeout=30)
    if result.returncode != 0:
        raise XError(f"xprop {' '.join(args)} failed: {result.stderr.decode(errors='replace').strip()}")
    return result.stdout


class WindowManager:
    """A reparenting window manager (openbox, icewm) on a display, with
    settings and a cache of its own under home. It is ready once it has named
    itself on the root window and told programs the screen's free area (icewm
    tells it only once its taskbar stands)."""

    def __init__(self, name, display, home, log):
        self.name = name
        self.display = display
        env = {key: value for key, value in os.environ.items() if not key.startswith("XDG_")}
        self.process = subprocess.Popen([name], env={**env, "DISPLAY": display, "HOME": home},
                                        stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        try:
            wait_until(self._ready, 20, what=f"{name} to start")
        except BaseException:
            self.close()
            raise

    def _ready(self):
        if self.process.poll() is not None:
            raise XError(f"{self.name} ended at start-up with status {self.process.returncode}")
        root = xprop(self.display, "-root", "_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA")
        return b"window id #" in root and b"_NET_WORKAREA = " in root

    def close(self):
        _stop(self.process)


def game_environment(display, runtime_dir):
    """The game's environment: the given X display (or none), and nothing
    that sends Qt to another platform or scales the window."""
    env = dict(os.environ)
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR",
                 "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING",
                 "QT_FONT_DPI", "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME"):
        env.pop(name, None)
    if display:
        env["DISPLAY"] = display
    env["XDG_RUNTIME_DIR"] = runtime_dir
    suppressions = f"suppressions={LEAK_SUPPRESSIONS}"
    env["LSAN_OPTIONS"] = f"{env['LSAN_OPTIONS']}:{suppressions}" if env.get("LSAN_OPTIONS") else suppressions
    return env


class Session:
    """The game on an X server of its own, its window found and focused and
    its first frame painted. The screen is screen = (width, height) pixels,
    with scale of its pixels to a pixel of the game (QT_SCALE_FACTOR); args
    go to the game, and env is added to its environment. window_manager, if
    given, names a window manager that runs on the server before the game."""

    def __init__(self, game=None, screen=SCREEN, args=(), env=None, scale=1, window_manager=None):
        self.game = str(game or GAME)
        self.screen = screen
        self.scale = scale
        self.client_size = tuple(round(length * scale) for length in CLIENT_SIZE)
        env = {**(env or {}), "QT_SCALE_FACTOR": str(scale)} if scale != 1 else env
        self.server = self.server_log = None
        self.window_manager = None
        self.process = None
        self.log = None
        self.runtime_dir = tempfile.mkdtemp(prefix="skyvolo-xdg-")  # mode 0700
        try:
            self.server_log = open(os.path.join(self.runtime_dir, "xvfb.log"), "w+b")
            self.server = XServer(self.server_log, screen)
            self.display = self.server.display
            if window_manager:
                home = os.path.join(self.runtime_dir, "home")
                os.mkdir(home)
                self.window_manager = WindowManager(window_manager, self.display, home, self.server_log)
            self.log = open(os.path.join(self.runtime_dir, "game.log"), "w+b")
            self.process = subprocess.Popen([self.game, *args],
                                            env={**game_environment(self.display, self.runtime_dir), **(env or {})},
                                            stdin=subprocess.DEVNULL, stdout=self.log,
                                            stderr=subprocess.STDOUT)
            self.window = self._find_main_window()
            self.xdo("windowfocus", "--sync", self.window)
            self.window_rect = self.geometry(self.window)
            x, y, width, height = self.window_rect
            # The window, inside any frame, is the menu bar over the client
            # area, which fills the window's bottom.
            self.menu_bar_height = height - self.client_size[1]
            self.client_origin = (x, y + self.menu_bar_height)
            self.wait_for_first_frame()
        except BaseException:
            self.close()
            raise

    def close(self):
        _stop(self.process)
        if self.window_manager:
            self.window_manager.close()
        if self.server:
            self.server.close()
        for log in (self.log, self.server_log):
            if log:
                log.close()
        shutil.rmtree(self.runtime_dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # The process.

    def output(self):
        """What the game wrote to stdout and stderr so far."""
        self.log.flush()
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def running(self):
        return self.process.poll() is None

    def wait_for_exit(self, timeout):
        try:
            return self.process.wait(timeout * SLOWNESS)
        except subprocess.TimeoutExpired:
            return None

    # Windows.

    def xdo(self, *args):
        result = subprocess.run(["xdotool", *map(str, args)], env={**os.environ, "DISPLAY": self.display},
                                capture_output=True, text=True, timeout=30)
        if result.returncode != 0:
            raise XError(f"xdotool {' '.join(map(str, args))} failed: {result.stderr.strip()}")
        return result.stdout

    def windows(self, title=TITLE):
        """The shown windows with this title (WM_NAME, which xdotool
        matches), in the order of their ids."""
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{_literal(title)}$"],
                                env={**os.environ, "DISPLAY": self.display},
                                capture_output=True, text=True, timeout=30)
        return sorted(int(word) for word in result.stdout.split())

    def wait_for_box(self, title, timeout=10.0, meanwhile=None):
        """The one message box with this title, once it shows: a shown
        window with the title other than the game's window. meanwhile(), if
        given, is called before each look (to play on until the box comes)."""
        def shown():
            if meanwhile:
                meanwhile()
            return [window for window in self.windows(title) if window != self.window]
        boxes = wait_until(shown, timeout, what=f"a box titled {title}")
        if len(boxes) != 1:
            raise AssertionError(f"{len(boxes)} boxes titled {title}")
        return boxes[0]

    def wait_for_box_to_close(self, box, title):
        wait_until(lambda: box not in self.windows(title), what=f"the box titled {title} to close")

    def close_box_with_return(self, box, title):
        self.key("Return")
        self.wait_for_box_to_close(box, title)

    def wait_for_play_to_start(self):
        """Once play has started: GO! hides and the ball falls 10 pixels."""
        wait_until(lambda: not go_shows(self.grab()), what="GO! to hide")

        def fallen():
            ball = find_ball(self.grab())
            return ball and ball[1] > BALL[1] + 10
        wait_until(fallen, what="the ball to fall 10 pixels")

    def lose_the_last_life(self):
        """Starts play and lets the ball fall to the floor until the last
        life is lost (S speeds it down there); the box that then shows."""
        self.key("space")
        return self.wait_for_box(":(", 60, meanwhile=lambda: self.key("s", "s", "s", "s"))

    def xprop(self, window, *args):
        """What xprop prints of a window's properties, as bytes."""
        return xprop(self.display, "-id", str(window), *args)

    def titles(self, window):
        """The title of a window as the desktop reads it, by property:
        {"_NET_WM_NAME": ..., "WM_NAME": ...}, None for a property not set."""
        found = dict.fromkeys(TITLE_PROPERTIES)
        for line in self.xprop(window, *TITLE_PROPERTIES).splitlines():
            name, equals, value = line.partition(b" = ")
            if equals and name.decode() in found and value.startswith(b'"') and value.endswith(b'"'):
                # xprop writes C escapes in the quoted text.
                found[name.decode()] = codecs.escape_decode(value[1:-1])[0].decode("utf-8", "replace")
        return found

    def _find_main_window(self):
        def shown():
            if not self.running():
                self.server_log.seek(0)
                raise XError(f"the game ended at start-up with status {self.process.returncode} on "
                             f"{self.display}:\n{self.output()}\nXvfb said:\n"
                             + self.server_log.read().decode(errors="replace"))
            return self.windows()
        try:
            return wait_until(shown, 20, what="the game window")[0]
        except AssertionError as error:
            raise AssertionError(f"{error}; the game said:\n{self.output()}") from None

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen: the window's own,
        inside any frame that a window manager puts around it."""
        result = subprocess.run(["xwininfo", "-id", str(window)], env={**os.environ, "DISPLAY": self.display},
                                capture_output=True, text=True, timeout=30)
        if result.returncode != 0:
            raise XError(f"xwininfo -id {window} failed: {result.stderr.strip()}")
        values = dict(line.strip().partition(":")[::2] for line in result.stdout.splitlines())
        return tuple(int(values[name]) for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def frame(self, window=None):
        """(left, top, right, bottom) of the window with the frame that a
        window manager puts around it; the window's own rectangle where it
        has none."""
        x, y, width, height = self.geometry(window or self.window)
        _, equals, extents = self.xprop(window or self.window, "_NET_FRAME_EXTENTS").partition(b" = ")
        left, right, top, bottom = map(int, extents.split(b",")) if equals else (0, 0, 0, 0)
        return (x - left, y - top, x + width + right, y + height + bottom)

    def request_close(self, window=None):
        """Asks a window to close, as the close button of a window manager does."""
        send_delete_window(self.display, window or self.window)

    # Pictures.

    def grab_screen(self, rect=None):
        """The screen, or the rectangle rect of it; what lies off the screen
        shows black."""
        width, height = self.screen
        left, top, right, bottom = rect or (0, 0, width, height)
        shown = (max(left, 0), max(top, 0), min(right, width), min(bottom, height))
        picture = Image.new("RGB", (right - left, bottom - top))
        if shown[0] < shown[2] and shown[1] < shown[3]:
            picture.paste(ImageGrab.grab(bbox=shown, xdisplay=self.display).convert("RGB"),
                          (shown[0] - left, shown[1] - top))
        return picture

    def grab_window(self):
        """The whole window: the menu bar and the client area."""
        x, y, width, height = self.window_rect
        return self.grab_screen((x, y, x + width, y + height))

    def grab(self):
        """The client area, 736 by 590 at a scale of 1."""
        x, y = self.client_origin
        return self.grab_screen((x, y, x + self.client_size[0], y + self.client_size[1]))

    def wait_for_still_screen(self, before):
        """The whole screen once it differs from the picture before and the
        next look finds it the same: a window shows each frame whole, so a
        change seen twice is a change done. On a busy machine the looks
        themselves take longer, and the second comes later."""
        def settled():
            first = self.grab_screen()
            if same(first, before):
                return None
            second = self.grab_screen()
            return same(first, second) and second
        return wait_until(settled, what="the screen to change and settle")

    def wait_for_first_frame(self):
        # Painted when a picture shows round the controls (not the black of
        # the bare screen) and the ball in front of it.
        def painted():
            image = self.grab().resize(CLIENT_SIZE)
            bright, compared = count_off_the_controls(brighter_than(image, 24))
            return bright > compared / 20 and find_ball(image)
        wait_until(painted, 20, what="the first frame")

    # Play seen a moment at a time.

    def look(self):
        """The client area at the design's size (736 by 590) whatever the
        screen's scale, to be read with the functions below."""
        image = self.grab()
        return image if image.size == CLIENT_SIZE else image.resize(CLIENT_SIZE)

    def paused_look(self, before):
        """The client area at the design's size if the game waits for Space
        (GO! shows) and the picture differs from before; else None."""
        image = self.look()
        return image if go_shows(image) and not same(image, before) else None

    def wait_for_pause(self, before, what="the game to pause"):
        """The client area once the game shows paused and differs from the
        picture before. While GO! shows, no tick moves anything: the picture
        is where the game stands, however long it takes to look at it."""
        return wait_until(lambda: self.paused_look(before), what=what)

    def play_a_moment(self, before, moment=0.05):
        """From a pause: Space, and P a moment later, sent in one run of
        xdotool; returns the paused picture once it differs from before.
        The game's clock runs in real time between the two keys only; a
        machine so busy that the picture did not change (no tick fell in the
        moment, or the keys are not taken yet) is given another moment."""
        def played():
            self.xdo("key", "space", "sleep", moment, "key", "p")
            return poll(lambda: self.paused_look(before), 1)
        return wait_until(played, 60, interval=0, what="a moment of play to show")

    # Input.

    def screen_point(self, x, y):
        return (self.client_origin[0] + round(x), self.client_origin[1] + round(y))

    def click(self, x, y, button=1):
        """The pointer moves to a client point, and a button goes down and up."""
        self.xdo("mousemove", "--sync", *self.screen_point(x, y), "click", button)

    def start_and_click(self, x, y, after=0.06, pause_after=None):
        """Space, a click at a client point a moment later, and, given
        pause_after, P that many seconds after the click: one run of
        xdotool sends them all, so that the time between them does not
        depend on how busy the machine is."""
        pause = ("sleep", pause_after, "key", "p") if pause_after is not None else ()
        self.xdo("mousemove", "--sync", *self.screen_point(x, y),
                 "key", "space", "sleep", after, "click", 1, *pause)

    def key(self, *keys):
        """Key presses, one after the other (a name such as "space", or a
        chord such as "alt+o")."""
        self.xdo("key", "--delay", "50", *keys)


def send_delete_window(display, window):
    """Sends a window the WM_DELETE_WINDOW message, through Xlib (libX11 is
    there wherever xdotool is)."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessageEvent(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                    ("message_type", ctypes.c_ulong), ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class XEvent(ctypes.Union):
        _fields_ = [("client", ClientMessageEvent), ("pad", ctypes.c_long * 24)]

    connection = xlib.XOpenDisplay(display.encode())
    if not connection:
        raise XError(f"cannot open display {display}")
    try:
        event = XEvent()
        event.client.type = 33  # ClientMessage
        event.client.window = window
        event.client.message_type = xlib.XInternAtom(connection, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = xlib.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
        event.client.data[1] = 0  # CurrentTime
        if not xlib.XSendEvent(connection, window, 0, 0, ctypes.byref(event)):
            raise XError("XSendEvent failed")
        xlib.XFlush(connection)
    finally:
        xlib.XCloseDisplay(connection)


# Looking at the client area.

_purple = None


def purple_background():
    """The client area's picture at start: purple.jpg unscaled from the
    top-left corner, cut to the client area."""
    global _purple
    if _purple is None:
        _purple = Image.open(PURPLE).convert("RGB").crop((0, 0, *CLIENT_SIZE))
    return _purple


def is_white(colour, floor=235):
    return min(colour) >= floor


def centre(rect):
    return ((rect[0] + rect[2]) / 2, (rect[1] + rect[3]) / 2)


def same(a, b):
    return ImageChops.difference(a, b).getbbox() is None


def controls_mask():
    """An "L" mask of the client area, 255 on and round the drawn controls
    (labels, the ball, the floor line and both wall lines), 0 elsewhere."""
    mask = Image.new("L", CLIENT_SIZE)
    draw = ImageDraw.Draw(mask)
    for left, top, right, bottom in (*LABELS, BALL):
        draw.rectangle((left - 2, top - 2, right + 1, bottom + 1), fill=255)
    draw.rectangle((LEFT_WALL_X - 1, FLOOR_Y - 1, RIGHT_WALL_X + 1, FLOOR_Y + 1), fill=255)
    for x in (LEFT_WALL_X, RIGHT_WALL_X):
        draw.rectangle((x - 1, WALL_TOP - 1, x + 1, FLOOR_Y + 1), fill=255)
    return mask


def play_field_lines_not_white(image):
    """Where the floor line and the two walls of a picture of the client
    area are not pure white: {line: its pixels that are not}, empty when
    all three are white."""
    lines = {"floor line": [(x, FLOOR_Y) for x in range(LEFT_WALL_X, RIGHT_WALL_X + 1)],
             "left wall": [(LEFT_WALL_X, y) for y in range(WALL_TOP, FLOOR_Y + 1)],
             "right wall": [(RIGHT_WALL_X, y) for y in range(WALL_TOP, FLOOR_Y + 1)]}
    off_white = {line: [p for p in pixels if not is_white(image.getpixel(p), 250)] for line, pixels in lines.items()}
    return {line: pixels for line, pixels in off_white.items() if pixels}


def count_off_the_controls(mask):
    """How many pixels of a 0/255 "L" mask of the client area are set
    outside the controls, and how many pixels lie outside them."""
    outside = ImageChops.invert(controls_mask())
    return ImageChops.multiply(mask, outside).histogram()[255], outside.histogram()[255]


def differing(image, reference, tolerance=12):
    """A 0/255 mask of the pixels where some channel differs by more than tolerance."""
    r, g, b = ImageChops.difference(image, reference).split()
    return ImageChops.lighter(ImageChops.lighter(r, g), b).point(lambda v: 255 if v > tolerance else 0)


def brighter_than(image, level):
    """A 0/255 mask of the pixels with some channel above level."""
    r, g, b = image.split()
    return ImageChops.lighter(ImageChops.lighter(r, g), b).point(lambda v: 255 if v > level else 0)


def _erode(mask, size):
    """A size by size minimum filter of an "L" image, made of minima of
    shifted copies along each axis (far quicker than ImageFilter.MinFilter)."""
    width, height = mask.size
    acc = Image.new("L", (width + 2 * size, height + 2 * size))
    acc.paste(mask, (size, size))
    for dx, dy in ((1, 0), (0, 1)):
        span = 1
        while span < size:
            step = min(span, size - span)
            acc = ImageChops.darker(acc, ImageChops.offset(acc, -step * dx, -step * dy))
            span += step
    acc = ImageChops.offset(acc, size // 2, size // 2)
    return acc.crop((size, size, size + width, size + height))


def find_ball(image):
    """The white ball as the box of its circle, (left, top, right, bottom) in
    pixels with fractions, or None where no ball shows. The white pixels that
    survive a 21 by 21 minimum filter lie in a blob at least 21 pixels thick,
    which only the ball (57 across) is: the lines, the letters and the bright
    strokes of the picture are thinner. Their middle is the ball's."""
    r, g, b = image.split()
    white = ImageChops.darker(ImageChops.darker(r, g), b).point(lambda v: 255 if v >= 235 else 0)
    core = _erode(white, 21).getbbox()
    if core is None:
        return None
    x, y = (core[0] + core[2]) / 2, (core[1] + core[3]) / 2
    return (x - BALL_RADIUS, y - BALL_RADIUS, x + BALL_RADIUS, y + BALL_RADIUS)


# Reading the labels. White text is told from the picture behind it by how
# far each pixel has moved from that picture toward white; the ink is then
# matched with the labels' font as Pillow renders it.

def ink(image, rect, background):
    """A 1-bit mask of the white text in rect over the given background."""
    seen = image.crop(rect).load()
    behind = background.crop(rect).load()
    width, height = rect[2] - rect[0], rect[3] - rect[1]
    mask = Image.new("1", (width, height))
    out = mask.load()
    for y in range(height):
        for x in range(width):
            under = behind[x, y]
            room = 765 - sum(under)
            moved = sum(seen[x, y]) - sum(under)
            out[x, y] = 255 if room > 60 and moved > room / 2 else 0
    return mask


def ink_count(image, rect, background=None):
    return sum(1 for v in ink(image, rect, background or purple_background()).getdata() if v)


def go_shows(image):
    """Whether GO! shows: the game waits for Space, at start or paused."""
    return ink_count(image, GO) > 100


@functools.lru_cache
def rendered_ink(text, pixel_size):
    font = ImageFont.truetype(str(LABEL_FONT), pixel_size)
    right, bottom = font.getbbox(text)[2:]
    picture = Image.new("L", (right + 4, bottom + 4))
    ImageDraw.Draw(picture).text((2, 2), text, font=font, fill=255)
    return picture.point(lambda v: 255 if v >= 128 else 0).convert("1")


def glyphs(mask):
    """The glyphs of a line of ink, left to right: the runs of columns with
    ink, each as tall as the whole line so that it keeps its height on it."""
    bbox = mask.getbbox()
    if not bbox:
        return []
    line = mask.crop(bbox)
    inked = [any(line.getpixel((x, y)) for y in range(line.height)) for x in range(line.width)]
    runs, start = [], None
    for x, has_ink in enumerate(inked + [False]):
        if has_ink and start is None:
            start = x
        elif not has_ink and start is not None:
            runs.append(line.crop((start, 0, x, line.height)))
            start = None
    return runs


def _overlap(a, b):
    """Overlap over union of two glyphs of nearly the same size, aligned at
    their left and at the best of three heights (the renderers may place a
    stroke a pixel higher or lower); 0 where their sizes differ by more than
    two pixels."""
    if abs(a.width - b.width) > 2 or abs(a.height - b.height) > 2:
        return 0.0
    size = (max(a.width, b.width) + 2, max(a.height, b.height) + 2)
    pa = Image.new("1", size)
    pa.paste(a, (1, 1))
    best = 0.0
    for dy in (0, 1, 2):
        pb = Image.new("1", size)
        pb.paste(b, (1, dy))
        both = sum(1 for v in ImageChops.logical_and(pa, pb).getdata() if v)
        either = sum(1 for v in ImageChops.logical_or(pa, pb).getdata() if v)
        best = max(best, both / either)
    return best


def likeness(seen, expected):
    """How alike two lines of ink are, 0 to 1: the worst overlap of their
    glyphs taken pair by pair (the two renderers may space glyphs a pixel
    apart), 0 if they have not as many glyphs."""
    a, b = glyphs(seen), glyphs(expected)
    if len(a) != len(b):
        return 0.0
    return min((_overlap(x, y) for x, y in zip(a, b)), default=1.0)


NUMBERS = [str(n) for n in range(0, 21)]


def read_label(image, rect, pixel_size, candidates=NUMBERS, background=None):
    """Which candidate text a white label in rect shows: the best match, or
    None if none matches well."""
    seen = ink(image, rect, background or purple_background())
    scores = {text: likeness(seen, rendered_ink(text, pixel_size)) for text in candidates}
    best = max(scores, key=scores.get)
    return best if scores[best] >= 0.7 else None


def read_score(image):
    return read_label(image, SCORE_VALUE, TEXT)


def read_lives(image):
    return read_label(image, LIVES_VALUE, TEXT)
