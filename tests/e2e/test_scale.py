#!/usr/bin/python3
"""On a screen whose pixels are smaller than the form's (a scale of 1.25,
1.5 or 1.75, as on many laptops), what the screen shows after a stretch of
play equals what a repaint of the whole window shows."""

import time
import unittest

from PIL import ImageChops

import xsession as xs
from xsession import Session


class Scale(unittest.TestCase):
    def test_played_frames_leave_no_seams(self):
        for scale in (1.25, 1.5, 1.75):
            with self.subTest(scale=scale), Session(screen=(1600, 1200), scale=scale) as game:
                # Thrown sideways and up: over the labels, the walls and the
                # floor line, with a floor contact or two on the way. The
                # game's clock runs in real time however slow the build is:
                # much longer and the last life would be lost.
                game.key("space", "d", "d", "d", "d", "d", "d", "w", "w")
                time.sleep(1.5)
                before = game.grab_screen()
                game.key("p")
                played = game.wait_for_still_screen(before)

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
