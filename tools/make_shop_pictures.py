#!/usr/bin/env python3
"""Draws the shop's pictures into Assets/Resources/Shop/ as PNG files.

Standard library only. Every picture is drawn from the shapes of
picture_shapes.py, measured in fractions of the picture's width and height,
with 4 x 4 samples a pixel, so a rerun writes the same bytes.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_shapes import box_between, circle, polygon, rgb, ring, star_points, write_png  # noqa: E402

SAMPLES = 4


def over(below, above):
    """`above` (r, g, b, a in 0..1) drawn over `below`."""
    a = above[3] + below[3] * (1 - above[3])
    if a == 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((above[i] * above[3] + below[i] * below[3] * (1 - above[3])) / a for i in range(3)) + (a,)


def picture(path, width, height, layers):
    """layers: list of (shape, colour), drawn in order where the shape is not
    positive; u, v run from 0 to 1 across and down the picture."""

    def pixel(x, y):
        total = [0.0, 0.0, 0.0, 0.0]
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                u = (x + (sx + 0.5) / SAMPLES) / width
                v = (y + (sy + 0.5) / SAMPLES) / height
                c = (0.0, 0.0, 0.0, 0.0)
                for shape, colour in layers:
                    if shape(u, v) <= 0:
                        c = over(c, colour)
                # Premultiplied, so edges blend against nothing.
                for i in range(3):
                    total[i] += c[i] * c[3]
                total[3] += c[3]
        n = SAMPLES * SAMPLES
        if total[3] == 0:
            return (0.0, 0.0, 0.0, 0.0)
        return tuple(total[i] / total[3] for i in range(3)) + (total[3] / n,)

    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, width, height, [[pixel(x, y) for x in range(width)] for y in range(height)])


def where(test):
    """A shape made of the points that pass test(u, v)."""
    return lambda u, v: -1.0 if test(u, v) else 1.0


everywhere = where(lambda u, v: True)


def widened(shape, aspect):
    """shape, drawn in units of the height, on a picture aspect times as wide as high."""
    return lambda u, v: shape(u * aspect, v)


def star(cu, cv, outer, inner):
    return polygon(star_points(cu, cv, outer, inner))


def flags(folder):
    w, h = 200, 120
    aspect = w / h  # u units are wider than v units
    cloth = [(everywhere, rgb("#f4f1e8"))]
    pictures = {
        "Plain": cloth + [(box_between(0, 0, 1, 0.08), rgb("#d9d2bf")), (box_between(0, 0.92, 1, 1), rgb("#d9d2bf"))],
        "Stripes": [(where(lambda u, v: int(v * 5) % 2 == 0), rgb("#d7263d")),
                    (where(lambda u, v: int(v * 5) % 2 == 1), rgb("#f4f1e8"))],
        "Checkers": [(where(lambda u, v: (int(u * 8) + int(v * 4.8)) % 2 == 0), rgb("#1b1b1e")),
                     (where(lambda u, v: (int(u * 8) + int(v * 4.8)) % 2 == 1), rgb("#f4f1e8"))],
        "Star": [(everywhere, rgb("#1d3f8f")), (widened(star(0.5 * aspect, 0.5, 0.36, 0.15), aspect), rgb("#ffd23f"))],
        "Sunrise": [(everywhere, rgb("#8ecae6")), (box_between(0, 0.62, 1, 1), rgb("#219e5c")),
                    (widened(circle(0.5 * aspect, 0.62, 0.3), aspect), rgb("#ffb703")),
                    (box_between(0, 0.62, 1, 1), rgb("#219e5c"))],
    }
    for name, layers in pictures.items():
        picture(os.path.join(folder, name + ".png"), w, h, layers)


def hats(folder):
    w = h = 160
    head = [(circle(0.5, 0.68, 0.26), rgb("#f2c9a0"))]
    pictures = {
        "NoHat": head,
        "Cap": head + [(polygon([(0.24, 0.55), (0.3, 0.36), (0.5, 0.3), (0.7, 0.36), (0.76, 0.55)]), rgb("#2a6fdb")),
                       (box_between(0.5, 0.5, 0.95, 0.58), rgb("#1c4fa0"))],
        "TopHat": head + [(box_between(0.32, 0.12, 0.68, 0.5), rgb("#222222")),
                          (box_between(0.32, 0.4, 0.68, 0.46), rgb("#b3202a")),
                          (box_between(0.18, 0.48, 0.82, 0.55), rgb("#222222"))],
        "Crown": head + [(polygon([(0.24, 0.52), (0.24, 0.22), (0.37, 0.36), (0.5, 0.16), (0.63, 0.36), (0.76, 0.22),
                                   (0.76, 0.52)]), rgb("#ffc300")),
                         (circle(0.5, 0.44, 0.045), rgb("#c1121f"))],
    }
    for name, layers in pictures.items():
        picture(os.path.join(folder, name + ".png"), w, h, layers)


def extras(folder):
    w = h = 128
    confetti = []
    colours = ["#e63946", "#2a9d8f", "#f4a261", "#457b9d", "#9b5de5", "#ffbe0b"]
    for i in range(14):
        cu = 0.12 + 0.76 * ((i * 37) % 14) / 13
        cv = 0.12 + 0.76 * ((i * 53) % 14) / 13
        confetti.append((box_between(cu - 0.05, cv - 0.03, cu + 0.05, cv + 0.03), rgb(colours[i % len(colours)])))
    rays = []
    for i in range(12):
        a = i * math.pi / 6
        tip = (0.5 + 0.42 * math.cos(a), 0.42 + 0.42 * math.sin(a))
        side = (0.03 * -math.sin(a), 0.03 * math.cos(a))
        rays.append((polygon([(0.5 + side[0], 0.42 + side[1]), tip, (0.5 - side[0], 0.42 - side[1])]),
                     rgb(colours[i % len(colours)])))
    pictures = {
        "Confetti": [(circle(0.5, 0.5, 0.48), rgb("#fff3d6"))] + confetti,
        "Fireworks": [(circle(0.5, 0.5, 0.48), rgb("#14213d"))] + rays + [(circle(0.5, 0.42, 0.06), rgb("#ffffff"))],
    }
    for name, layers in pictures.items():
        picture(os.path.join(folder, name + ".png"), w, h, layers)


def icons(folder):
    picture(os.path.join(folder, "Coin.png"), 64, 64,
            [(circle(0.5, 0.5, 0.48), rgb("#c98b00")), (circle(0.5, 0.5, 0.38), rgb("#ffc83d")),
             (box_between(0.44, 0.28, 0.56, 0.72), rgb("#c98b00"))])
    tick = polygon([(0.22, 0.52), (0.32, 0.42), (0.44, 0.56), (0.7, 0.28), (0.8, 0.38), (0.44, 0.76)])
    picture(os.path.join(folder, "Check.png"), 64, 64, [(circle(0.5, 0.5, 0.48), rgb("#2bb673")), (tick, rgb("#ffffff"))])
    bag = polygon([(0.2, 0.36), (0.8, 0.36), (0.86, 0.9), (0.14, 0.9)])
    picture(os.path.join(folder, "Icon.png"), 128, 128,
            [(ring(0.5, 0.36, 0.17, 0.03), rgb("#ffffff")), (bag, rgb("#ffffff")),
             (star(0.5, 0.63, 0.16, 0.07), rgb("#2a6fdb"))])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Assets", "Resources", "Shop")
    flags(os.path.join(root, "Flags"))
    hats(os.path.join(root, "Hats"))
    extras(os.path.join(root, "Extras"))
    icons(root)


if __name__ == "__main__":
    main()
