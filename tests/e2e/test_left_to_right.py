#!/usr/bin/python3
"""The design lays out left to right whatever Qt's options and the locale:
with -reverse, or under a right-to-left language, the window, an opened
menu and a message box look pixel for pixel as they do by default."""

import unittest

from PIL import ImageChops

import xsession as xs
from xsession import Session

PLAIN = {"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8", "LANGUAGE": ""}


def locale(name):
    return {"LC_ALL": name, "LANG": name, "LANGUAGE": name.split(".")[0]}


def looks(args=(), env=PLAIN):
    """What the player sees in a few moments of a game started with args
    and env: the window at start, the Options menu opened and the About
    box, each by name as where it shows on the screen and its picture.
    The menu and the box are what changed on the screen when they opened,
    so that they are compared apart from the window beneath them."""
    def opened(before, what, *parts):
        """What changed on the screen, and where, once it has changed in
        each of the parts (rectangles of the screen): each is one window's,
        and a window shows each frame whole."""
        def changed():
            after = game.grab_screen()
            return all(not xs.same(after.crop(part), before.crop(part)) for part in parts) and after
        after = xs.wait_until(changed, what=what)
        where = ImageChops.difference(after, before).getbbox()
        return where, after.crop(where)

    with Session(args=args, env=env) as game:
        x, y, width, height = game.window_rect
        seen = {"the window": ((x, y, x + width, y + height), game.grab_window())}
        before = game.grab_screen()
        game.key("alt+o")
        # The menu bar marks Options, and the menu drops over the client area.
        client_top = game.client_origin[1]
        seen["the Options menu"] = opened(before, "the Options menu to show", (x, y, x + width, client_top),
                                          (x, client_top, x + width, y + height))
        game.key("Escape", "Escape")
        xs.wait_until(lambda: xs.same(game.grab_screen(), before), what="the menu to close")
        game.key("alt+h", "a")
        box = game.wait_for_box("Skyvolo!")
        box_x, box_y, box_width, box_height = game.geometry(box)
        seen["the About box"] = opened(before, "the About box to show",
                                       (box_x, box_y, box_x + box_width, box_y + box_height))
        game.key("Return")
        game.wait_for_box_to_close(box, "Skyvolo!")
        return seen


class LeftToRight(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.plain = looks()

    def test_window_menus_and_boxes_look_the_same_whatever_the_direction_asked_for(self):
        cases = (("-reverse", ("-reverse",), PLAIN),
                 ("Arabic", (), locale("ar_EG.UTF-8")),
                 ("Hebrew", (), locale("he_IL.UTF-8")),
                 ("German", (), locale("de_DE.UTF-8")))
        for name, args, env in cases:
            seen = looks(args, env)
            for what, (plain_place, plain_picture) in self.plain.items():
                with self.subTest(name, what=what):
                    place, picture = seen[what]
                    self.assertEqual(place, plain_place, f"{what} shows elsewhere on the screen")
                    difference = ImageChops.difference(picture, plain_picture).getbbox()
                    self.assertIsNone(difference, f"{what} differs from the plain game's in {difference}")


if __name__ == "__main__":
    xs.main()
