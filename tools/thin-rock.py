#!/usr/bin/env python3
"""Finds the rock of a stage that only costs: the bug engine visits every active
block every tick, and a block that no camera can show and no hero can reach is
work without play.

  tools/thin-rock.py STAGE...            prints what would go
  tools/thin-rock.py --write STAGE...    writes the stages without it
  tools/thin-rock.py --check STAGE...    fails if anything would go (make test)

STAGE is a path to a .stage file. Two things go:
  - the rows of solid rock at the bottom of a stage taller than the screen,
    beyond the first four under the deepest floor (the camera stays inside the
    stage, so a shorter stage shows the same ground reaching its bottom edge);
  - rock (`#`, `B`) that no view could show from any place the hero could be:
    the camera centres on the hero and stays inside the stage, and every cell
    that is not plain rock counts as a place the hero could be, crumbling ground
    and bug blocks too. A view here is a whole screen of stage pixels, 1280 x 720,
    far more than the 480 x 270 the camera shows, with two cells to spare round
    it: what the tool keeps is safe, and a layout may be thinned further by hand
    against the camera's own view.

It decides nothing about play: re-prove the stage (its clears, its bug clears,
its golden run) after writing it.
"""
import sys

CELL = 32
SCREEN_W, SCREEN_H = 1280, 720
ROCK = set("#B")
FLOOR_ROCK = set("#BK")  # what a bottom row of rock may be made of
KEEP_BOTTOM_ROWS = 4
MARGIN_CELLS = 2


def read(path):
    lines = open(path, encoding="utf-8").read().split("\n")
    start = lines.index("grid")
    end = lines.index("end", start)
    return lines, start, end


def size_of(lines):
    for i, line in enumerate(lines):
        if line.startswith("size "):
            w, h = line.split()[1:3]
            return i, int(w), int(h)
    raise SystemExit("no size line")


def trimmed_rows(grid, height):
    """How many bottom rows go, and the new height."""
    cols = max(len(r) for r in grid)
    full = 0
    for row in reversed(grid):
        if len(row) >= cols and all(c in FLOOR_ROCK for c in row):
            full += 1
        else:
            break
    spare = max(0, full - KEEP_BOTTOM_ROWS)
    spare = min(spare, (height - SCREEN_H) // CELL)  # never shorter than the screen
    return spare, height - spare * CELL


def unseen_rock(grid, width, height):
    rows, cols = len(grid), max(len(r) for r in grid)
    cell = lambda r, c: grid[r][c] if c < len(grid[r]) else "."
    views = set()
    for r in range(rows):
        for c in range(cols):
            if cell(r, c) in ROCK:
                continue
            hx, hy = c * CELL + CELL // 2, r * CELL + CELL // 2
            left = min(max(hx - SCREEN_W // 2, 0), max(width - SCREEN_W, 0))
            top = min(max(hy - SCREEN_H // 2, 0), max(height - SCREEN_H, 0))
            views.add((left // CELL, top // CELL))
    seen = [[False] * cols for _ in range(rows)]
    span_c, span_r = SCREEN_W // CELL + 1, (SCREEN_H + CELL - 1) // CELL + 1
    for lc, tr in views:
        for r in range(max(tr - MARGIN_CELLS, 0), min(tr + span_r + MARGIN_CELLS, rows)):
            row = seen[r]
            for c in range(max(lc - MARGIN_CELLS, 0), min(lc + span_c + MARGIN_CELLS, cols)):
                row[c] = True
    return [(r, c) for r in range(rows) for c in range(cols)
            if cell(r, c) in ROCK and not seen[r][c]]


def thin(path, write):
    """What would go from the stage at `path`, written out if `write`; whether
    anything would."""
    lines, start, end = read(path)
    size_line, width, height = size_of(lines)
    grid = lines[start + 1:end]
    spare, new_height = trimmed_rows(grid, height)
    grid = grid[:len(grid) - spare]
    gone = unseen_rock(grid, width, new_height)
    if spare or gone:
        print(f"{path}: {spare} bottom rows of rock go (height {height} -> {new_height}); "
              f"{len(gone)} blocks no camera shows go")
    if write and (spare or gone):
        rows = [list(r) for r in grid]
        for r, c in gone:
            rows[r][c] = "."
        lines[size_line] = f"size {width} {new_height}"
        out = lines[:start + 1] + ["".join(r) for r in rows] + lines[end:]
        open(path, "w", encoding="utf-8").write("\n".join(out))
    return bool(spare or gone)


def main(argv):
    write = "--write" in argv
    check = "--check" in argv
    paths = [a for a in argv if a not in ("--write", "--check")]
    if not paths:
        raise SystemExit(__doc__)
    costly = [p for p in paths if thin(p, write)]
    if check and costly:
        print(f"{len(costly)} stage(s) carry rock that only costs: "
              "tools/thin-rock.py --write them, then re-prove them")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
