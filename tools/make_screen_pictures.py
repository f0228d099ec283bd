#!/usr/bin/env python3
"""Draws the pictures of the level screens (level start, completed, failed,
unlocked, settings, processing and the power-up buttons) into
Assets/Resources/Screens/.

Every picture is a few flat shapes described by the signed distances of
picture_shapes.py, edged by one pixel of anti-aliasing, so the output is the
same on every run. Shapes
meant to be tinted by the screens (buttons, panels, ribbons, glows) are
white. Python 3 standard library only.

    tools/make_screen_pictures.py [output folder]
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from picture_shapes import (WHITE, arc, box, circle, intersect, paint, polygon, rgb, ring, segment,  # noqa: E402
                            star_points, subtract, union, write_png)

WHITE_SOFT = (1.0, 1.0, 1.0, 0.35)


def fading(cx, cy, radius, colour=WHITE):
    """A colour whose alpha falls from the centre to `radius`."""
    cr, cg, cb, ca = colour

    def c(x, y):
        t = max(0.0, 1.0 - math.hypot(x - cx, y - cy) / radius)
        return (cr, cg, cb, ca * t * t)

    return c


# ---- the pictures

YELLOW = rgb("FFD23F")
FACE_EDGE = rgb("E8A317")
DARK = rgb("4A2C0F")
TEAR = rgb("5DADEC")
RED_TONGUE = rgb("E0493E")


def face(size):
    c = size / 2
    return [(circle(c, c, c - 4), FACE_EDGE), (circle(c, c, c - 12), YELLOW)]


def eyes(size, dy=-0.12, r=0.075):
    c = size / 2
    return [(circle(c - size * 0.17, c + size * dy, size * r), DARK), (circle(c + size * 0.17, c + size * dy, size * r), DARK)]


def emoji_happy_smile(s):
    c = s / 2
    return face(s) + eyes(s) + [(arc(c, c + s * 0.02, s * 0.25, 20, 160, s * 0.035), DARK)]


def emoji_happy_grin(s):
    c = s / 2
    mouth = subtract(circle(c, c + s * 0.06, s * 0.26), box(c, c - s * 0.12, s * 0.3, s * 0.18))
    tongue = intersect(mouth, circle(c, c + s * 0.3, s * 0.13))
    return face(s) + eyes(s, r=0.07) + [(mouth, DARK), (tongue, RED_TONGUE)]


def emoji_happy_wink(s):
    c = s / 2
    return face(s) + [
        (circle(c - s * 0.17, c - s * 0.12, s * 0.075), DARK),
        (arc(c + s * 0.17, c - s * 0.08, s * 0.08, 200, 340, s * 0.03), DARK),
        (arc(c, c + s * 0.02, s * 0.25, 20, 160, s * 0.035), DARK),
    ]


def emoji_sad_frown(s):
    c = s / 2
    return face(s) + eyes(s) + [(arc(c, c + s * 0.36, s * 0.2, 215, 325, s * 0.035), DARK)]


def emoji_sad_cry(s):
    c = s / 2
    tear = union(circle(c - s * 0.2, c + s * 0.12, s * 0.06), polygon([(c - s * 0.2, c - s * 0.04), (c - s * 0.255, c + s * 0.1), (c - s * 0.145, c + s * 0.1)]))
    return face(s) + eyes(s) + [(arc(c, c + s * 0.36, s * 0.2, 215, 325, s * 0.035), DARK), (tear, TEAR)]


def emoji_sad_shocked(s):
    c = s / 2
    return face(s) + eyes(s, r=0.085) + [(circle(c, c + s * 0.2, s * 0.1), DARK)]


def star(s):
    c = s / 2
    return [(polygon(star_points(c, c + s * 0.04, s * 0.48, s * 0.2)), rgb("FFC83D")),
            (polygon(star_points(c, c + s * 0.04, s * 0.34, s * 0.14)), rgb("FFE58A"))]


def light_rays(s):
    c = s / 2
    rays = []
    for i in range(12):
        a = math.radians(i * 30.0)
        b = math.radians(i * 30.0 + 12.0)
        rays.append(polygon([(c, c), (c + c * math.cos(a) * 1.4, c + c * math.sin(a) * 1.4), (c + c * math.cos(b) * 1.4, c + c * math.sin(b) * 1.4)]))
    return [(union(*rays), fading(c, c, c))]


def glow(s):
    c = s / 2
    return [(circle(c, c, c), fading(c, c, c))]


def lock(s):
    c = s / 2
    shackle = subtract(ring(c, s * 0.38, s * 0.2, s * 0.06), box(c, s * 0.62, s * 0.4, s * 0.14))
    return [(shackle, rgb("9AA4AE")), (box(c, s * 0.64, s * 0.32, s * 0.25, s * 0.07), rgb("6C7A89")),
            (circle(c, s * 0.6, s * 0.07), rgb("2E3A46")), (box(c, s * 0.7, s * 0.03, s * 0.09), rgb("2E3A46"))]


def clock(s):
    c = s / 2
    return [(circle(c, c, s * 0.46), rgb("2F80ED")), (circle(c, c, s * 0.37), WHITE),
            (segment(c, c, c, c - s * 0.26, s * 0.04), rgb("1B2A3A")), (segment(c, c, c + s * 0.19, c + s * 0.08, s * 0.04), rgb("1B2A3A")),
            (circle(c, c, s * 0.05), rgb("E0493E"))]


def jump(s):
    c = s / 2
    arrow = polygon([(c, s * 0.06), (c + s * 0.3, s * 0.38), (c + s * 0.12, s * 0.38), (c + s * 0.12, s * 0.62),
                     (c - s * 0.12, s * 0.62), (c - s * 0.12, s * 0.38), (c - s * 0.3, s * 0.38)])
    spring = union(*[segment(c - s * 0.26, s * (0.7 + 0.08 * i), c + s * 0.26, s * (0.74 + 0.08 * i), s * 0.035) for i in range(3)])
    return [(arrow, rgb("27AE60")), (spring, rgb("7F8C8D"))]


def video(s):
    c = s / 2
    return [(box(c - s * 0.08, c, s * 0.3, s * 0.24, s * 0.06), WHITE),
            (polygon([(c + s * 0.2, c), (c + s * 0.46, c - s * 0.2), (c + s * 0.46, c + s * 0.2)]), WHITE),
            (polygon([(c - s * 0.16, c - s * 0.12), (c + s * 0.06, c), (c - s * 0.16, c + s * 0.12)]), rgb("27AE60"))]


def toggle(on):
    def draw(w, h):
        r = h / 2 - 4
        knob_x = w - h / 2 if on else h / 2
        track = rgb("34C759") if on else rgb("B0B7BF")
        return [(box(w / 2, h / 2, w / 2 - 4, h / 2 - 4, r), track), (circle(knob_x, h / 2, r - 6), WHITE)]

    return draw


def speaker(s):
    c = s / 2
    return [(box(s * 0.24, c, s * 0.1, s * 0.14), WHITE),
            (polygon([(s * 0.24, c - s * 0.14), (s * 0.5, c - s * 0.34), (s * 0.5, c + s * 0.34), (s * 0.24, c + s * 0.14)]), WHITE),
            (arc(s * 0.5, c, s * 0.16, -50, 50, s * 0.035), WHITE), (arc(s * 0.5, c, s * 0.3, -50, 50, s * 0.035), WHITE)]


def note(s):
    return [(circle(s * 0.32, s * 0.74, s * 0.14), WHITE), (circle(s * 0.72, s * 0.64, s * 0.14), WHITE),
            (box(s * 0.43, s * 0.45, s * 0.035, s * 0.3), WHITE), (box(s * 0.83, s * 0.35, s * 0.035, s * 0.3), WHITE),
            (polygon([(s * 0.4, s * 0.15), (s * 0.86, s * 0.05), (s * 0.86, s * 0.2), (s * 0.4, s * 0.3)]), WHITE)]


def vibration(s):
    c = s / 2
    phone = subtract(box(c, c, s * 0.2, s * 0.34, s * 0.06), box(c, c, s * 0.13, s * 0.25, s * 0.02))
    return [(phone, WHITE), (arc(c, c, s * 0.33, -30, 30, s * 0.03), WHITE), (arc(c, c, s * 0.33, 150, 210, s * 0.03), WHITE),
            (arc(c, c, s * 0.44, -25, 25, s * 0.03), WHITE), (arc(c, c, s * 0.44, 155, 205, s * 0.03), WHITE)]


def sensitivity(s):
    c = s / 2
    return [(ring(c, c, s * 0.36, s * 0.04), WHITE), (ring(c, c, s * 0.2, s * 0.04), WHITE), (circle(c, c, s * 0.07), WHITE)]


SKIN = rgb("FFD1A4")
SKIN_EDGE = rgb("B9784A")


def hand(w, h):
    """A hand pointing up; the fingertip is 18 px left of and 75 px above the centre."""
    cx, cy = w / 2, h / 2
    tip_x = cx - 18

    def shapes(grow):
        return union(segment(tip_x, cy - 60, tip_x, cy + 10, 14 + grow),
                     box(cx + 8, cy + 40, 44 + grow, 42 + grow, 20 + grow),
                     segment(cx - 34, cy + 40, cx - 2, cy + 20, 12 + grow))

    knuckles = union(*[segment(cx - 2, cy + 6 + 16 * i, cx + 40, cy + 6 + 16 * i, 2.5) for i in range(3)])
    return [(box(cx + 12, cy + 92, 38, 16, 6), rgb("2F80ED")), (shapes(4), SKIN_EDGE), (shapes(0), SKIN),
            (intersect(knuckles, shapes(-3)), SKIN_EDGE)]


def gear(s):
    c = s / 2
    teeth = [polygon([(c + s * r * math.cos(math.radians(a + d)), c + s * r * math.sin(math.radians(a + d)))
                      for r, d in ((0.3, -14), (0.47, -9), (0.47, 9), (0.3, 14))]) for a in range(0, 360, 45)]
    return [(subtract(union(circle(c, c, s * 0.33), *teeth), circle(c, c, s * 0.13)), WHITE)]


def tap_marker(s):
    c = s / 2
    return [(circle(c, c, s * 0.46), WHITE_SOFT), (ring(c, c, s * 0.4, s * 0.05), WHITE)]



def arrows_left_right(w, h):
    c = h / 2
    head = h * 0.45
    return [(union(segment(head, c, w - head, c, h * 0.1),
                   polygon([(0, c), (head * 1.4, c - head), (head * 1.4, c + head)]),
                   polygon([(w, c), (w - head * 1.4, c - head), (w - head * 1.4, c + head)])), WHITE_SOFT)]


def loop_track(w, h):
    r = h / 2 - 10
    return [(union(ring(w / 2 - r, h / 2, r, 6), ring(w / 2 + r, h / 2, r, 6)), WHITE_SOFT)]


def frame_background(colour):
    def draw(w, h):
        return [(box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, 36), rgb("FFFFFF")),
                (intersect(box(w / 2, h / 2, w / 2 - 10, h / 2 - 10, 28), box(w / 2, 0, w, h * 0.24)), colour)]

    return draw


def ribbon(w, h):
    band = box(w / 2, h / 2, w * 0.4, h * 0.36, h * 0.08)
    left = polygon([(0, h * 0.28), (w * 0.14, h * 0.28), (w * 0.14, h * 0.9), (0, h * 0.9), (w * 0.06, h * 0.59)])
    right = polygon([(w, h * 0.28), (w * 0.86, h * 0.28), (w * 0.86, h * 0.9), (w, h * 0.9), (w * 0.94, h * 0.59)])
    shade = (0.78, 0.78, 0.78, 1.0)
    return [(left, shade), (right, shade), (band, WHITE)]


def rounded(radius):
    return lambda w, h: [(box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, radius), WHITE)]


def square(draw):
    return lambda w, h: draw(w)


PICTURES = [
    # name, width, height, draw(width, height)
    ("Button", 256, 96, rounded(40)),
    ("Panel", 256, 256, rounded(48)),
    ("Ribbon", 512, 128, ribbon),
    ("ProgressBar", 640, 64, rounded(30)),
    ("Circle", 128, 128, square(lambda s: [(circle(s / 2, s / 2, s / 2 - 2), WHITE)])),
    ("Glow", 256, 256, square(glow)),
    ("Light", 256, 256, square(light_rays)),
    ("Star", 128, 128, square(star)),
    ("Lock", 128, 128, square(lock)),
    ("Video", 128, 128, square(video)),
    ("PowerUp_Time", 128, 128, square(clock)),
    ("PowerUp_Jump", 128, 128, square(jump)),
    ("Emoji_Happy_0", 256, 256, square(emoji_happy_smile)),
    ("Emoji_Happy_1", 256, 256, square(emoji_happy_grin)),
    ("Emoji_Happy_2", 256, 256, square(emoji_happy_wink)),
    ("Emoji_Sad_0", 256, 256, square(emoji_sad_frown)),
    ("Emoji_Sad_1", 256, 256, square(emoji_sad_cry)),
    ("Emoji_Sad_2", 256, 256, square(emoji_sad_shocked)),
    ("Toggle_On", 192, 96, toggle(True)),
    ("Toggle_Off", 192, 96, toggle(False)),
    ("Icon_Sound", 96, 96, square(speaker)),
    ("Icon_Music", 96, 96, square(note)),
    ("Icon_Vibration", 96, 96, square(vibration)),
    ("Icon_Sensitivity", 96, 96, square(sensitivity)),
    ("Icon_Settings", 96, 96, square(gear)),
    ("Hand", 160, 220, hand),
    ("TapMarker", 128, 128, square(tap_marker)),
    ("Arrows_LeftRight", 600, 80, arrows_left_right),
    ("Loop", 480, 220, loop_track),
    ("PowerUpFrame_0", 260, 360, frame_background(rgb("2F80ED"))),
    ("PowerUpFrame_1", 260, 360, frame_background(rgb("27AE60"))),
    ("PowerUpFrame_2", 260, 360, frame_background(rgb("E67E22"))),
]


def write_all(pictures, folder):
    """Writes the pictures into Assets/Resources/<folder>, or the folder the command line names."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "Assets", "Resources", folder)
    os.makedirs(out, exist_ok=True)
    for name, width, height, draw in pictures:
        write_png(os.path.join(out, name + ".png"), width, height, paint(width, height, draw(width, height)))
        print(name)


def main():
    write_all(PICTURES, "Screens")


if __name__ == "__main__":
    main()
