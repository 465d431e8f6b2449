#!/usr/bin/python3
"""The ball's flight after start: it falls, meets the floor line, bounces,
and the floor contact costs a life."""

import unittest

import xsession as xs
from xsession import Session

# Near the floor the ball moves up to about 14 pixels a tick, and a short
# moment of play is two or three ticks: of the two pauses on either side of
# the floor contact, one shows the ball this close to the floor line.
FLOOR_REGION = 60
SHORT_MOMENT, LONG_MOMENT = 0.04, 0.15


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

        # Played a moment at a time with P between, so that each frame shows
        # exactly where the game stood, however long the look takes; short
        # moments near the floor. Done once the ball has come well back up
        # from the lowest place it was seen at.
        frames = []
        image = game.grab()

        def bounced():
            nonlocal image
            near_floor = frames and frames[-1].ball[3] > xs.FLOOR_Y - 3 * FLOOR_REGION
            image = game.play_a_moment(image, SHORT_MOMENT if near_floor else LONG_MOMENT)
            frame = Frame(image)
            self.assertIsNotNone(frame.ball, f"the ball is lost after {frames}")
            frames.append(frame)
            return frame.ball[3] < max(seen.ball[3] for seen in frames) - FLOOR_REGION
        xs.wait_until(bounced, 120, interval=0, what="the ball to fall and come back up")

        lives = [frame.lives for frame in frames]
        self.assertIn("9", lives, f"no life lost: {frames}")
        contact = lives.index("9")
        self.assertGreater(contact, 0, f"a life was lost before the ball fell: {frames}")
        self.assertEqual(lives, ["10"] * contact + ["9"] * (len(lives) - contact),
                         f"ten lives all the way down, nine after the floor contact: {frames}")
        falling = [frame.ball[1] for frame in frames[:contact]]
        self.assertEqual(falling, sorted(falling), f"the ball did not fall steadily: {frames}")
        rising = [frame.ball[1] for frame in frames[contact:]]
        self.assertEqual(rising, sorted(rising, reverse=True), f"the ball did not rise from the floor: {frames}")
        around = [frame.ball[3] for frame in frames[contact - 1:contact + 1]]
        self.assertGreaterEqual(max(around), xs.FLOOR_Y - FLOOR_REGION, f"the ball turned above the floor: {frames}")
        for frame in frames:
            self.assertLessEqual(frame.ball[3], xs.FLOOR_Y + 2, f"the ball sank below the floor line: {frame}")
            # Nothing pushes it sideways.
            self.assertAlmostEqual(xs.centre(frame.ball)[0], xs.centre(xs.BALL)[0], delta=2)


if __name__ == "__main__":
    xs.main()
