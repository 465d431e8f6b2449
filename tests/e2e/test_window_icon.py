#!/usr/bin/python3
"""What a desktop shows of the game's window: the icon in the title bar and
the task switcher, and the class that ties the window to the game's desktop
entry."""

import configparser
import re
import unittest

from PIL import Image

import xsession as xs
from xsession import Session

ASSETS = xs.SOURCE_DIR / "assets"
DESKTOP_ENTRY = ASSETS / "skyvolo.desktop"
ICON_SIZES = (16, 32, 48)


def argb_pixels(path):
    return [alpha << 24 | red << 16 | green << 8 | blue
            for red, green, blue, alpha in Image.open(path).convert("RGBA").getdata()]


class WindowIcon(unittest.TestCase):
    def setUp(self):
        self.game = Session(screen=(1024, 768))
        self.addCleanup(self.game.close)

    def icons(self):
        """The pictures of _NET_WM_ICON by size, each as a list of ARGB values."""
        output = self.game.xprop(self.game.window, "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON").decode()
        values = [int(number) for number in re.findall(r"\d+", output.partition("=")[2])]
        icons = {}
        while len(values) >= 2:
            width, height = values[0], values[1]
            icons[(width, height)] = values[2:2 + width * height]
            values = values[2 + width * height:]
        return icons

    def test_window_shows_the_games_icon_in_each_size_a_desktop_asks_for(self):
        icons = self.icons()
        self.assertEqual(sorted(icons), [(n, n) for n in ICON_SIZES])
        for size in ICON_SIZES:
            with self.subTest(size=size):
                self.assertTrue(icons[(size, size)] == argb_pixels(ASSETS / f"icon-{size}.png"),
                                f"the window's {size}x{size} icon is not assets/icon-{size}.png")

    def test_window_class_is_the_one_its_desktop_entry_expects(self):
        parser = configparser.ConfigParser(interpolation=None, delimiters=("=",))
        parser.optionxform = str
        parser.read(DESKTOP_ENTRY, encoding="utf-8")
        expected = parser["Desktop Entry"].get("StartupWMClass", DESKTOP_ENTRY.stem)
        self.assertEqual(expected, DESKTOP_ENTRY.stem, "a desktop matches the entry by its file name")
        classes = re.findall(r'"([^"]*)"', self.game.xprop(self.game.window, "WM_CLASS").decode())
        self.assertEqual(classes[-1:], [expected])


if __name__ == "__main__":
    xs.main()
