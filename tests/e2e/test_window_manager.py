#!/usr/bin/python3
"""The game under a window manager that frames its windows (openbox,
icewm): the client area at its stored place inside the frame, the frame on
a small screen, and the titles the player reads in the title bars."""

import unittest

import xsession as xs
from xsession import Session

MANAGERS = ("openbox", "icewm")


def extents(game):
    """How far the frame reaches beyond the window: (left, top, right, bottom)."""
    x, y, width, height = game.geometry(game.window)
    left, top, right, bottom = game.frame()
    return (x - left, y - top, right - x - width, bottom - y - height)


def wait_for_frame(game, expected):
    seen = None

    def there():
        nonlocal seen
        seen = game.frame()
        return seen == expected
    try:
        xs.wait_until(there, what=f"the frame at {expected}")
    except AssertionError as error:
        raise AssertionError(f"{error}; it stands at {seen}") from None


class WindowManagers(unittest.TestCase):
    def test_client_area_stands_at_its_place_inside_the_frame(self):
        for manager in MANAGERS:
            with self.subTest(manager), Session(window_manager=manager) as game:
                self.assertEqual(game.client_origin, xs.CLIENT_PLACE)
                self.assertEqual(game.window_rect[2:], (xs.CLIENT_SIZE[0], xs.CLIENT_SIZE[1] + game.menu_bar_height))
                reach = extents(game)
                self.assertTrue(reach[1] > 10 and min(reach) >= 0, f"no title bar: a frame reaching {reach}")
                self.assertEqual(xs.play_field_lines_not_white(game.grab()), {})

    def test_frame_lies_on_a_small_screen_as_near_its_place_as_it_can(self):
        # The frame's right edge comes to the screen's; the window keeps its
        # height where the frame fits ("place"). Where the frame is taller
        # than the screen, openbox leaves it where the game puts it, its
        # title bar at the top of the screen ("frame"); icewm lets the
        # window itself, with its menu bar, begin at the top ("window").
        cases = (("openbox", (800, 700), "place"), ("icewm", (800, 700), "place"),
                 ("openbox", (800, 600), "frame"), ("icewm", (800, 600), "window"))
        for manager, screen, top in cases:
            with self.subTest(manager=manager, screen="%dx%d" % screen), \
                    Session(screen=screen, window_manager=manager) as game:
                reach = extents(game)
                width, height = game.window_rect[2:]
                x = screen[0] - reach[2] - width
                y = {"place": xs.CLIENT_PLACE[1] - game.menu_bar_height, "frame": reach[1], "window": 0}[top]
                # The game moves the window, where it must, once the frame is known.
                wait_for_frame(game, (x - reach[0], y - reach[1], screen[0], y + height + reach[3]))

    def test_window_and_boxes_bear_their_titles(self):
        for manager in MANAGERS:
            with self.subTest(manager), Session(window_manager=manager) as game:
                self.assertEqual(game.titles(game.window), dict.fromkeys(xs.TITLE_PROPERTIES, "Skyvolo!"))
                for keys, title in ((("alt+h", "c"), "Controls"), (("alt+h", "a"), "Skyvolo!")):
                    game.key(*keys)
                    box = game.wait_for_box(title)
                    self.assertEqual(game.titles(box), dict.fromkeys(xs.TITLE_PROPERTIES, title))
                    game.close_box_with_return(box, title)
                box = game.lose_the_last_life()
                self.assertEqual(game.titles(box), dict.fromkeys(xs.TITLE_PROPERTIES, ":("))
                game.close_box_with_return(box, ":(")
                self.assertTrue(game.running(), game.output())


if __name__ == "__main__":
    xs.main()
