#!/usr/bin/env python3
"""Draws the game scene's own pictures into Assets/Resources/GameScene/: the
retry, timer, help and more-games icons of the HUD and the level-start
buttons, and the card the message box stands on.

The pictures are white, to be tinted or set on a coloured button; they are
drawn with the shapes and the painter of picture_shapes.py, so the
output is the same on every run. Python 3 standard library only.

    tools/make_game_scene_pictures.py [output folder]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_screen_pictures import rounded, square, write_all  # noqa: E402
from picture_shapes import WHITE, arc, box, circle, polygon, segment, subtract, union  # noqa: E402


def retry(s):
    """A circular arrow turning clockwise, its head at the top."""
    c = s / 2
    r = s * 0.3
    end = math.radians(250)
    head_x, head_y = c + r * math.cos(end), c + r * math.sin(end)
    head = polygon([(head_x + s * 0.2, head_y), (head_x - s * 0.02, head_y - s * 0.16), (head_x - s * 0.02, head_y + s * 0.16)])
    return [(union(arc(c, c, r, -40, 250, s * 0.07), head), WHITE)]


def timer(s):
    """A stopwatch: a ring with a crown and a hand at a quarter past."""
    c = s / 2
    cy = c + s * 0.06
    ring_shape = subtract(circle(c, cy, s * 0.38), circle(c, cy, s * 0.28))
    crown = union(box(c, s * 0.1, s * 0.1, s * 0.045, s * 0.02), box(c, s * 0.17, s * 0.035, s * 0.05))
    hand = union(segment(c, cy, c, cy - s * 0.18, s * 0.045), segment(c, cy, c + s * 0.13, cy, s * 0.045))
    return [(union(ring_shape, crown, hand, circle(c, cy, s * 0.06)), WHITE)]


def help_mark(s):
    """A question mark."""
    c = s / 2
    hook = arc(c, s * 0.34, s * 0.17, 180, 400, s * 0.075)
    stem = segment(c + s * 0.17 * math.cos(math.radians(40)), s * 0.34 + s * 0.17 * math.sin(math.radians(40)),
                   c, s * 0.6, s * 0.075)
    return [(union(hook, stem, segment(c, s * 0.6, c, s * 0.64, s * 0.075), circle(c, s * 0.82, s * 0.085)), WHITE)]


def more_games(s):
    """A game pad: a rounded body, a cross on the left, two buttons on the right."""
    c = s / 2
    body = union(box(c, c + s * 0.02, s * 0.42, s * 0.2, s * 0.16),
                 circle(c - s * 0.26, c + s * 0.14, s * 0.16), circle(c + s * 0.26, c + s * 0.14, s * 0.16))
    cross = union(box(c - s * 0.22, c + s * 0.02, s * 0.12, s * 0.04), box(c - s * 0.22, c + s * 0.02, s * 0.04, s * 0.12))
    buttons = union(circle(c + s * 0.16, c + s * 0.07, s * 0.055), circle(c + s * 0.28, c - s * 0.04, s * 0.055))
    return [(subtract(body, union(cross, buttons)), WHITE)]


PICTURES = [
    # name, width, height, draw(width, height)
    ("Icon_Retry", 128, 128, square(retry)),
    ("Icon_Timer", 96, 96, square(timer)),
    ("Icon_Help", 128, 128, square(help_mark)),
    ("Icon_MoreGames", 128, 128, square(more_games)),
    # A large box keeps its corners small: the box of a dialogue.
    ("Card", 512, 512, rounded(44)),
]


def main():
    write_all(PICTURES, "GameScene")


if __name__ == "__main__":
    main()
