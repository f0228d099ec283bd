"""The shapes, the painter and the PNG writer the picture generators share.

A shape is a signed distance (negative inside) in the picture's own units,
y down. The painter covers a pixel by its distance clamped to one pixel,
which smooths the edges without sampling, so the output is the same on
every run. Python 3 standard library only.
"""

import math
import struct
import zlib

# ---- PNG


def write_png(path, width, height, pixels):
    """pixels: rows from the top, each a list of (r, g, b, a) floats in 0..1."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw.extend(round(max(0.0, min(1.0, c)) * 255) for c in (r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


# ---- signed distances


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, w):
    """A band of half width w along the circle of radius r."""
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w


def box(cx, cy, hw, hh, r=0.0):
    """Half width hw and half height hh around the centre, corners rounded by r."""

    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r

    return d


def box_between(x0, y0, x1, y1, r=0.0):
    return box((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, r)


def segment(ax, ay, bx, by, w):
    """A stroke of half width w from a to b with round ends."""

    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - w

    return d


def arc(cx, cy, r, a0, a1, w):
    """A stroke along the circle from angle a0 to a1 (degrees, y down, clockwise)."""
    a0, a1 = math.radians(a0), math.radians(a1)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0, a1)]

    def d(x, y):
        a = math.atan2(y - cy, x - cx)
        while a < a0:
            a += 2 * math.pi
        if a <= a1:
            return abs(math.hypot(x - cx, y - cy) - r) - w
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - w

    return d


def polygon(points):
    """Convex or not; points in order, inside by the even-odd rule."""

    def d(x, y):
        best = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best

    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def star_points(cx, cy, outer, inner, count=5, turn=-90.0):
    pts = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / count)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---- colours and painting

WHITE = (1.0, 1.0, 1.0, 1.0)


def rgb(hex_text, alpha=1.0):
    v = int(hex_text.lstrip("#"), 16)
    return ((v >> 16 & 255) / 255.0, (v >> 8 & 255) / 255.0, (v & 255) / 255.0, alpha)


class Canvas:
    """Pixels (r, g, b, a in 0..1) that shapes are painted over one after another."""

    def __init__(self, width, height, fill=(0.0, 0.0, 0.0, 0.0)):
        self.width = width
        self.height = height
        self.pixels = [list(fill) for _ in range(width * height)]

    def draw(self, shape, colour, bounds=None):
        """Paints colour, or colour(x, y), where shape is negative; bounds (x0, y0, x1, y1)
        spares the pixels the shape cannot reach."""
        x0, y0, x1, y1 = bounds if bounds else (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.width, int(math.ceil(x1)) + 1), min(self.height, int(math.ceil(y1)) + 1)
        varies = callable(colour)
        for py in range(y0, y1):
            row = py * self.width
            y = py + 0.5
            for px in range(x0, x1):
                x = px + 0.5
                cover = max(0.0, min(1.0, 0.5 - shape(x, y)))
                if cover <= 0.0:
                    continue
                cr, cg, cb, ca = colour(x, y) if varies else colour
                p = self.pixels[row + px]
                a = p[3]
                sa = ca * cover
                out = sa + a * (1.0 - sa)
                if out > 0.0:
                    p[0] = (cr * sa + p[0] * a * (1.0 - sa)) / out
                    p[1] = (cg * sa + p[1] * a * (1.0 - sa)) / out
                    p[2] = (cb * sa + p[2] * a * (1.0 - sa)) / out
                p[3] = out

    def rows(self):
        return [self.pixels[y * self.width:(y + 1) * self.width] for y in range(self.height)]

    def write(self, path):
        write_png(path, self.width, self.height, self.rows())


def paint(width, height, layers):
    """layers: (shape, colour) painted in order; returns the rows write_png takes."""
    canvas = Canvas(width, height)
    for shape, colour in layers:
        canvas.draw(shape, colour)
    return canvas.rows()
