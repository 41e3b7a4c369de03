#!/usr/bin/env python3
"""Reads the game's board and score display off a screenshot of its window (standard library only).

  shot_board.py cells SHOT              prints the board: 18 rows of 16 cells, '.' empty, 'a' 'b' 'c' the
                                        kinds, '?' a cell that looks like neither
  shot_board.py plan SHOT PREDICTED     the board must be full; prints "X Y SIZE" of the largest group's
                                        first cell (window pixels) and writes the board that clicking it
                                        should leave into PREDICTED
  shot_board.py best SHOT               prints "X Y SIZE" of the largest group's first cell on any board,
                                        cells that look like no kind left out
  shot_board.py move SHOT PREDICTED     as plan, on any board whose cells all read clearly (empty ones too)
  shot_board.py check SHOT PREDICTED    the board on SHOT must be the one in PREDICTED
  shot_board.py changed A B X0 Y0 X1 Y1 prints how many pixels of the box differ between two shots
  shot_board.py lit PLAIN HOVER X Y     the group under the window point X, Y on PLAIN must be lit on
                                        HOVER (brighter, same kinds; cells under the worth beside the
                                        pointer left out) and hardly any other cell; prints the group's
                                        size
"""
import subprocess
import sys

COLUMNS, ROWS = 16, 18
LEFT, TOP, CELL = 25, 15, 25
# The three kinds' colours; their art is shaded, so the centre pixel is only near them.
KINDS = {"a": (0x56, 0xB4, 0xE9), "b": (0xE6, 0x9F, 0x00), "c": (0xCC, 0x79, 0xA7)}
KIND_DISTANCE = 90
# The empty well behind the cells is dark.
EMPTY_BRIGHTNESS = 80


class Shot:
    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                              capture_output=True).stdout
        # P6, width, height, maximum value, each ending with one whitespace byte.
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6":
            sys.exit(f"{path}: not a colour picture")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])


def classify(rgb):
    distance, kind = min((sum((a - b) ** 2 for a, b in zip(rgb, colour)) ** 0.5, name)
                         for name, colour in KINDS.items())
    if distance < KIND_DISTANCE:
        return kind
    return "." if max(rgb) < EMPTY_BRIGHTNESS else "?"


def nearest(rgb):
    """The kind whose colour lies nearest, however far."""
    return min(KINDS, key=lambda name: sum((a - b) ** 2 for a, b in zip(rgb, KINDS[name])))


def read_board(path):
    shot = Shot(path)
    if (shot.width, shot.height) != (640, 480):
        sys.exit(f"{path}: {shot.width}x{shot.height}, not the game's 640x480 window")
    return [[classify(shot.at(LEFT + column * CELL + CELL // 2, TOP + row * CELL + CELL // 2))
             for column in range(COLUMNS)] for row in range(ROWS)]


def group(board, column, row):
    kind, cells, todo = board[row][column], set(), [(column, row)]
    while todo:
        c, r = todo.pop()
        if 0 <= c < COLUMNS and 0 <= r < ROWS and (c, r) not in cells and board[r][c] == kind:
            cells.add((c, r))
            todo += [(c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)]
    return cells


def after_move(board, cells):
    """What the game's rules leave: the group gone, cells fallen, empty columns closed up to the left."""
    columns = []
    for c in range(COLUMNS):
        kept = [board[r][c] for r in range(ROWS) if (c, r) not in cells and board[r][c] != "."]
        if kept:
            columns.append(["."] * (ROWS - len(kept)) + kept)
    columns += [["."] * ROWS] * (COLUMNS - len(columns))
    return [[columns[c][r] for c in range(COLUMNS)] for r in range(ROWS)]


def brightness(shot, column, row):
    """Mean brightness of a 9 by 9 patch in the middle of a cell."""
    x0, y0 = LEFT + column * CELL + CELL // 2 - 4, TOP + row * CELL + CELL // 2 - 4
    return sum(sum(shot.at(x, y)) for y in range(y0, y0 + 9) for x in range(x0, x0 + 9)) / (81 * 3)


def worth_span(px):
    """The columns of pixels the worth's plate may cover beside a pointer at x = px."""
    return (px - 60, px - 10) if px + 60 > LEFT + COLUMNS * CELL else (px + 10, px + 60)


# How much brighter a lit cell's middle must be.
LIT_GAIN = 12


def text(board):
    return "".join("".join(row) + "\n" for row in board)


def main(args):
    command = args[0] if args else ""
    if command == "cells" and len(args) == 2:
        sys.stdout.write(text(read_board(args[1])))
    elif command in ("plan", "move") and len(args) == 3:
        board = read_board(args[1])
        allowed = KINDS if command == "plan" else set(KINDS) | {"."}
        if any(cell not in allowed for row in board for cell in row):
            sys.exit(f"{args[1]}: the board is not {'full and ' if command == 'plan' else ''}clear:\n{text(board)}")
        best = max((group(board, c, r) for r in range(ROWS) for c in range(COLUMNS) if board[r][c] in KINDS),
                   key=len, default=set())
        if len(best) < 3:
            sys.exit(f"{args[1]}: no group of three on the board")
        column, row = min(best, key=lambda cell: (cell[1], cell[0]))
        with open(args[2], "w") as out:
            out.write(text(after_move(board, best)))
        print(LEFT + column * CELL + CELL // 2, TOP + row * CELL + CELL // 2, len(best))
    elif command == "best" and len(args) == 2:
        board = read_board(args[1])
        best = max((group(board, c, r) for r in range(ROWS) for c in range(COLUMNS) if board[r][c] in KINDS),
                   key=len, default=set())
        if len(best) < 3:
            sys.exit(f"{args[1]}: no group of three on the board")
        column, row = min(best, key=lambda cell: (cell[1], cell[0]))
        print(LEFT + column * CELL + CELL // 2, TOP + row * CELL + CELL // 2, len(best))
    elif command == "check" and len(args) == 3:
        seen = text(read_board(args[1]))
        with open(args[2]) as f:
            expected = f.read()
        if seen != expected:
            sys.exit(f"{args[1]}: the board is\n{seen}instead of\n{expected}")
    elif command == "changed" and len(args) == 7:
        a, b = Shot(args[1]), Shot(args[2])
        x0, y0, x1, y1 = map(int, args[3:])
        print(sum(1 for y in range(y0, y1) for x in range(x0, x1)
                  if max(abs(p - q) for p, q in zip(a.at(x, y), b.at(x, y))) > 48))
    elif command == "lit" and len(args) == 5:
        board = read_board(args[1])
        plain, lit = Shot(args[1]), Shot(args[2])
        column, row = (int(args[3]) - LEFT) // CELL, (int(args[4]) - TOP) // CELL
        cells = group(board, column, row)
        if len(cells) < 3:
            sys.exit(f"{args[1]}: no group of three under {args[3]}, {args[4]}")
        brighter = {(c, r) for r in range(ROWS) for c in range(COLUMNS)
                    if brightness(lit, c, r) - brightness(plain, c, r) >= LIT_GAIN}
        # The worth is written on its plate right of and a little above the pointer, over whatever lies
        # there; left of the pointer where the right side would leave the board.
        px, py = int(args[3]), int(args[4])
        wx0, wx1 = worth_span(px)
        under_worth = {(c, r) for c, r in cells
                       if wx0 < LEFT + c * CELL + CELL // 2 + 4 and LEFT + c * CELL + CELL // 2 - 4 < wx1
                       and py - 18 < TOP + r * CELL + CELL // 2 + 4 and TOP + r * CELL + CELL // 2 - 4 < py + 6}
        if not cells - under_worth <= brighter:
            sys.exit(f"{args[2]}: cells {sorted(cells - under_worth - brighter)} of the group are not lit")
        # Brighter, a lit cell may lie beyond the kinds' tolerance, but never nearer another kind.
        if any(nearest(lit.at(LEFT + c * CELL + CELL // 2, TOP + r * CELL + CELL // 2)) != board[r][c]
               for c, r in cells):
            sys.exit(f"{args[2]}: a lit cell changed its kind: the highlight must not swap colours")
        # The worth beside the pointer may cover a neighbour or two.
        others = brighter - cells
        if len(others) > 2:
            sys.exit(f"{args[2]}: cells outside the group are lit too: {sorted(others)}")
        print(len(cells))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
