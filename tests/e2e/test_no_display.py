#!/usr/bin/python3
"""Without a display the game says so in one line and ends with status 1,
rather than aborting. The line names the display it tried, and asks
whether DISPLAY is set only when it is not."""

import re
import shutil
import subprocess
import tempfile
import unittest

import xsession as xs

# Display numbers that no X server takes.
ABSENT, ALSO_ABSENT = ":99999", ":99998"


class NoDisplay(unittest.TestCase):
    def run_game(self, display, args=()):
        runtime_dir = tempfile.mkdtemp(prefix="skyvolo-xdg-")
        self.addCleanup(shutil.rmtree, runtime_dir, ignore_errors=True)
        env = xs.game_environment(display, runtime_dir)
        if display == "":
            env["DISPLAY"] = ""
        return subprocess.run([xs.GAME, *args], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                              text=True, timeout=10 * xs.SLOWNESS)

    def test_game_without_a_display_ends_with_one_line_that_says_what_was_tried(self):
        # DISPLAY, the game's arguments, the display the line must name (None:
        # it must ask whether DISPLAY is set instead).
        cases = (("no DISPLAY at all", None, (), None),
                 ("an empty DISPLAY", "", (), None),
                 ("a DISPLAY that does not exist", ABSENT, (), ABSENT),
                 ("-display and no DISPLAY", None, ("-display", ABSENT), ABSENT),
                 ("--display and no DISPLAY", None, ("--display", ABSENT), ABSENT),
                 ("-display in place of DISPLAY", ALSO_ABSENT, ("-display", ABSENT), ABSENT))
        for name, display, args, named in cases:
            with self.subTest(name):
                result = self.run_game(display, args)
                self.assertEqual(result.returncode, 1, result.stderr)
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                line = lines[0]
                self.assertRegex(line, re.compile(r"cannot open .*window", re.IGNORECASE))
                self.assertNotRegex(result.stdout + result.stderr, re.compile(r"abort|core dumped", re.IGNORECASE))
                asks = re.compile(r"is DISPLAY set\?")
                if named is None:
                    self.assertRegex(line, asks)
                    self.assertRegex(line, re.compile(r"no display", re.IGNORECASE))
                else:
                    self.assertNotRegex(line, asks)
                    self.assertRegex(line, re.escape(named) + r"(?!\d)")
                    for other in {ABSENT, ALSO_ABSENT} - {named}:
                        self.assertNotIn(other, line)


if __name__ == "__main__":
    xs.main(needs_x=False)
