#!/usr/bin/env python3
"""Draws the pictures of the puzzle board into Assets/Resources/Board/: the
colour wheel's disc (ColorWheel), seven wedges in the colours of the
stickmen's materials, the arrow (ExitArrow) that points from a hole to the
cell its stickmen jump out on, and the spray of sparks (Burst) the pipe-entry
and colour-change effects tint.

Uses the shapes and the painter of picture_shapes.py, so the output is the
same on every run. Python 3 standard library only.

    tools/make_board_pictures.py [output folder]
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_shapes import WHITE, circle, intersect, paint, polygon, segment, union, write_png  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COLOURS = ["Green", "Orange", "Blue", "Yellow", "Turquise", "Purple", "Red"]


def material(name):
    with open(os.path.join(ROOT, "Assets", "Resources", "Materials", name + ".json")) as f:
        r, g, b = json.load(f)["color"][:3]
    return (r, g, b, 1.0)


def colour_wheel(s):
    c, outer = s / 2, s / 2 - 2
    layers = [(circle(c, c, outer), WHITE)]
    disc = circle(c, c, outer - s * 0.05)
    far = s * 2
    for i, name in enumerate(COLOURS):
        a0 = math.radians(-90 + i * 360 / len(COLOURS))
        a1 = math.radians(-90 + (i + 1) * 360 / len(COLOURS))
        wedge = polygon([(c, c), (c + far * math.cos(a0), c + far * math.sin(a0)),
                         (c + far * math.cos((a0 + a1) / 2), c + far * math.sin((a0 + a1) / 2)),
                         (c + far * math.cos(a1), c + far * math.sin(a1))])
        layers.append((intersect(disc, wedge), material(name)))
    layers.append((circle(c, c, s * 0.12), WHITE))
    return layers


def exit_arrow(s):
    # Pointing up the picture: the hole's exit side once the arrow is turned to it.
    return [(polygon([(s * 0.5, s * 0.08), (s * 0.92, s * 0.55), (s * 0.66, s * 0.55), (s * 0.66, s * 0.92),
                      (s * 0.34, s * 0.92), (s * 0.34, s * 0.55), (s * 0.08, s * 0.55)]), WHITE)]


def burst(s):
    # Eight rays with a spark at each end around an open middle: the effect shows
    # where the stickman was without hiding it.
    c = s / 2
    rays, sparks = [], []
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        ca, sa = math.cos(a), math.sin(a)
        rays.append(segment(c + ca * s * 0.2, c + sa * s * 0.2, c + ca * s * 0.36, c + sa * s * 0.36, s * 0.035))
        sparks.append(circle(c + ca * s * 0.43, c + sa * s * 0.43, s * 0.05))
    return [(union(*rays), WHITE), (union(*sparks), WHITE)]


PICTURES = [("ColorWheel", 256, colour_wheel), ("ExitArrow", 128, exit_arrow), ("Burst", 128, burst)]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "Assets", "Resources", "Board")
    os.makedirs(out, exist_ok=True)
    for name, size, draw in PICTURES:
        write_png(os.path.join(out, name + ".png"), size, size, paint(size, size, draw(size)))
        print(name)


if __name__ == "__main__":
    main()
