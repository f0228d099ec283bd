#!/usr/bin/env python3
"""Draws the pictures of the side screens and the house ads as PNG files.

Rerun from anywhere:  python3 tools/make_side_screen_pictures.py
It writes Assets/Resources/SideScreens/*.png (power meter, opportunity offer,
pointer overlay, no-internet box) and Assets/Resources/HouseAds/*.png (the
banners and interstitials of the house ads). Standard library only; the same
source gives byte-identical files.

Shapes are the signed distances (in pixels, negative inside) of
picture_shapes.py, painted one after another on its Canvas.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_shapes import WHITE, Canvas, box_between, circle, intersect, polygon, ring, segment  # noqa: E402


def box_of(points, pad=2):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


GOLD = (1.0, 0.78, 0.15, 1)
DARK = (0.12, 0.13, 0.2, 1)


# ---- power meter

def gauge():
    """A half ring, green at the empty end (left) through yellow to red at the full end (right)."""
    w, h = 720, 380
    pic = Canvas(w, h)
    cx, cy, outer, inner = w / 2, h - 20, 340, 230
    pic.draw(intersect(ring(cx, cy, (outer + inner) / 2, (outer - inner + 24) / 2), lambda x, y: y - cy - 12), DARK)
    steps = 36
    for i in range(steps):
        a0, a1 = math.pi * (1 - i / steps), math.pi * (1 - (i + 1) / steps)
        t = (i + 0.5) / steps
        colour = mix((0.2, 0.8, 0.3, 1), GOLD, t * 2) if t < 0.5 else mix(GOLD, (0.9, 0.2, 0.2, 1), t * 2 - 1)
        wedge = [(cx, cy), (cx + 400 * math.cos(a0), cy - 400 * math.sin(a0)),
                 (cx + 400 * math.cos(a1), cy - 400 * math.sin(a1))]
        band = intersect(ring(cx, cy, (outer + inner) / 2, (outer - inner) / 2), polygon(wedge), lambda x, y: y - cy)
        pic.draw(band, colour, box_of(wedge))
    for i in range(7):
        a = math.pi * i / 6
        pic.draw(segment(cx - (inner - 10) * math.cos(a), cy - (inner - 10) * math.sin(a),
                         cx - (inner - 40) * math.cos(a), cy - (inner - 40) * math.sin(a), 4), WHITE)
    return pic


def needle():
    """Points up; the hub at the bottom is the turning point."""
    w, h = 60, 340
    pic = Canvas(w, h)
    hub = h - 30
    pic.draw(polygon([(w / 2, 6), (w / 2 + 14, hub), (w / 2 - 14, hub)]), WHITE)
    pic.draw(circle(w / 2, hub, 26), DARK)
    pic.draw(circle(w / 2, hub, 14), WHITE)
    return pic


def finger():
    """A pointing hand: the index finger up, the fist below."""
    w, h = 180, 240
    pic = Canvas(w, h)
    skin, edge = (1.0, 0.85, 0.7, 1), (0.35, 0.22, 0.15, 1)
    for colour, grow in ((edge, 6), (skin, 0)):
        pic.draw(box_between(62 - grow, 10 - grow, 108 + grow, 150, 23 + grow), colour)
        pic.draw(box_between(40 - grow, 110 - grow, 160 + grow, 230 + grow, 40 + grow), colour)
    for x in (108, 134):
        pic.draw(segment(x, 122, x, 160, 2), edge)
    return pic


def tap_flash():
    pic = Canvas(200, 200)
    pic.draw(ring(100, 100, 80, 7), (1, 1, 1, 0.9))
    for i in range(8):
        a = i * math.pi / 4
        pic.draw(segment(100 + 40 * math.cos(a), 100 + 40 * math.sin(a), 100 + 62 * math.cos(a),
                         100 + 62 * math.sin(a), 4), (1, 1, 1, 0.8))
    return pic


def bolt(pic, cx, cy, scale, colour):
    points = [(0.15, -1), (-0.55, 0.1), (-0.05, 0.1), (-0.2, 1), (0.55, -0.15), (0.05, -0.15)]
    pts = [(cx + x * scale, cy + y * scale) for x, y in points]
    pic.draw(polygon(pts), colour, box_of(pts))


def power_icon():
    pic = Canvas(220, 220)
    pic.draw(circle(110, 110, 100), DARK)
    pic.draw(ring(110, 110, 92, 5), GOLD)
    bolt(pic, 110, 110, 70, GOLD)
    return pic


def light_rays():
    w = 420
    pic = Canvas(w, w)
    c = w / 2
    for i in range(12):
        a0, a1 = i * math.pi / 6 - 0.12, i * math.pi / 6 + 0.12
        pts = [(c, c), (c + c * math.cos(a0), c + c * math.sin(a0)), (c + c * math.cos(a1), c + c * math.sin(a1))]
        pic.draw(intersect(polygon(pts), circle(c, c, c - 4)), (1.0, 0.95, 0.6, 0.45), box_of(pts))
    return pic


def video_icon():
    pic = Canvas(120, 90)
    pic.draw(box_between(4, 12, 84, 78, 12), WHITE)
    pic.draw(polygon([(84, 45), (116, 18), (116, 72)]), WHITE)
    pic.draw(polygon([(34, 28), (34, 62), (60, 45)]), (0.2, 0.55, 0.95, 1))
    return pic


def coin():
    pic = Canvas(100, 100)
    pic.draw(circle(50, 50, 46), (0.8, 0.55, 0.05, 1))
    pic.draw(circle(50, 50, 38), GOLD)
    pic.draw(box_between(44, 26, 56, 74, 5), (0.8, 0.55, 0.05, 1))
    return pic


def button(colour):
    pic = Canvas(560, 180)
    pic.draw(box_between(0, 12, 560, 180, 50), mix(colour, (0, 0, 0, 1), 0.35))
    pic.draw(box_between(0, 0, 560, 166, 50), colour)
    pic.draw(box_between(30, 14, 530, 60, 22), (1, 1, 1, 0.25))
    return pic


# ---- opportunity offer and pointer overlay

def ribbon():
    w, h = 1000, 220
    pic = Canvas(w, h)
    red, shade = (0.9, 0.25, 0.3, 1), (0.6, 0.12, 0.18, 1)
    for side in (1, -1):
        x = w / 2 + side * 430
        tail = [(x, 60), (x + side * 70, 60), (x + side * 40, 135), (x + side * 70, 210), (x, 210)]
        pic.draw(polygon(tail), shade, box_of(tail))
    pic.draw(box_between(70, 10, w - 70, 180, 24), red)
    return pic


def pointer_hand():
    pic = finger()
    pic.draw(ring(85, 40, 36, 3), (1, 1, 1, 0.8), (40, 0, 130, 85))
    return pic


def no_internet():
    w = 220
    pic = Canvas(w, w)
    c = w / 2
    for radius in (40, 72, 104):
        arc = intersect(ring(c, c + 60, radius, 8), lambda x, y: (y - (c + 60)) + abs(x - c) * 0.9)
        pic.draw(arc, DARK)
    pic.draw(circle(c, c + 60, 14), DARK)
    pic.draw(segment(30, 30, w - 30, w - 30, 9), (0.9, 0.2, 0.2, 1))
    return pic


# ---- house ads: one colour scheme and one emblem each

HOUSE_ADS = [
    ("Ad1", (0.2, 0.5, 0.9, 1), (0.95, 0.75, 0.2, 1), "circles"),
    ("Ad2", (0.3, 0.7, 0.35, 1), (1, 1, 1, 1), "triangles"),
    ("Ad3", (0.55, 0.3, 0.75, 1), (1.0, 0.55, 0.7, 1), "squares"),
]


def emblem(pic, kind, cx, cy, size, colour):
    if kind == "circles":
        pic.draw(circle(cx, cy, size), colour, (cx - size, cy - size, cx + size, cy + size))
    elif kind == "triangles":
        pts = [(cx, cy - size), (cx + size, cy + size * 0.8), (cx - size, cy + size * 0.8)]
        pic.draw(polygon(pts), colour, box_of(pts))
    else:
        pic.draw(box_between(cx - size, cy - size, cx + size, cy + size, size * 0.25), colour,
                 (cx - size, cy - size, cx + size, cy + size))


def banner(background, accent, kind):
    w, h = 1080, 160
    pic = Canvas(w, h, background)
    for i in range(6):
        emblem(pic, kind, 90 + i * 180, 80, 44, mix(accent, background, 0.15 * (i % 3)))
    pic.draw(box_between(w - 250, 40, w - 40, 120, 40), WHITE)
    pic.draw(polygon([(w - 165, 58), (w - 165, 102), (w - 125, 80)]), background)
    return pic


def interstitial(background, accent, kind):
    w, h = 540, 960
    pic = Canvas(w, h, background)
    pic.draw(box_between(40, 120, w - 40, 620, 40), mix(background, (1, 1, 1, 1), 0.2), (40, 120, w - 40, 620))
    emblem(pic, kind, w / 2, 370, 150, accent)
    for i in range(3):
        emblem(pic, kind, 130 + i * 140, 720, 40, mix(accent, (1, 1, 1, 1), 0.3))
    return pic


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Assets", "Resources")
    side = os.path.join(root, "SideScreens")
    ads = os.path.join(root, "HouseAds")
    os.makedirs(side, exist_ok=True)
    os.makedirs(ads, exist_ok=True)
    pictures = {
        os.path.join(side, "PowerMeter_Gauge.png"): gauge,
        os.path.join(side, "PowerMeter_Needle.png"): needle,
        os.path.join(side, "Finger.png"): finger,
        os.path.join(side, "Tap.png"): tap_flash,
        os.path.join(side, "Power_Icon.png"): power_icon,
        os.path.join(side, "Light.png"): light_rays,
        os.path.join(side, "Ad_Video.png"): video_icon,
        os.path.join(side, "Coin.png"): coin,
        os.path.join(side, "Button_Green.png"): lambda: button((0.25, 0.75, 0.35, 1)),
        os.path.join(side, "Ribbon.png"): ribbon,
        os.path.join(side, "Pointer.png"): pointer_hand,
        os.path.join(side, "NoInternet.png"): no_internet,
    }
    for name, background, accent, kind in HOUSE_ADS:
        pictures[os.path.join(ads, name + "_Banner.png")] = lambda b=background, a=accent, k=kind: banner(b, a, k)
        pictures[os.path.join(ads, name + "_Interstitial.png")] = (
            lambda b=background, a=accent, k=kind: interstitial(b, a, k))
    for path, make in pictures.items():
        make().write(path)
        print(os.path.relpath(path, root), file=sys.stderr)


if __name__ == "__main__":
    main()
