#!/usr/bin/python3
"""The titles the player reads in the title bars: the window's and the
three message boxes', each exactly as the game gives it, in both of the
properties a desktop may read it from. After each box, Return closes it
and the game goes on."""

import unittest

import xsession as xs
from xsession import Session


class Titles(unittest.TestCase):
    def assertTitled(self, game, window, title):
        self.assertEqual(game.titles(window), dict.fromkeys(xs.TITLE_PROPERTIES, title))

    def close_with_return(self, game, box, title):
        game.close_box_with_return(box, title)
        self.assertTrue(game.running(), game.output())
        self.assertEqual(game.windows(), [game.window])

    def wait_for_waiting_as_at_start(self, game, start):
        # The window repaints where the box stood in its own time: until then
        # the screen there may still show the box.
        xs.wait_until(lambda: xs.same(game.grab(), start),
                      what="the window to show the game as at start: GO!, score 0, ten lives, the ball at its start")

    def assert_space_starts_play(self, game):
        game.key("space")
        game.wait_for_play_to_start()

    def test_window_and_help_boxes_bear_their_titles_alone(self):
        for keys, title in ((("alt+h", "c"), "Controls"), (("alt+h", "a"), "Skyvolo!")):
            with self.subTest(title), Session() as game:
                start = game.grab()
                self.assertTitled(game, game.window, "Skyvolo!")
                game.key(*keys)
                box = game.wait_for_box(title)
                self.assertTitled(game, box, title)
                self.close_with_return(game, box, title)
                self.assertTitled(game, game.window, "Skyvolo!")
                self.wait_for_waiting_as_at_start(game, start)
                self.assert_space_starts_play(game)

    def test_game_over_box_is_titled_sad_face_and_a_new_game_follows(self):
        game = Session()
        self.addCleanup(game.close)
        start = game.grab()
        box = game.lose_the_last_life()
        self.assertTitled(game, box, ":(")
        self.close_with_return(game, box, ":(")
        self.wait_for_waiting_as_at_start(game, start)
        self.assert_space_starts_play(game)


if __name__ == "__main__":
    xs.main()
