#!/usr/bin/env python3
"""Writes the stage layouts of content/stages/ from short recipes.

An authoring aid: the committed .stage files are the content, and they may be
touched up by hand afterwards (run this again only to start a stage afresh).

    tools/stagegen.py                 # every stage
    tools/stagegen.py r_n1 r_nb7      # just these

Every piece of a recipe is a segment that the hero can pass by construction:
gaps of at most three cells on the level, one cell less for each cell that the
far side stands higher, steps of at most three cells, pools whose shores lie
flush with the surface (a swimmer cannot climb out over a higher bank), ladders
that reach one cell above the ledge they serve. The stage test checks every
stage with the same rules (tests/stage_reach.h).
"""
import os
import random
import sys

ROWS = 23          # 22.5 rows of 32 px make the 720 px stage; the last is half below
HEIGHT = 720
BASE = 18          # the row of the usual ground surface
TOP_LEVEL = 8      # no surface higher than this: jumps need the room above
LOW_LEVEL = 20

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "content", "stages")


class Stage:
    def __init__(self, name, title, seed):
        self.name = name
        self.title = title
        self.seed = seed
        self.rng = random.Random(seed)
        self.cols = []        # each column: a list of ROWS characters
        self.legend = []      # (symbol, kinds) of the stage's own
        self.level = BASE     # surface row where the next segment starts

    # ---- building blocks -------------------------------------------------
    def column(self, surface=None, fill="#"):
        """Appends a column whose ground starts at row `surface` (None: a pit)."""
        col = ["."] * ROWS
        if surface is not None:
            for r in range(surface, ROWS):
                col[r] = fill
        self.cols.append(col)
        return len(self.cols) - 1

    def put(self, c, r, ch):
        self.cols[c][r] = ch

    def at(self, c, r):
        return self.cols[c][r]

    @property
    def x(self):
        return len(self.cols)

    # ---- segments ----------------------------------------------------------
    def flat(self, n, surface=None):
        surface = self.level if surface is None else surface
        for _ in range(n):
            self.column(surface)
        self.level = surface

    def hero_start(self, before=3, after=4):
        self.flat(before)
        self.put(self.x - 1, self.level - 1, "@")
        self.flat(after)

    def step(self, rise, width=3):
        """A step up (rise > 0) or down; a rise of at most 3 cells."""
        self.level = max(TOP_LEVEL, min(LOW_LEVEL, self.level - rise))
        self.flat(width)

    def stairs(self, rises, width=2):
        for rise in rises:
            self.step(rise, width)

    def gap(self, width, rise=0, land=3):
        """A pit down past the bottom; the far side `rise` cells higher."""
        assert width + max(rise, 0) <= 3, "too far to jump"
        for _ in range(width):
            self.column(None)
        self.level = max(TOP_LEVEL, min(LOW_LEVEL, self.level - rise))
        self.flat(land)

    def spikes(self, n, kind="^", lead=2, tail=3):
        """`n` spikes on the ground, jumped over (at most three)."""
        assert n <= 3
        self.flat(lead)
        for _ in range(n):
            c = self.column(self.level)
            self.put(c, self.level - 1, kind)
        self.flat(tail)

    def spike_pit(self, width, depth=2, tail=3):
        """A shallow pit lined with spikes: jumped over like a gap."""
        assert width <= 3
        for _ in range(width):
            c = self.column(min(ROWS - 1, self.level + depth))
            self.put(c, min(ROWS - 2, self.level + depth - 1), "^")
        self.flat(tail)

    def lava_pit(self, width, tail=3):
        assert width <= 3
        for _ in range(width):
            c = self.column(self.level + 2)
            self.put(c, self.level, "L")
            self.put(c, self.level + 1, "L")
        self.flat(tail)

    def pool(self, width, depth, treasure=None, spikes=0, tail=3):
        """Water set into the ground, shores flush with the surface. A heart
        (or fruit) may lie at the bottom; spikes on the floor are for swimmers
        who dive without looking."""
        depth = min(depth, ROWS - 1 - self.level)
        floor = self.level + depth
        first = self.x
        for _ in range(width):
            c = self.column(floor)
            for r in range(self.level, floor):
                self.put(c, r, "~")
        if treasure:
            self.put(first + width // 2, floor - 1, treasure)
        for i in range(spikes):
            c = first + 1 + (i * 2) % max(1, width - 2)
            if self.at(c, floor - 1) == "~":
                self.put(c, floor - 1, "v")
        self.flat(tail)

    def ladder_wall(self, height, lead=2, top=4):
        """A wall too high to jump, climbed by a ladder that stands before it
        and reaches one cell above its top."""
        self.flat(lead)
        new = max(TOP_LEVEL, self.level - height)
        c = self.column(self.level)
        for r in range(new - 1, self.level):
            self.put(c, r, "H")
        self.level = new
        self.flat(top)

    def ladder_shaft(self, depth, width=3):
        """Down a shaft by a ladder into a lower passage (no fall needed, but
        the ladder is the way back if the hero wants a heart above)."""
        new = min(LOW_LEVEL, self.level + depth)
        c = self.column(new)
        for r in range(self.level - 1, new):
            self.put(c, r, "H")
        self.level = new
        self.flat(width)

    def cliff_down(self, depth, width=3):
        self.level = min(LOW_LEVEL, self.level + depth)
        self.flat(width)

    def islands(self, count, gap=2, width=2, rise_choices=(0,), kind="B"):
        """Floating islands over a pit: each at least `width` cells of brick at a
        height the jump rule allows from the one before, and wide enough that a
        jump at full speed from the last edge comes down on it."""
        for _ in range(count):
            rise = self.rng.choice(rise_choices)
            g = min(gap, 3 - max(rise, 0))
            for _ in range(g):
                self.column(None)
            self.level = max(TOP_LEVEL, min(LOW_LEVEL - 1, self.level - rise))
            for _ in range(max(width, 5 - g)):
                c = self.column(None)
                self.put(c, self.level, kind)
        # solid ground again
        g = min(gap, 3)
        for _ in range(g):
            self.column(None)
        self.level = min(LOW_LEVEL, self.level + 1)
        self.flat(3)

    def platform_bridge(self, kind="="):
        """A pit crossed on a platform in its middle: three cells of air on
        each side, a jump of four cells each way (once platforms shuttle, the
        platform sweeps to within reach of both edges)."""
        for _ in range(3):
            self.column(None)
        c = self.column(None)
        self.put(c, self.level, kind)
        for _ in range(3):
            self.column(None)
        self.flat(3)

    def stone_step(self, height=4):
        """A wall one cell too high to jump, with a stone before it to stand on."""
        self.flat(2)
        c = self.column(self.level)
        self.put(c, self.level - 1, "o")
        self.level = max(TOP_LEVEL, self.level - height)
        self.flat(3)

    def hearts_above(self, n=1, height=3):
        """Hearts floating over the last flat stretch (reached by jumping)."""
        for i in range(n):
            c = self.x - 2 - i * 2
            r = self.level - min(height, 3)
            if self.at(c, r) == "." and self.at(c, self.level) != ".":
                self.put(c, r, "+")

    def heart_here(self, up=1, ch="+"):
        c = self.x - 2
        self.put(c, self.level - up, ch)

    def checkpoint(self):
        self.flat(1)
        c = self.column(self.level)
        self.put(c, self.level - 1, "S")
        self.flat(2)

    def bug_switch(self, barrier=True):
        """The bug switch on the way, and behind it a wall of bug blocks from
        the ground to the top: in the endless bug series it stands until the
        switch is pressed, elsewhere the stage removes it at once."""
        self.flat(2)
        c = self.column(self.level)
        self.put(c, self.level - 1, "b")
        self.flat(3)
        if barrier:
            c = self.column(self.level)
            for r in range(0, self.level):
                self.put(c, r, "X")
        self.flat(3)

    def goal(self, tail=6):
        self.flat(3)
        c = self.column(self.level)
        self.put(c, self.level - 1, "F")
        self.flat(tail)

    # ---- output ------------------------------------------------------------
    def text(self):
        width = 32 * len(self.cols)
        lines = [
            f"# {self.name}: {self.title}",
            f"# Made by tools/stagegen.py (seed {self.seed}); touch up by hand as needed.",
            f"size {width} {HEIGHT}",
        ]
        for symbol, kinds in self.legend:
            lines.append(f"legend {symbol} {kinds}")
        lines.append("grid")
        for r in range(ROWS):
            lines.append("".join(col[r] for col in self.cols).rstrip("."))
        while lines[-1] == "":
            lines.pop()
        lines.append("end")
        return "\n".join(lines) + "\n"


# ---- r_n1: the first stage, by hand ------------------------------------------
def first_stage():
    s = Stage("r_n1", "first steps: run, jump, swim, climb", 1)
    s.hero_start(before=4, after=6)
    # Jumping: a little step, a bigger one, down again.
    s.step(1, 4)
    s.step(1, 4)
    s.heart_here(up=3)
    s.step(-2, 5)
    # A first pit that forgives: shallow, with a way out.
    for _ in range(2):
        s.column(s.level + 2)
    s.flat(4)
    # A real gap, two cells.
    s.gap(2, land=5)
    # Spikes: two to hop over.
    s.spikes(2, lead=1, tail=5)
    # The pool: swim across; a heart lies at the bottom for the bold.
    s.pool(9, 4, treasure="&", tail=3)
    s.checkpoint()
    s.flat(3)
    # The climb: a wall of six cells, a ladder up it.
    s.ladder_wall(6, lead=1, top=3)
    s.spikes(1, lead=1, tail=5)
    s.gap(2, land=5)
    s.spikes(3, lead=1, tail=4)
    s.hearts_above(1)
    # Back down to the ground, over floating bricks.
    s.cliff_down(3, width=3)
    s.islands(3, gap=2, width=3, rise_choices=(0, 1, -1))
    s.flat(2)
    # A last pit of spikes, a short pool, then the stairs to the flag.
    s.spike_pit(2)
    s.pool(4, 2, tail=3)
    s.stairs([1, 1, 1], width=2)
    s.goal()
    return s


# ---- recipes for the rest ------------------------------------------------------
def segment_menu(d):
    """Segments by difficulty d (0 easy .. 1 hard), as weighted choices."""
    gap = 2 if d < 0.4 else 3
    spikes = 1 if d < 0.2 else (2 if d < 0.6 else 3)
    return [
        (3, lambda s: (lambda w: s.gap(w, land=max(s.rng.randint(2, 4), 5 - w)))(
            s.rng.randint(1, gap))),
        (2, lambda s: s.gap(1, rise=s.rng.choice([1, 2]) if d > 0.3 else 1, land=3)),
        (3, lambda s: (lambda n: s.spikes(n, lead=2, tail=max(3, 5 - n)))(
            s.rng.randint(1, spikes))),
        (2, lambda s: s.stairs([s.rng.choice([1, 2, -1, -2]) for _ in range(3)], width=2)),
        (2, lambda s: s.pool(s.rng.randint(5, 10), s.rng.randint(2, 4),
                              treasure=s.rng.choice([None, "&", "$"]),
                              spikes=(1 if d > 0.5 else 0))),
        (1, lambda s: s.spike_pit(s.rng.randint(1, min(3, gap + 1)))),
        (1 + 2 * d, lambda s: s.islands(s.rng.randint(2, 3 + int(2 * d)), gap=gap,
                                         width=s.rng.choice([1, 2, 3]) if d > 0.5 else 2,
                                         rise_choices=(0, 1, -1))),
        (1, lambda s: s.ladder_wall(s.rng.randint(4, 6), lead=2, top=3)),
        (1, lambda s: s.cliff_down(s.rng.randint(2, 4))),
        (1 if d > 0.2 else 0, lambda s: s.lava_pit(s.rng.randint(1, gap))),
        (1 if d > 0.3 else 0, lambda s: s.platform_bridge(s.rng.choice(["=", "I"]))),
        (1 if d > 0.1 else 0, lambda s: s.stone_step(4)),
    ]


def pick(s, menu):
    total = sum(w for w, _ in menu)
    x = s.rng.uniform(0, total)
    for w, f in menu:
        if x < w:
            return f
        x -= w
    return menu[-1][1]


def generated(name, title, seed, d, length, bug=False):
    s = Stage(name, title, seed)
    s.level = s.rng.choice([16, 17, 18, 18, 19])
    s.hero_start(before=3, after=4)
    if bug:
        s.bug_switch()
    menu = segment_menu(d)
    halfway = None
    while s.x < length:
        if s.level < TOP_LEVEL + 3:
            s.cliff_down(3)
        elif s.level > LOW_LEVEL - 1:
            s.step(2, 3)
        pick(s, menu)(s)
        if halfway is None and s.x > length // 2:
            s.checkpoint()
            halfway = s.x
        if s.rng.random() < 0.25:
            s.hearts_above(1)
        s.flat(1)
    s.goal()
    return s


def all_stages():
    # The first bug series' four trap stages are laid out by hand (docs/traps.md):
    # the tool never writes over them.
    stages = {"r_n1": first_stage}
    for i in range(2, 11):
        stages[f"r_n{i}"] = (lambda i=i: generated(
            f"r_n{i}", f"normal stage {i}", 200 + i, (i - 1) / 9, 90 + 9 * i))
    for i in range(1, 31):
        stages[f"r_nb{i}"] = (lambda i=i: generated(
            f"r_nb{i}", f"series stage {i}", 300 + i, min(1.0, (i - 1) / 24),
            80 + 3 * i, bug=True))
    return stages


def main(argv):
    stages = all_stages()
    names = argv or list(stages)
    for name in names:
        s = stages[name]()
        path = os.path.join(OUT, name + ".stage")
        with open(path, "w") as f:
            f.write(s.text())
        print(f"{path}: {len(s.cols)} x {ROWS}")


if __name__ == "__main__":
    main(sys.argv[1:])
