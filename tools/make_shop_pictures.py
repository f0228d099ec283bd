#!/usr/bin/env python3
"""Draws the shop's pictures into Assets/Resources/Shop/ as PNG files.

Standard library only. Every picture is drawn from simple shapes with 4 x 4
samples a pixel, so a rerun writes the same bytes.
"""

import math
import os
import struct
import sys
import zlib

SAMPLES = 4


def png(path, width, height, pixel):
    """Writes an RGBA picture; pixel(x, y) gives (r, g, b, a) for the pixel
    centre at (x, y), y measured from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def over(below, above):
    """`above` (r, g, b, a in 0..1) drawn over `below`."""
    a = above[3] + below[3] * (1 - above[3])
    if a == 0:
        return (0.0, 0.0, 0.0, 0.0)
    return tuple((above[i] * above[3] + below[i] * below[3] * (1 - above[3])) / a for i in range(3)) + (a,)


def picture(path, width, height, layers):
    """layers: list of (inside(u, v) -> bool, colour(u, v) -> rgba), drawn in
    order; u, v run from 0 to 1 across and down the picture."""

    def pixel(x, y):
        total = [0.0, 0.0, 0.0, 0.0]
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                u = (x + (sx + 0.5) / SAMPLES) / width
                v = (y + (sy + 0.5) / SAMPLES) / height
                c = (0.0, 0.0, 0.0, 0.0)
                for inside, colour in layers:
                    if inside(u, v):
                        c = over(c, colour(u, v))
                # Premultiplied, so edges blend against nothing.
                for i in range(3):
                    total[i] += c[i] * c[3]
                total[3] += c[3]
        n = SAMPLES * SAMPLES
        a = total[3] / n
        if a == 0:
            return (0, 0, 0, 0)
        return tuple(round(total[i] / total[3] * 255) for i in range(3)) + (round(a * 255),)

    png(path, width, height, pixel)


def rgb(hex_colour, alpha=1.0):
    h = hex_colour.lstrip("#")
    return lambda u, v: (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, alpha)


def everywhere(u, v):
    return True


def box(u0, v0, u1, v1):
    return lambda u, v: u0 <= u < u1 and v0 <= v < v1


def disc(cu, cv, r, aspect=1.0):
    return lambda u, v: ((u - cu) * aspect) ** 2 + (v - cv) ** 2 <= r * r


def ring(cu, cv, r0, r1, aspect=1.0):
    return lambda u, v: r0 * r0 <= ((u - cu) * aspect) ** 2 + (v - cv) ** 2 <= r1 * r1


def polygon(points, aspect=1.0):
    """Even-odd fill of a polygon given in (u, v)."""

    def inside(u, v):
        hit = False
        n = len(points)
        for i in range(n):
            (u0, v0), (u1, v1) = points[i], points[(i + 1) % n]
            if (v0 > v) != (v1 > v) and u < u0 + (v - v0) * (u1 - u0) / (v1 - v0):
                hit = not hit
        return hit

    return inside


def star(cu, cv, outer, inner, aspect=1.0, spikes=5):
    points = []
    for i in range(spikes * 2):
        r = outer if i % 2 == 0 else inner
        angle = -math.pi / 2 + i * math.pi / spikes
        points.append((cu + r * math.cos(angle) / aspect, cv + r * math.sin(angle)))
    return polygon(points)


def either(*shapes):
    return lambda u, v: any(s(u, v) for s in shapes)


def flags(folder):
    w, h = 200, 120
    aspect = w / h  # u units are wider than v units
    cloth = [(everywhere, rgb("#f4f1e8"))]
    pictures = {
        "Plain": cloth + [(box(0, 0, 1, 0.08), rgb("#d9d2bf")), (box(0, 0.92, 1, 1), rgb("#d9d2bf"))],
        "Stripes": [(lambda u, v: int(v * 5) % 2 == 0, rgb("#d7263d")), (lambda u, v: int(v * 5) % 2 == 1, rgb("#f4f1e8"))],
        "Checkers": [(lambda u, v: (int(u * 8) + int(v * 4.8)) % 2 == 0, rgb("#1b1b1e")),
                     (lambda u, v: (int(u * 8) + int(v * 4.8)) % 2 == 1, rgb("#f4f1e8"))],
        "Star": [(everywhere, rgb("#1d3f8f")), (star(0.5, 0.5, 0.36, 0.15, aspect), rgb("#ffd23f"))],
        "Sunrise": [(everywhere, rgb("#8ecae6")), (box(0, 0.62, 1, 1), rgb("#219e5c")),
                    (disc(0.5, 0.62, 0.3, aspect), rgb("#ffb703")), (box(0, 0.62, 1, 1), rgb("#219e5c"))],
    }
    for name, layers in pictures.items():
        picture(os.path.join(folder, name + ".png"), w, h, layers)


def hats(folder):
    w = h = 160
    head = [(disc(0.5, 0.68, 0.26), rgb("#f2c9a0"))]
    pictures = {
        "NoHat": head,
        "Cap": head + [(polygon([(0.24, 0.55), (0.3, 0.36), (0.5, 0.3), (0.7, 0.36), (0.76, 0.55)]), rgb("#2a6fdb")),
                       (box(0.5, 0.5, 0.95, 0.58), rgb("#1c4fa0"))],
        "TopHat": head + [(box(0.32, 0.12, 0.68, 0.5), rgb("#222222")), (box(0.32, 0.4, 0.68, 0.46), rgb("#b3202a")),
                          (box(0.18, 0.48, 0.82, 0.55), rgb("#222222"))],
        "Crown": head + [(polygon([(0.24, 0.52), (0.24, 0.22), (0.37, 0.36), (0.5, 0.16), (0.63, 0.36), (0.76, 0.22),
                                   (0.76, 0.52)]), rgb("#ffc300")),
                         (disc(0.5, 0.44, 0.045), rgb("#c1121f"))],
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
        confetti.append((box(cu - 0.05, cv - 0.03, cu + 0.05, cv + 0.03), rgb(colours[i % len(colours)])))
    rays = []
    for i in range(12):
        a = i * math.pi / 6
        tip = (0.5 + 0.42 * math.cos(a), 0.42 + 0.42 * math.sin(a))
        side = (0.03 * -math.sin(a), 0.03 * math.cos(a))
        rays.append((polygon([(0.5 + side[0], 0.42 + side[1]), tip, (0.5 - side[0], 0.42 - side[1])]),
                     rgb(colours[i % len(colours)])))
    pictures = {
        "Confetti": [(disc(0.5, 0.5, 0.48), rgb("#fff3d6"))] + confetti,
        "Fireworks": [(disc(0.5, 0.5, 0.48), rgb("#14213d"))] + rays + [(disc(0.5, 0.42, 0.06), rgb("#ffffff"))],
    }
    for name, layers in pictures.items():
        picture(os.path.join(folder, name + ".png"), w, h, layers)


def icons(folder):
    picture(os.path.join(folder, "Coin.png"), 64, 64,
            [(disc(0.5, 0.5, 0.48), rgb("#c98b00")), (disc(0.5, 0.5, 0.38), rgb("#ffc83d")),
             (box(0.44, 0.28, 0.56, 0.72), rgb("#c98b00"))])
    tick = polygon([(0.22, 0.52), (0.32, 0.42), (0.44, 0.56), (0.7, 0.28), (0.8, 0.38), (0.44, 0.76)])
    picture(os.path.join(folder, "Check.png"), 64, 64, [(disc(0.5, 0.5, 0.48), rgb("#2bb673")), (tick, rgb("#ffffff"))])
    bag = polygon([(0.2, 0.36), (0.8, 0.36), (0.86, 0.9), (0.14, 0.9)])
    picture(os.path.join(folder, "Icon.png"), 128, 128,
            [(ring(0.5, 0.36, 0.14, 0.2), rgb("#ffffff")), (bag, rgb("#ffffff")),
             (star(0.5, 0.63, 0.16, 0.07), rgb("#2a6fdb"))])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Assets", "Resources", "Shop")
    flags(os.path.join(root, "Flags"))
    hats(os.path.join(root, "Hats"))
    extras(os.path.join(root, "Extras"))
    icons(root)


if __name__ == "__main__":
    main()
