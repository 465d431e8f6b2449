#!/usr/bin/python3
"""Takes a picture of the game in play for the README.

    tests/e2e/screenshot.py OUT.png [GAME-BINARY]

Starts the game (build/skyvolo by default) on a private X server, starts
play, hits the ball once as it begins to fall so that it flies up and to
the right with a score of 1, and saves the window (menu bar and client
area) to OUT.png.
"""

import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing left behind in the source tree
import xsession as xs  # noqa: E402


def take(out, game):
    xs.GAME = str(game)
    xs.SLOWNESS = 4 if xs._sanitized(game) else 1
    with xs.Session(game) as session:
        ball = xs.find_ball(session.grab())
        x, y = xs.centre(ball)
        # Left of the middle band, as the ball begins to fall: one point,
        # and the ball flies up and to the right.
        session.start_and_click(x - 14, y + 20)

        def in_flight():
            image = session.grab()
            seen = xs.find_ball(image)
            return seen and seen[1] < ball[1] - 40 and xs.read_score(image) == "1"
        xs.wait_until(in_flight, what="the ball to fly up with a score of 1")
        session.grab_window().save(out)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip())
    out = Path(sys.argv[1])
    game = Path(sys.argv[2]) if len(sys.argv) == 3 else xs.SOURCE_DIR / "build" / "skyvolo"
    if not game.is_file():
        sys.exit(f"{game}: no such program; build the game first (scripts/build)")
    take(out, game)
    print(f"saved {out}")


if __name__ == "__main__":
    main()
