#!/usr/bin/python3
"""The menu bar through its access keys, the About box, and the two ways
to end the game: File > Exit and closing the window."""

import unittest

from PIL import Image

import xsession as xs
from xsession import Session


def bright_off_the_controls(image):
    """The share of the client area off the controls that is not near black."""
    bright, outside = xs.count_off_the_controls(xs.brighter_than(image, 24))
    return bright / outside


class Menus(unittest.TestCase):
    def setUp(self):
        self.game = Session()
        self.addCleanup(self.game.close)

    def test_options_backround_pure_black_turns_the_background_black(self):
        self.assertGreater(bright_off_the_controls(self.game.grab()), 0.1, "the purple picture is missing")
        self.game.key("alt+o", "b", "b")
        xs.wait_until(lambda: bright_off_the_controls(self.game.grab()) < 0.0005, what="a black background")
        # The controls stay in front of it.
        image = self.game.grab()
        black = Image.new("RGB", xs.CLIENT_SIZE)
        self.assertEqual(xs.read_label(image, xs.LIVES_VALUE, xs.TEXT, background=black), "10")
        self.assertAlmostEqual(xs.centre(xs.find_ball(image))[1], xs.centre(xs.BALL)[1], delta=1.5)

    def test_help_about_opens_a_box_that_return_closes(self):
        self.game.key("alt+h", "a")
        boxes = xs.wait_until(lambda: [w for w in self.game.windows() if w != self.game.window],
                              what="a second window titled Skyvolo!")
        self.assertEqual(len(boxes), 1)
        x, y, width, height = self.game.geometry(boxes[0])
        self.assertTrue(width > 50 and height > 30, f"a box of {width} by {height} pixels")

        self.game.key("Return")
        xs.wait_until(lambda: self.game.windows() == [self.game.window], what="the box to close")
        self.assertTrue(self.game.running())

    def test_file_exit_ends_the_game_while_it_plays(self):
        self.game.key("space")
        self.game.key("alt+f", "e")
        self.assertEqual(self.game.wait_for_exit(10), 0, self.game.output())

    def test_closing_the_window_ends_the_game_while_it_plays(self):
        self.game.key("space")
        self.game.request_close()
        self.assertEqual(self.game.wait_for_exit(10), 0, self.game.output())


if __name__ == "__main__":
    xs.main()
