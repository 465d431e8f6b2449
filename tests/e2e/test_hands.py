#!/usr/bin/python3
"""Playing with the real pointer and keyboard: hitting the falling ball,
pausing with P and going on with Space."""

import time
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
                ball = xs.find_ball(game.grab())
                x, y = xs.centre(ball)
                # The press lands 20 pixels below the middle 60 ms after the
                # start, when the ball has just begun to fall.
                game.start_and_click(x + across, y + 20)

                def risen():
                    seen = xs.find_ball(game.grab())
                    return seen and seen[1] < ball[1] - 30 and seen
                high = xs.wait_until(risen, what="the ball to fly up above its start")
                moved = xs.centre(high)[0] - x
                if sideways:
                    self.assertGreater(moved * sideways, 10, f"the ball moved {moved:+.0f} pixels sideways")
                else:
                    self.assertAlmostEqual(moved, 0, delta=3)
                image = game.grab()
                self.assertEqual(xs.read_score(image), score)
                self.assertEqual(xs.read_lives(image), "10")

    def test_p_pauses_and_space_resumes(self):
        game = Session()
        self.addCleanup(game.close)
        game.key("space")

        def falling():
            ball = xs.find_ball(game.grab())
            return ball and ball[1] > xs.BALL[1] + 2
        xs.wait_until(falling, what="the ball to fall")
        game.key("p")
        xs.wait_until(lambda: xs.ink_count(game.grab(), xs.GO) > 100, what="GO! to show again")
        paused = game.grab()
        ball = xs.find_ball(paused)
        self.assertGreater(ball[1], xs.BALL[1], "the ball went back to its start")

        # The ball stands still, and a press on it does nothing while paused.
        time.sleep(0.3)
        self.assertTrue(xs.same(game.grab(), paused), "the window changed while paused")
        game.click(*xs.centre(ball))
        time.sleep(0.3)
        later = game.grab()
        self.assertTrue(xs.same(later, paused), "the window changed after a press while paused")
        self.assertEqual(xs.read_score(later), "0")

        game.key("space")
        moved = xs.wait_until(lambda: (image := game.grab()) and not xs.same(image, paused) and image,
                              what="the ball to move on")
        xs.wait_until(lambda: xs.ink_count(game.grab(), xs.GO) == 0, what="GO! to hide")
        self.assertGreaterEqual(xs.find_ball(moved)[1], ball[1], "the ball did not go on from where it stood")


if __name__ == "__main__":
    xs.main()
