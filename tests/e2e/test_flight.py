#!/usr/bin/python3
"""The ball's flight after start: it falls, meets the floor line, bounces,
and the floor contact costs a life."""

import time
import unittest

import xsession as xs
from xsession import Session

# Near the floor the ball moves up to about 14 pixels a tick: a screenshot
# taken within four ticks of the floor contact shows it this close.
FLOOR_REGION = 60


class Frame:
    def __init__(self, image):
        self.ball = xs.find_ball(image)
        self.lives = xs.read_lives(image)

    def __repr__(self):
        return f"Frame(ball={self.ball}, lives={self.lives})"


class Flight(unittest.TestCase):
    def test_ball_falls_to_the_floor_bounces_and_costs_a_life(self):
        game = Session()
        self.addCleanup(game.close)
        game.key("space")

        frames = []
        lowest = None
        deadline = time.monotonic() + 10 * xs.SLOWNESS
        while time.monotonic() < deadline:
            frame = Frame(game.grab())
            self.assertIsNotNone(frame.ball, f"the ball is lost after {frames}")
            frames.append(frame)
            if lowest is None or frame.ball[3] > frames[lowest].ball[3]:
                lowest = len(frames) - 1
            # Done when the ball has come well back up from the floor region
            # (it bounces about 200 pixels high).
            if frames[lowest].ball[3] >= xs.FLOOR_Y - FLOOR_REGION and len(frames) - lowest > 3 \
                    and frame.ball[3] < frames[lowest].ball[3] - 60:
                break
        else:
            self.fail(f"the ball did not come back up from the floor: {frames}")

        bottom = frames[lowest].ball[3]
        self.assertGreaterEqual(bottom, xs.FLOOR_Y - FLOOR_REGION, "the ball did not reach the floor line")
        for frame in frames:
            self.assertLessEqual(frame.ball[3], xs.FLOOR_Y + 2, f"the ball sank below the floor line: {frame}")
            # Nothing pushes it sideways.
            self.assertAlmostEqual(xs.centre(frame.ball)[0], xs.centre(xs.BALL)[0], delta=2)
        falling = [frame.ball[1] for frame in frames[:lowest + 1]]
        self.assertEqual(falling, sorted(falling), "the ball did not fall steadily")

        # Ten lives all the way down, nine after the turn. A frame next to the
        # lowest one may have been taken on either side of the contact.
        before = [frame.lives for frame in frames[:max(0, lowest - 1)]]
        after = [frame.lives for frame in frames[lowest + 2:]]
        self.assertEqual(set(before), {"10"}, f"lives shown on the way down: {before}")
        self.assertEqual(set(after), {"9"}, f"lives shown after the floor contact: {after}")


if __name__ == "__main__":
    xs.main()
