"""The puzzle's rules in a few lines, for designing levels: a board read from a
picture, a swipe played on it, and a search for the shortest list of swipes
that clears it whatever the random draws give.

The game's own code is the judge: tests/game/Levels plays every recorded
solution through it. This model is only the designer's quick look.

A picture has one character a cell, the top row first (the highest y):

    .  ground              ~  a ground tile switched off (a gap)
    (space) or -  no tile  @  a colour wheel
    #  a wall              g o b y t p r  a stickman (Green, Orange, Blue,
    1 ... 9  a hole                       Yellow, Turquise, Purple, Red)
                           G O B Y T P R  a pipe of that colour
"""

import itertools

COLOURS = "gobytpr"
COLOUR_NAMES = ["Green", "Orange", "Blue", "Yellow", "Turquise", "Purple", "Red"]
DIRECTIONS = {"Up": (0, 1), "Down": (0, -1), "Left": (-1, 0), "Right": (1, 0)}


class Board:
    """What does not move: the cells with their ground, the holes' places."""

    def __init__(self, picture, holes):
        self.picture = picture
        self.height = len(picture)
        self.width = max(len(row) for row in picture)
        self.ground = {}  # cell -> '.' or '@' (active ground only)
        self.tiles = {}  # cell -> '.', '@' or '~' (every tile, for the scene)
        self.walls = set()
        self.pipes = {}  # cell -> colour letter
        self.stickmen = {}  # cell -> colour letter
        self.holes = []  # (name, cell, exit direction, queue)
        hole_cells = {}
        for row, line in enumerate(picture):
            y = self.height - 1 - row
            for x, c in enumerate(line):
                cell = (x, y)
                if c in ".#@" or c.lower() in COLOURS:
                    self.tiles[cell] = "@" if c == "@" else "."
                    self.ground[cell] = self.tiles[cell]
                elif c == "~":
                    self.tiles[cell] = "~"
                if c == "#":
                    self.walls.add(cell)
                elif c in COLOURS:
                    self.stickmen[cell] = c
                elif c.lower() in COLOURS:
                    self.pipes[cell] = c.lower()
                elif c.isdigit():
                    hole_cells[c] = cell
        for key, (direction, queue) in sorted(holes.items()):
            self.holes.append(("Hole " + key, hole_cells[key], direction, queue))
        cells = list(self.tiles) + list(self.walls) + list(self.pipes) + list(self.stickmen)
        self.xmin = min(x for x, _ in cells)
        self.xmax = max(x for x, _ in cells)
        self.ymin = min(y for _, y in cells)
        self.ymax = max(y for _, y in cells)
        self.pipe_colours = []
        for _, colour in sorted(self.pipes.items(), key=lambda kv: (-kv[0][1], kv[0][0])):
            if colour not in self.pipe_colours:
                self.pipe_colours.append(colour)

    def in_grid(self, cell):
        return self.xmin <= cell[0] <= self.xmax and self.ymin <= cell[1] <= self.ymax

    def start(self):
        queues = tuple(tuple(q) for _, _, _, q in self.holes)
        total = len(self.stickmen) + sum(len(q) for q in queues)
        return State(tuple(sorted(self.stickmen.items())), queues, 0, total)

    def exit_of(self, index):
        _, cell, direction, _ = self.holes[index]
        dx, dy = DIRECTIONS.get(direction, (0, -1))
        return (cell[0] + dx, cell[1] + dy)


class State:
    """What moves: the stickmen, the holes' queues, the release credits."""

    def __init__(self, stickmen, queues, credits, total):
        self.stickmen = stickmen
        self.queues = queues
        self.credits = credits
        self.total = total

    def key(self):
        return (self.stickmen, self.queues, self.credits, self.total)

    def __eq__(self, other):
        return self.key() == other.key()

    def __hash__(self):
        return hash(self.key())

    def done(self):
        return self.total == 0


def visit_order(board, direction):
    xs = range(board.xmin, board.xmax + 1)
    ys = range(board.ymin, board.ymax + 1)
    if direction == "Up":
        ys = reversed(ys)
    if direction == "Right":
        xs = reversed(xs)
    xs = list(xs)
    return [(x, y) for y in ys for x in xs]


def swipe(board, state, direction):
    """Every outcome of a swipe: a list of states (several where a draw decides).
    None when nothing moves."""
    dx, dy = DIRECTIONS[direction]
    outcomes = [({cell: c for cell, c in state.stickmen}, state.credits, state.total)]
    moved_any = False
    for cell in visit_order(board, direction):
        next_outcomes = []
        for men, credits, total in outcomes:
            if cell not in men:
                next_outcomes.append((men, credits, total))
                continue
            colour = men[cell]
            at = cell
            wheels = 0
            entered = False
            while True:
                step = (at[0] + dx, at[1] + dy)
                if not board.in_grid(step) or step not in board.ground:
                    break
                if step in men or step in board.walls:
                    break
                if step in board.pipes:
                    entered = board.pipes[step] == colour
                    break
                at = step
                if board.ground[step] == "@":
                    wheels += 1
            if at == cell and not entered:
                next_outcomes.append((men, credits, total))
                continue
            moved_any = True
            if entered:
                men = dict(men)
                del men[cell]
                next_outcomes.append((men, credits + 1, total - 1))
                continue
            # Every wheel hands out a pipe colour other than the one the stickman had
            # at the swipe; the last wheel's shows.
            candidates = [c for c in board.pipe_colours if c != colour] if wheels else [colour]
            if not candidates:
                candidates = [colour]
            for new in candidates:
                m = dict(men)
                del m[cell]
                m[at] = new
                next_outcomes.append((m, credits, total))
        outcomes = next_outcomes
    if not moved_any:
        return None
    states = set()
    for men, credits, total in outcomes:
        for s in release(board, men, list(state.queues), credits, total):
            states.add(s)
    return list(states)


def release(board, men, queues, credits, total):
    """The level check after the last move: one release pass in every hole order."""
    results = []
    live = [i for i, q in enumerate(queues)]
    if not board.holes or credits <= 0:
        return [State(tuple(sorted(men.items())), tuple(tuple(q) for q in queues), credits, total)]
    for order in set(itertools.permutations(live)):
        m = dict(men)
        qs = [list(q) for q in queues]
        c = credits
        for i in order:
            if not qs[i]:
                continue
            exit_cell = board.exit_of(i)
            if exit_cell in m or exit_cell in board.walls or exit_cell in board.pipes or not board.in_grid(exit_cell):
                continue
            m[exit_cell] = qs[i].pop(0)
            c -= 1
            if c == 0:
                break
        results.append(State(tuple(sorted(m.items())), tuple(tuple(q) for q in qs), c, total))
    return results


def play_from(board, belief, direction):
    """Every state one swipe may lead to from any of `belief`."""
    after = set()
    for s in belief:
        out = None if s.done() else swipe(board, s, direction)
        if out is None:
            after.add(s)
        else:
            after.update(out)
    return after


def play(board, swipes):
    """The belief after a list of swipes: every state the draws may give."""
    belief = {board.start()}
    for direction in swipes:
        belief = play_from(board, belief, direction)
    return belief


def solve(board, limit=14, max_beliefs=400000):
    """The shortest list of swipes that clears the board for every draw, or None."""
    start = frozenset([board.start()])
    seen = {start}
    frontier = [(start, [])]
    for _ in range(limit):
        nxt = []
        for belief, path in frontier:
            for direction in DIRECTIONS:
                after = set()
                useful = False
                for s in belief:
                    if s.done():
                        after.add(s)
                        continue
                    out = swipe(board, s, direction)
                    if out is None:
                        after.add(s)
                    else:
                        useful = True
                        after.update(out)
                if not useful:
                    continue
                after = frozenset(after)
                if all(s.done() for s in after):
                    return path + [direction]
                if after in seen:
                    continue
                seen.add(after)
                nxt.append((after, path + [direction]))
        frontier = nxt
        if len(seen) > max_beliefs or not frontier:
            break
    return None


def random_success(board, length):
    """How many of the 4^length swipe lists clear the board for every draw."""
    wins = 0
    for swipes in itertools.product(DIRECTIONS, repeat=length):
        if all(s.done() for s in play(board, swipes)):
            wins += 1
    return wins, 4 ** length


def draw(board, state):
    men = dict(state.stickmen)
    rows = []
    hole_at = {cell: name[-1] for name, cell, _, _ in board.holes}
    for y in range(board.ymax, board.ymin - 1, -1):
        row = ""
        for x in range(board.xmin, board.xmax + 1):
            cell = (x, y)
            if cell in men:
                row += men[cell]
            elif cell in board.pipes:
                row += board.pipes[cell].upper()
            elif cell in board.walls:
                row += "#"
            elif cell in hole_at:
                row += hole_at[cell]
            elif cell in board.tiles:
                row += board.tiles[cell]
            else:
                row += " "
        rows.append(row)
    queues = ", ".join(
        "%s %s" % (board.holes[i][0], "".join(q) or "-") for i, q in enumerate(state.queues))
    return "\n".join(rows) + ("\n" + queues if queues else "") + "\ncredits %d, left %d" % (
        state.credits, state.total)
