#!/usr/bin/python3
"""The game at start-up, as the player first sees it, and a click on GO!."""

import unittest

import xsession as xs
from xsession import Session


class StartUp(unittest.TestCase):
    def setUp(self):
        self.game = Session()
        self.addCleanup(self.game.close)
        self.screen = self.game.grab()

    def test_window_stands_at_its_place_with_the_client_area_under_the_menu_bar(self):
        width, height = self.game.window_rect[2:]
        self.assertEqual(width, xs.CLIENT_SIZE[0])
        self.assertTrue(15 <= self.game.menu_bar_height <= 30,
                        f"a menu bar {self.game.menu_bar_height} pixels high over the client area")
        self.assertEqual(height, xs.CLIENT_SIZE[1] + self.game.menu_bar_height)
        self.assertEqual(self.game.client_origin, xs.CLIENT_PLACE)

    def test_purple_picture_fills_the_client_area_behind_the_controls(self):
        wrong, compared = xs.count_off_the_controls(xs.differing(self.screen, xs.purple_background()))
        self.assertLess(wrong, compared / 1000,
                        f"{wrong} of {compared} pixels off the controls differ from purple.jpg drawn unscaled")

    def test_ball_and_play_field_lines_stand_as_designed(self):
        ball = xs.find_ball(self.screen)
        self.assertIsNotNone(ball, "no white ball")
        (x, y), (designed_x, designed_y) = xs.centre(ball), xs.centre(xs.BALL)
        self.assertAlmostEqual(x, designed_x, delta=1.5)
        self.assertAlmostEqual(y, designed_y, delta=1.5)
        self.assertTrue(xs.is_white(self.screen.getpixel((round(designed_x), round(designed_y)))))
        # A white circle 57 pixels across: white 25 pixels from the middle
        # on both sides, the picture 34 pixels out.
        for dx in (-25, 25):
            self.assertTrue(xs.is_white(self.screen.getpixel((round(designed_x) + dx, round(designed_y)))))
        for dx in (-34, 34):
            self.assertFalse(xs.is_white(self.screen.getpixel((round(designed_x) + dx, round(designed_y)))))

        # The floor line and both walls are pure white.
        self.assertEqual(xs.play_field_lines_not_white(self.screen), {})

    def test_labels_show_their_captions(self):
        self.assertEqual(xs.read_score(self.screen), "0")
        self.assertEqual(xs.read_lives(self.screen), "10")
        self.assertEqual(xs.read_label(self.screen, xs.GO, xs.BIG_TEXT, ["GO!   <---", "GO!"]), "GO!   <---")
        for name, rect in (("Score:", xs.SCORE_CAPTION), ("Lives:", xs.LIVES_CAPTION), ("Pause (P)", xs.PAUSE_HINT)):
            with self.subTest(label=name):
                self.assertGreater(xs.ink_count(self.screen, rect), 100, f"no white text where {name} stands")

    def test_click_on_go_hides_it_and_the_ball_starts_falling(self):
        self.game.click(*xs.centre(xs.GO))
        self.game.wait_for_play_to_start()

if __name__ == "__main__":
    xs.main()
