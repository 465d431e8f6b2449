#!/usr/bin/python3
"""Playing with the real pointer and keyboard: hitting the falling ball,
pausing with P and going on with Space."""

import unittest

import xsession as xs
from xsession import Session


class Hands(unittest.TestCase):
    def test_press_on_the_falling_ball_throws_it_up_and_scores(self):
        # Where the press lands across the ball, the score it gives and which
        # way the ball then flies sideways.
        cases = (("middle band", 0, "2", 0),
                 ("left zone", -14, "1", +1),
                 ("right zone", +14, "1", -1))
        for name, across, score, sideways in cases:
            with self.subTest(name), Session() as game:
                start = game.grab()
                ball = xs.find_ball(start)
                x, y = xs.centre(ball)
                # The press lands 20 pixels below the middle 60 ms after the
                # start, when the ball has just begun to fall; P a quarter of
                # a second later stops it high in its flight up, to look.
                game.start_and_click(x + across, y + 20, pause_after=0.25)
                frames = [game.wait_for_pause(start, what="the game to pause after the press")]
                seen = [xs.find_ball(frames[-1])]
                # P may come before the ball has flown far: play on a moment
                # at a time while it rises.
                while seen[-1][1] >= ball[1] - 30 and (len(seen) == 1 or seen[-1][1] < seen[-2][1]):
                    frames.append(game.play_a_moment(frames[-1]))
                    seen.append(xs.find_ball(frames[-1]))
                high, image = seen[-1], frames[-1]
                self.assertLess(high[1], ball[1] - 30, f"the ball did not fly up above its start: {seen}")
                moved = xs.centre(high)[0] - x
                if sideways:
                    self.assertGreater(moved * sideways, 10, f"the ball moved {moved:+.0f} pixels sideways")
                else:
                    self.assertAlmostEqual(moved, 0, delta=3)
                self.assertEqual(xs.read_score(image), score)
                self.assertEqual(xs.read_lives(image), "10")

    def test_p_pauses_and_space_resumes(self):
        game = Session()
        self.addCleanup(game.close)

        # Space, and P a moment later: GO! shows again, the ball where it
        # stood part of the way down (about 50 pixels, a quarter of the way).
        paused = game.play_a_moment(game.grab(), 0.3)
        ball = xs.find_ball(paused)
        self.assertGreater(ball[1], xs.BALL[1], "the ball went back to its start")
        self.assertEqual(xs.read_lives(paused), "10")

        # The ball stands still, and a press on it does nothing while paused.
        # The About box, opened after the press through the Help menu, shows
        # that the game has taken the press and run on for some ticks' time:
        # a clock left running ticks on while a menu stands open.
        game.click(*xs.centre(ball))
        game.key("alt+h", "a")
        box = game.wait_for_box("Skyvolo!")
        game.key("Return")
        game.wait_for_box_to_close(box, "Skyvolo!")
        xs.wait_until(lambda: xs.same(game.grab(), paused),
                      what="the paused picture to show again, unchanged by the time and the press")

        # Space plays on from where the ball stood: a moment later it stands
        # lower, and the press scored nothing.
        moved = game.play_a_moment(paused)
        self.assertGreater(xs.find_ball(moved)[1], ball[1], "the ball did not go on from where it stood")
        self.assertEqual(xs.read_score(moved), "0")
        self.assertEqual(xs.read_lives(moved), "10")
        game.key("space")
        xs.wait_until(lambda: not xs.go_shows(game.grab()), what="GO! to hide")


if __name__ == "__main__":
    xs.main()
