#!/usr/bin/python3
"""On a screen whose pixels are smaller than the form's (a scale of 1.25,
1.5 or 1.75, as on many laptops), what the screen shows after a stretch of
play equals what a repaint of the whole window shows."""

import unittest

from PIL import ImageChops

import xsession as xs
from xsession import Session

# The moment of play between two looks at the paused game.
MOMENT = 0.15


class Scale(unittest.TestCase):
    def test_played_frames_leave_no_seams(self):
        for scale in (1.25, 1.5, 1.75):
            with self.subTest(scale=scale), Session(screen=(1600, 1200), scale=scale) as game:
                # Thrown right and up, and paused once the keys are in; then
                # played a moment at a time until the pauses show the ball has
                # met the right wall and the floor line: seen right of its
                # start and then further left (only the right wall sends it
                # back), and a life lost (the lives label has changed). The
                # game's clock runs only between Space and P, so a slow look
                # costs no play: the game never comes near its last life.
                start = game.look()
                game.key("space", "d", "d", "d", "d", "d", "d", "w", "w", "p")
                image = game.wait_for_pause(start, what="the thrown ball to show paused")
                across = []

                def through():
                    nonlocal image
                    ball = xs.find_ball(image)
                    self.assertIsNotNone(ball, f"the ball is lost after {across}")
                    across.append(xs.centre(ball)[0])
                    turned = max(across) > xs.centre(xs.BALL)[0] + 2 * xs.BALL_RADIUS \
                        and across[-1] < max(across) - 20
                    if turned and not xs.same(image.crop(xs.LIVES_VALUE), start.crop(xs.LIVES_VALUE)):
                        return True
                    image = game.play_a_moment(image, MOMENT)
                    return False
                xs.wait_until(through, 120, interval=0, what="the ball to meet the right wall and the floor line")
                played = game.grab_screen()

                # Unmapped and mapped again, the window repaints all of itself.
                game.xdo("windowunmap", "--sync", game.window)
                hidden = game.grab_screen()
                game.xdo("windowmap", "--sync", game.window)
                repainted = game.wait_for_still_screen(hidden)

                seams = ImageChops.difference(played, repainted).convert("L").point(lambda v: 255 if v else 0)
                self.assertEqual(seams.histogram()[255], 0,
                                 f"{seams.histogram()[255]} pixels differ from a full repaint, within {seams.getbbox()}")


if __name__ == "__main__":
    xs.main()
