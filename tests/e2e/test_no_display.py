#!/usr/bin/python3
"""Without a display the game says so in one line and ends with status 1,
rather than aborting."""

import re
import shutil
import subprocess
import tempfile
import unittest

import xsession as xs


class NoDisplay(unittest.TestCase):
    def test_game_without_a_display_ends_with_one_clear_line(self):
        cases = (("no DISPLAY at all", None),
                 ("a display that does not exist", ":99999"))
        for name, display in cases:
            with self.subTest(name):
                runtime_dir = tempfile.mkdtemp(prefix="skyvolo-xdg-")
                self.addCleanup(shutil.rmtree, runtime_dir, ignore_errors=True)
                result = subprocess.run([xs.GAME], env=xs.game_environment(display, runtime_dir),
                                        stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                        timeout=10 * xs.SLOWNESS)
                self.assertEqual(result.returncode, 1, result.stderr)
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertRegex(lines[0], re.compile(r"cannot open .*window", re.IGNORECASE))
                self.assertRegex(lines[0], re.compile(r"no display", re.IGNORECASE))
                self.assertNotRegex(result.stdout + result.stderr, re.compile(r"abort|core dumped", re.IGNORECASE))


if __name__ == "__main__":
    xs.main(needs_x=False)
