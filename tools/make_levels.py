#!/usr/bin/env python3
"""Writes the level scenes Assets/Scenes/Level_1.json ... Level_10.json from
the board pictures below, and helps design them.

    tools/make_levels.py                  writes every level scene
    tools/make_levels.py --show N         prints level N, its shortest solution
                                          and how often random swipes clear it
    tools/make_levels.py --play N Up ...  plays swipes on level N, board by board
    tools/make_levels.py --check          plays the recorded solutions
                                          (tests/game/Levels/Solutions.json)

The pictures use the characters of tools/level_model.py. Each board lies with
its bottom-left cell at the world origin, a cell every 0.5 units; the camera
of a level looks at it from the game scene's angle (60 degrees down, a
vertical field of view of 40 degrees) from where the whole board fits
between the HUD at the top and the buttons at the bottom of the portrait
screen. The game's own code plays the recorded solutions in the tests; the
model here is the designer's quick look. Python 3, standard library only.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_model  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "Assets", "Scenes")
SOLUTIONS = os.path.join(ROOT, "tests", "game", "Levels", "Solutions.json")

CELL = 0.5
# What the level scene's objects are named; the game scene's LevelManager reads them.
MAP, GROUND, ITEMS, HOLES = "LevelMap", "Ground", "Items", "Holes"

# The game scene's camera: its angle and lens, and the screen it fills.
PITCH = 60.0
FIELD_OF_VIEW = 40.0
SCREEN = (1080, 1920)
# Where a board may show, in pixels from the bottom-left: clear of the HUD
# and the timer at the top and of the buttons at the bottom.
FRAME = (90, 430, 990, 1450)
# How tall a stickman stands, so that the top row's heads fit too.
FIGURE_HEIGHT = 0.55

LEVELS = [
    {
        "idea": "One swipe: the stickman walks up into the pipe of its colour.",
        "time": 30, "hint": "Up",
        "picture": [
            ".G.",
            "...",
            "...",
            ".g.",
        ],
    },
    {
        "idea": "Everyone moves at once: the orange pipe stops the green stickman in line with its own pipe.",
        "time": 30, "hint": "Right",
        "picture": [
            "..G.",
            "....",
            "g..O",
            "....",
            ".o..",
        ],
    },
    {
        "idea": "A wall to stop at: only from below does the stickman reach the pipe between two walls.",
        "time": 40, "hint": "Right",
        "picture": [
            ".#G#.",
            ".....",
            ".....",
            ".....",
            "g..#.",
        ],
    },
    {
        "idea": "Stickmen stop against each other: the blue one goes home first, and a green one rides up behind the other.",
        "time": 45, "hint": "Left",
        "picture": [
            "B...G",
            ".....",
            "..#..",
            "....b",
            "..gg.",
            ".....",
        ],
    },
    {
        "idea": "Gaps in the ground stop a slide as the edge does; two colours, a pipe of each at both ends.",
        "time": 60, "hint": "Right",
        "picture": [
            " gG.. ",
            "......",
            ".~.o~.",
            "......",
            "..~...",
            "......",
            " oOg. ",
        ],
    },
    {
        "idea": "A hole hands out a stickman for each one that reaches a pipe, onto the cell its arrow points to.",
        "time": 60, "hint": "Down",
        "picture": [
            "  1  ",
            ".....",
            ".....",
            ".....",
            "g...g",
            ".....",
            "..G..",
        ],
        "holes": {"1": ("Down", "gg")},
    },
    {
        "idea": "A colour wheel: the green stickman turns blue crossing it, and the blue pipe takes both.",
        "time": 75, "hint": "Right",
        "picture": [
            ".#G#.",
            ".....",
            ".....",
            "g.@..",
            ".....",
            "..b..",
            "B....",
        ],
    },
    {
        "idea": "Two holes above and below, released in any order, and walls that hold the stickmen in line.",
        "time": 90, "hint": "Up",
        "picture": [
            "  1  ",
            "b....",
            ".....",
            "#...b",
            "....G",
            "##...",
            "....g",
            "..B..",
            " 2   ",
        ],
        "holes": {"1": ("Down", "b"), "2": ("Up", "bb")},
    },
    {
        "idea": "Three colours and a wheel that may give either other one: the board leaves a way home for both.",
        "time": 90, "hint": "Left",
        "picture": [
            "O...g~",
            "..#...",
            "~...@.",
            ".....G",
            ".....#",
            "o..b.~",
            "....B.",
        ],
    },
    {
        "idea": "Everything at once: two holes, a wheel, gaps and a wall, and a green pipe that only the wheel's stickmen use.",
        "time": 120, "hint": "Left",
        "picture": [
            ".~....",
            "..#.ry",
            ".....G",
            "Y.....",
            "..~...",
            "@...~.",
            "R.....",
            "  2 1 ",
        ],
        "holes": {"1": ("Up", "ry"), "2": ("Up", "r")},
    },
]


# ---- the scene


def cell_name(x, y):
    return "%d,%d" % (x, y)


def position(x, y):
    return [x * CELL, 0, y * CELL]


def number(v):
    text = ("%.3f" % v).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def vector(v):
    return "[" + ", ".join(number(c) for c in v) + "]"


def colour_name(letter):
    return level_model.COLOUR_NAMES[level_model.COLOURS.index(letter)]


def piece(template, name, cell, more=""):
    text = '{"template": "%s", "name": "%s", "transform": {"position": %s}' % (
        template, name, vector(position(*cell)))
    return text + (", " + more if more else "") + "}"


def stickman(cell, letter):
    colour = colour_name(letter)
    return piece("Stickman", "Stickman " + cell_name(*cell), cell,
                 '"components": [{"type": "Stickman", "fields": {"StickmanColor": "%s"}}], '
                 '"children": [{"name": "Body", "components": [{"type": "MeshRenderer", '
                 '"fields": {"Material": "Materials/%s"}}]}]' % (colour, colour))


def pipe(cell, letter):
    colour = colour_name(letter)
    return piece("Pipe", "Pipe " + cell_name(*cell), cell,
                 '"components": [{"type": "MeshRenderer", "fields": {"Material": "Materials/%s"}}, '
                 '{"type": "WarpPipe", "fields": {"PipeColor": "%s"}}]' % (colour, colour))


# A hole's exit arrow by its exit side: its turn about the vertical axis.
ARROW_TURN = {"Up": 0, "Right": 90, "Down": 180, "Left": 270}
ARROW_REACH = 0.34


def hole(name, cell, direction, queue):
    colours = ", ".join('"%s"' % colour_name(c) for c in queue)
    dx, dy = level_model.DIRECTIONS[direction]
    arrow = '{"name": "ExitArrow", "transform": {"position": %s, "rotation": %s}}' % (
        vector([dx * ARROW_REACH, 0.02, dy * ARROW_REACH]), vector([90, ARROW_TURN[direction], 0]))
    return piece("Hole", name, cell,
                 '"components": [{"type": "Hole", "fields": {"JumpDirection": "%s", "Stickmen": [%s]}}], '
                 '"children": [%s]' % (direction, colours, arrow))


def board_of(level):
    holes = {k: (d, list(q)) for k, (d, q) in level.get("holes", {}).items()}
    return level_model.Board(level["picture"], holes)


def scene_text(number_, level):
    board = board_of(level)
    ground, items = [], []
    for row, line in enumerate(level["picture"]):
        y = board.height - 1 - row
        for x, c in enumerate(line):
            cell = (x, y)
            if cell in board.tiles:
                kind = board.tiles[cell]
                if kind == "@":
                    ground.append(piece("ColorWheelTile", "Wheel " + cell_name(x, y), cell))
                elif kind == "~":
                    ground.append(piece("GroundTile", "Gap " + cell_name(x, y), cell, '"active": false'))
                else:
                    ground.append(piece("GroundTile", "Ground " + cell_name(x, y), cell))
            if cell in board.walls:
                items.append(piece("Wall", "Wall " + cell_name(x, y), cell))
            elif cell in board.pipes:
                items.append(pipe(cell, board.pipes[cell]))
            elif cell in board.stickmen:
                items.append(stickman(cell, board.stickmen[cell]))
    holes = [hole(name, cell, direction, queue) for name, cell, direction, queue in board.holes]
    camera = camera_position(board)

    lines = ["// Level %d. %s" % (number_, level["idea"]),
             "// Written by tools/make_levels.py from the board below; change it there and rerun.",
             "// The map's layers and the holes' parent stand at the origin, unrotated and unscaled,",
             "// so that each piece's position is its cell times the cell size (0.5).",
             "//"]
    lines += ["//   " + row.rstrip() for row in level["picture"]]
    for name, cell, direction, queue in board.holes:
        lines.append("//   %s: exit %s, queue %s" % (name, direction, " ".join(colour_name(c) for c in queue)))
    lines.append('{"objects": [')
    lines.append('  {"name": "LevelData", "components": [{"type": "LevelData", "fields": {'
                 '"LevelTime": %s, "HintSwipeDirection": "%s", "CameraPosition": %s}}]},' % (
                     number(level["time"]), level["hint"], vector(camera)))
    lines.append('  {"name": "%s", "children": [' % MAP)
    lines.append('    {"name": "%s", "children": [' % GROUND)
    lines.append(",\n".join("      " + g for g in ground))
    lines.append("    ]},")
    lines.append('    {"name": "%s", "children": [' % ITEMS)
    lines.append(",\n".join("      " + i for i in items))
    lines.append("    ]}")
    lines.append("  ]},")
    lines.append('  {"name": "%s", "children": [' % HOLES)
    if holes:
        lines.append(",\n".join("    " + h for h in holes))
    lines.append("  ]}")
    lines.append("]}")
    return "\n".join(lines) + "\n"


# ---- the camera


def project(camera, point):
    """Screen pixels (bottom-left origin) of a world point, as the game's camera shows it."""
    pitch = math.radians(PITCH)
    d = [point[i] - camera[i] for i in range(3)]
    up = (0.0, math.cos(pitch), math.sin(pitch))
    forward = (0.0, -math.sin(pitch), math.cos(pitch))
    lx = d[0]
    ly = sum(d[i] * up[i] for i in range(3))
    lz = sum(d[i] * forward[i] for i in range(3))
    tan_half = math.tan(math.radians(FIELD_OF_VIEW) / 2)
    aspect = SCREEN[0] / SCREEN[1]
    return ((lx / lz / (tan_half * aspect) + 1) / 2 * SCREEN[0], (ly / lz / tan_half + 1) / 2 * SCREEN[1])


def corners(board):
    """The outer corners of the board and of the holes beside it, at the cells' edges, and the
    heads above them."""
    half = CELL / 2
    xs = [board.xmin, board.xmax] + [cell[0] for _, cell, _, _ in board.holes]
    ys = [board.ymin, board.ymax] + [cell[1] for _, cell, _, _ in board.holes]
    x0, x1 = min(xs) * CELL - half, max(xs) * CELL + half
    z0, z1 = min(ys) * CELL - half, max(ys) * CELL + half
    return [(x, y, z) for x in (x0, x1) for z in (z0, z1) for y in (0.0, FIGURE_HEIGHT)]


def camera_position(board):
    """Where the camera stands: looking at the board's middle, as near as the frame allows."""
    pitch = math.radians(PITCH)
    forward = (0.0, -math.sin(pitch), math.cos(pitch))
    points = corners(board)
    cx = (points[0][0] + points[-1][0]) / 2
    cz = (min(p[2] for p in points) + max(p[2] for p in points)) / 2
    centre_y = (FRAME[1] + FRAME[3]) / 2
    best = None
    distance = 4.0
    while distance < 40.0:
        # Slide the point looked at along the board until the board sits in the frame's middle.
        shift = 0.0
        for _ in range(40):
            target = (cx, 0.0, cz + shift)
            camera = tuple(target[i] - forward[i] * distance for i in range(3))
            ys = [project(camera, p)[1] for p in points]
            middle = (min(ys) + max(ys)) / 2
            shift += (middle - centre_y) / SCREEN[1] * distance * 0.5
        shown = [project(camera, p) for p in points]
        if all(FRAME[0] <= x <= FRAME[2] and FRAME[1] <= y <= FRAME[3] for x, y in shown):
            best = camera
            break
        distance += 0.05
    return tuple(round(c, 2) for c in best)


# ---- commands


def write_all():
    for n, level in enumerate(LEVELS, 1):
        path = os.path.join(SCENES, "Level_%d.json" % n)
        with open(path, "w") as f:
            f.write(scene_text(n, level))
        print("wrote", os.path.relpath(path, ROOT))


def show(n):
    level = LEVELS[n - 1]
    board = board_of(level)
    print("Level %d (%d x %d, %d s): %s" % (n, board.xmax - board.xmin + 1, board.ymax - board.ymin + 1,
                                           level["time"], level["idea"]))
    print(level_model.draw(board, board.start()))
    solution = level_model.solve(board)
    print("shortest solution:", solution)
    for direction in level_model.DIRECTIONS:
        if all(s.done() for s in level_model.play(board, [direction])):
            print("one swipe clears it:", direction)
    if solution and len(solution) <= 7:
        wins, total = level_model.random_success(board, len(solution))
        print("random lists of %d swipes that clear it: %d of %d" % (len(solution), wins, total))
    print("camera at", camera_position(board))


def play(n, swipes):
    board = board_of(LEVELS[n - 1])
    belief = {board.start()}
    print(level_model.draw(board, board.start()))
    for direction in swipes:
        belief = level_model.play_from(board, belief, direction)
        print("\n%s:" % direction)
        for s in sorted(belief, key=lambda s: s.key()):
            print(level_model.draw(board, s))
    print("\ncleared" if all(s.done() for s in belief) else "\nnot cleared")


def check():
    with open(SOLUTIONS) as f:
        # The file's notes are whole "//" lines.
        solutions = json.loads("".join(line for line in f if not line.lstrip().startswith("//")))
    failed = False
    for n, level in enumerate(LEVELS, 1):
        swipes = solutions.get("Level_%d" % n)
        cleared = swipes is not None and all(s.done() for s in level_model.play(board_of(level), swipes))
        print("Level_%d: %s %s" % (n, "cleared by" if cleared else "NOT cleared by", swipes))
        failed |= not cleared
    return 1 if failed else 0


def main(argv):
    if not argv:
        write_all()
        return 0
    if argv[0] == "--show":
        show(int(argv[1]))
        return 0
    if argv[0] == "--play":
        play(int(argv[1]), argv[2:])
        return 0
    if argv[0] == "--check":
        return check()
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
