#!/usr/bin/env python3
"""Reads the board off a screenshot of the game and checks a move against the rules.

  board_picture.py read SHOT.rgb            prints the board: 18 lines of 16 of '0' '1' '2' '.'
  board_picture.py group BOARD-FILE         prints "column row" of a cell in a group of three or more
  board_picture.py after BOARD-FILE C R     prints the board the rules leave after a click on (C, R)

SHOT.rgb holds the raw 640x480 RGB bytes of the game's window. A cell is read at its centre: the disc is
sky blue, the diamond orange, the triangle reddish purple; the dark board well means empty.
"""
import sys

COLUMNS, ROWS = 16, 18


def read_board(path):
    data = open(path, "rb").read()
    if len(data) != 640 * 480 * 3:
        sys.exit(f"{path}: {len(data)} bytes, not a 640x480 RGB picture")
    lines = []
    for r in range(ROWS):
        line = ""
        for c in range(COLUMNS):
            # The average of a 3x3 block at the centre, so one stray spark cannot change the kind.
            cx, cy = 25 + 25 * c + 12, 15 + 25 * r + 12
            total = [0, 0, 0]
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    i = ((cy + dy) * 640 + cx + dx) * 3
                    for k in range(3):
                        total[k] += data[i + k]
            red, green, blue = (v // 9 for v in total)
            if max(red, green, blue) < 70:
                line += "."
            elif blue > red + 40 and blue > green:
                line += "0"
            elif red > 150 and green > 90 and blue < 90:
                line += "1"
            elif red > 150 and blue > 100 and green < red - 40:
                line += "2"
            else:
                sys.exit(f"{path}: cell {c},{r} has the colour {red},{green},{blue}, no kind of cell")
        lines.append(line)
    return lines


def group_of(board, c, r):
    kind = board[r][c]
    if kind == ".":
        return []
    seen, todo = {(c, r)}, [(c, r)]
    while todo:
        x, y = todo.pop()
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if 0 <= nx < COLUMNS and 0 <= ny < ROWS and (nx, ny) not in seen and board[ny][nx] == kind:
                seen.add((nx, ny))
                todo.append((nx, ny))
    return sorted(seen)


def after(board, c, r):
    gone = set(group_of(board, c, r))
    if len(gone) < 3:
        return board
    # Columns as stacks from the bottom: removed cells vanish, the rest falls, empty columns close up.
    stacks = []
    for x in range(COLUMNS):
        stack = [board[y][x] for y in range(ROWS - 1, -1, -1) if board[y][x] != "." and (x, y) not in gone]
        if stack:
            stacks.append(stack)
    lines = []
    for y in range(ROWS):
        height = ROWS - 1 - y
        lines.append("".join(s[height] if x < len(stacks) and height < len(s := stacks[x]) else "."
                             for x in range(COLUMNS)))
    return lines


def main():
    command = sys.argv[1]
    if command == "read":
        print("\n".join(read_board(sys.argv[2])))
        return
    board = open(sys.argv[2]).read().split()
    if command == "group":
        # The biggest group, so the move is plain to see on the pictures.
        best = max(((len(group_of(board, c, r)), c, r) for r in range(ROWS) for c in range(COLUMNS)))
        if best[0] < 3:
            sys.exit("no group of three on the board")
        print(best[1], best[2])
    elif command == "after":
        print("\n".join(after(board, int(sys.argv[3]), int(sys.argv[4]))))


main()
