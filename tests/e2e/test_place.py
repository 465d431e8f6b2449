#!/usr/bin/python3
"""Where the window shows on screens of several sizes: at its stored place
wherever it fits there, else moved only as far as it must to lie on the
screen, and on a screen too small for it with its top-left corner (the
menu bar first) on the screen."""

import unittest

import xsession as xs
from xsession import Session

# Just below the menu bar, which lies along the screen's top edge.
UNDER_THE_MENU_BAR = None


class Place(unittest.TestCase):
    def test_window_lies_on_the_screen_as_near_its_stored_place_as_it_can(self):
        # The screen, where the client area's top-left corner must stand.
        cases = (((1280, 1024), xs.CLIENT_PLACE),
                 ((1024, 768), xs.CLIENT_PLACE),
                 ((800, 700), (800 - xs.CLIENT_SIZE[0], xs.CLIENT_PLACE[1])),
                 ((1024, 640), (xs.CLIENT_PLACE[0], 640 - xs.CLIENT_SIZE[1])),
                 ((1024, 600), (xs.CLIENT_PLACE[0], UNDER_THE_MENU_BAR)),
                 ((800, 600), (800 - xs.CLIENT_SIZE[0], UNDER_THE_MENU_BAR)),
                 ((640, 480), (0, UNDER_THE_MENU_BAR)))
        for screen, (x, y) in cases:
            with self.subTest(screen="%dx%d" % screen), Session(screen=screen) as game:
                if y is UNDER_THE_MENU_BAR:
                    y = game.menu_bar_height
                self.assertEqual(game.client_origin, (x, y))

                left, top, width, height = game.window_rect
                self.assertGreaterEqual((left, top), (0, 0), "the window's top-left corner is off the screen")
                if width <= screen[0] and height <= screen[1]:
                    self.assertLessEqual((left + width, top + height), screen, "the window is not all on the screen")
                if game.client_origin[1] + xs.FLOOR_Y < screen[1]:
                    # The play field shows: the floor line and both walls,
                    # pure white.
                    self.assertEqual(xs.play_field_lines_not_white(game.grab()), {})

if __name__ == "__main__":
    xs.main()
