#!/usr/bin/python3
"""Starts the game under its own X server and checks what the desktop shows
of its window: the icon in the title bar and task switcher, and the class
that ties the window to the game's desktop entry.

usage: check_window_icon.py PROGRAM DESKTOP_ENTRY ASSETS_DIR
"""

import configparser
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

from PIL import Image

ICON_SIZES = (16, 32, 48)
# Generous, for the sanitizer build on a busy machine.
START_TIMEOUT = 60


def run(*command, display):
    return subprocess.run(command, capture_output=True, text=True,
                          env={**os.environ, "DISPLAY": display}).stdout


def start_x_server():
    """Xvfb on the first free display, which it reports once it is ready."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"],
                              pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as reader:
        number = reader.readline().strip()
    if not number:
        server.kill()
        sys.exit("FAIL: Xvfb did not start")
    return server, f":{number}"


def wait_for_window(display):
    deadline = time.monotonic() + START_TIMEOUT
    while time.monotonic() < deadline:
        windows = run("xdotool", "search", "--onlyvisible", "--name", "^Skyvolo!$", display=display).split()
        if windows:
            return windows[0]
        time.sleep(0.2)
    return None


def window_icons(window, display):
    """The pictures of _NET_WM_ICON by size, each as a list of ARGB values."""
    output = run("xprop", "-id", window, "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON",
                 display=display)
    values = [int(number) for number in re.findall(r"\d+", output.partition("=")[2])]
    icons = {}
    while len(values) >= 2:
        width, height = values[0], values[1]
        icons[(width, height)] = values[2:2 + width * height]
        values = values[2 + width * height:]
    return icons


def argb_pixels(path):
    return [alpha << 24 | red << 16 | green << 8 | blue
            for red, green, blue, alpha in Image.open(path).convert("RGBA").getdata()]


def main():
    program, entry_file, assets = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    for tool, package in (("Xvfb", "xvfb"), ("xdotool", "xdotool"), ("xprop", "x11-utils")):
        if not shutil.which(tool):
            sys.exit(f"FAIL: {tool} not found (Debian package {package})")

    failures = []
    server, display = start_x_server()
    game = None
    try:
        environment = {**os.environ, "DISPLAY": display, "QT_QPA_PLATFORM": "xcb"}
        environment.pop("WAYLAND_DISPLAY", None)
        game = subprocess.Popen([program], env=environment,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = wait_for_window(display)
        if window is None:
            sys.exit(f"FAIL: no window titled Skyvolo! within {START_TIMEOUT} s")

        # The icon is the game's own picture in each size the desktop may ask for.
        icons = window_icons(window, display)
        sizes = sorted(icons)
        if sizes != [(n, n) for n in ICON_SIZES]:
            failures.append(f"the window's icon comes in sizes {sizes}, expected 16, 32 and 48 pixels")
        for size in ICON_SIZES:
            if (size, size) in icons and icons[(size, size)] != argb_pixels(assets / f"icon-{size}.png"):
                failures.append(f"the window's {size}x{size} icon is not assets/icon-{size}.png")

        # A desktop matches the window to the entry skyvolo.desktop by its class.
        parser = configparser.ConfigParser(interpolation=None, delimiters=("=",))
        parser.optionxform = str
        parser.read(entry_file, encoding="utf-8")
        expected_class = parser["Desktop Entry"].get("StartupWMClass", entry_file.stem)
        output = run("xprop", "-id", window, "-notype", "WM_CLASS", display=display)
        classes = re.findall(r'"([^"]*)"', output)
        if classes[-1:] != [expected_class] or expected_class != entry_file.stem:
            failures.append(f"the window's class is {classes}, the desktop entry "
                            f"{entry_file.name} expects {expected_class!r}")
    finally:
        if game is not None:
            game.terminate()
            game.wait()
        server.terminate()
        server.wait()

    for failure in failures:
        print(f"FAIL: {failure}")
    if not failures:
        print("PASS: the window shows the game's icon and the class of its desktop entry")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
