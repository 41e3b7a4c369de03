#!/usr/bin/env python3
"""Reads the game off screenshots of its window, and places off its data files (standard library only).

  screen.py cells SHOT                  prints the board: 18 rows of 16 cells, '.' empty, 'a' 'b' 'c' the
                                        kinds, '?' a cell that looks like neither
  screen.py plan SHOT PREDICTED         the board must be full; prints "X Y SIZE" of the largest group's
                                        first cell (window pixels) and writes the board that clicking it
                                        should leave into PREDICTED. SHOT may also be a board written by
                                        an earlier plan, to plan the move after it.
  screen.py best SHOT                   prints "X Y SIZE" of the largest group's first cell on any board,
                                        cells that look like no kind left out
  screen.py move SHOT PREDICTED         as plan, on any board whose cells all read clearly (empty ones too)
  screen.py check SHOT PREDICTED        the board on SHOT must be the one in PREDICTED
  screen.py changed A B X0 Y0 X1 Y1     prints how many pixels of the box differ between two shots
  screen.py lit PLAIN HOVER X Y         the group under the window point X, Y on PLAIN must be lit on
                                        HOVER (brighter, same kinds; cells under the worth beside the
                                        pointer left out) and hardly any other cell; prints the group's
                                        size
  screen.py bright SHOT X0 Y0 X1 Y1     prints how many pixels of the box are near white, as sparks and
                                        glows are at their core
  screen.py watch WID X0 Y0 X1 Y1 N S [SAVE]
                                        reads the window again and again (WINDOW_GRAB names the reader)
                                        until N pixels of the box are near white; prints the most seen,
                                        and fails when S seconds pass without; SAVE keeps the box as it
                                        was then (a PPM picture)
  screen.py click-watch WID X0 Y0 X1 Y1 N S [SAVE]
                                        as watch, after a click of the first button where the pointer
                                        is: the reads start at once, for effects too short to wait for
                                        (both take --over REF.ppm, a read of the box: only the pixels
                                        not near white on it count)
  screen.py watch-change WID REF X0 Y0 X1 Y1 N S [--ready FILE]
                                        as watch, until N pixels of the box have differed from the shot
                                        REF by more than a little (an eighth of the colour range) in one
                                        read or another: what a moving effect has lit on its way. Run in
                                        the background, it makes FILE once its first read is done, so the
                                        script can start the effect after that
  screen.py settle WID STATS X0 Y0 X1 Y1 S
                                        reads the box of the window until it shows the same twice with
                                        frames drawn between (two more "frame_stats" lines in the file
                                        STATS): the picture has come to rest; fails after S seconds
  screen.py edges SHOT X0 Y0 X1 Y1      prints "WIDTH EDGES": the mean width in pixels of the strong
                                        edges of the box (0 or 1 for text drawn at the screen's own
                                        resolution, 2 or more for text magnified), and how many
  screen.py black SHOT                  prints how many 16x16 blocks of the shot are pure black (the
                                        shipped art has none: such a block is a part never painted)
  screen.py control DATA ID             prints "X Y", the middle of the menu control ID as the menu and
                                        style files in the DATA folder place it

SHOT is any picture ImageMagick reads; a box is X0 Y0 (first pixel) to X1 Y1 (past the last).
"""
import os
import re
import subprocess
import sys
import time

COLUMNS, ROWS = 16, 18
LEFT, TOP, CELL = 25, 15, 25
# The three kinds' colours; their art is shaded, so the centre pixel is only near them.
KINDS = {"a": (0x56, 0xB4, 0xE9), "b": (0xE6, 0x9F, 0x00), "c": (0xCC, 0x79, 0xA7)}
KIND_DISTANCE = 90
# The empty well behind the cells is dark.
EMPTY_BRIGHTNESS = 80


def parse_ppm(data, name):
    """Width, height and RGB bytes of a binary PPM (P6, maximum 255)."""
    # P6, width, height, maximum value, each ending with one whitespace byte.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while end < len(data) and not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6":
        sys.exit(f"{name}: not a colour picture")
    return int(fields[1]), int(fields[2]), data[pos + 1:]


class Shot:
    def __init__(self, path=None, ppm=None):
        if ppm is None:
            ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                                 capture_output=True).stdout
        self.width, self.height, self.pixels = parse_ppm(ppm, path or "the window")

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
    if path.endswith(".txt"):
        with open(path) as f:
            return [list(line) for line in f.read().split()]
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


# How much brighter a lit cell's middle must be.
LIT_GAIN = 12


def text(board):
    return "".join("".join(row) + "\n" for row in board)


def largest(board, path):
    best = max((group(board, c, r) for r in range(ROWS) for c in range(COLUMNS) if board[r][c] in KINDS),
               key=len, default=set())
    if len(best) < 3:
        sys.exit(f"{path}: no group of three on the board")
    column, row = min(best, key=lambda cell: (cell[1], cell[0]))
    return best, LEFT + column * CELL + CELL // 2, TOP + row * CELL + CELL // 2


def is_bright(rgb):
    return rgb[0] > 234 and rgb[1] > 219 and rgb[2] > 168


def count_bright(shot, x0, y0, x1, y1):
    total = 0
    for y in range(y0, y1):
        row = shot.pixels[(y * shot.width + x0) * 3:(y * shot.width + x1) * 3]
        total += sum(1 for rgb in zip(row[0::3], row[1::3], row[2::3]) if is_bright(rgb))
    return total


def grabber():
    return os.environ.get("WINDOW_GRAB") or "window_grab"


def watch_bright(wid, box, wanted, seconds, over):
    """The most near-white pixels seen in the box (and not on OVER), read by the reader itself as fast as
    it can, and the picture that showed them."""
    x0, y0, x1, y1 = box
    done = subprocess.run([grabber(), "--bright", str(wanted), str(seconds)] + (["--over", over] if over else []) +
                          [wid, str(x0), str(y0), str(x1 - x0), str(y1 - y0)], capture_output=True)
    said = re.search(rb"^bright (\d+)$", done.stderr, re.M)
    return (int(said.group(1)), done.stdout) if said else (0, None)


def grab(wid, box):
    """The box of the window as PPM bytes, or None where it could not be read."""
    x0, y0, x1, y1 = box
    done = subprocess.run([grabber(), wid, str(x0), str(y0), str(x1 - x0),
                           str(y1 - y0)], capture_output=True)
    # A grab may fail while the window is being resized or mapped again: the next one tells.
    return done.stdout if done.returncode == 0 else None


def changed_pixels(shot, reference, box):
    """The pixels of the box (of REFERENCE; SHOT holds only the box) whose colour lies an eighth of the
    range or more away, as (x, y)."""
    x0, y0, x1, y1 = box
    changed = set()
    for y in range(y0, y1):
        row = shot.pixels[(y - y0) * shot.width * 3:(y - y0 + 1) * shot.width * 3]
        old = reference.pixels[(y * reference.width + x0) * 3:(y * reference.width + x1) * 3]
        changed.update((x0 + i // 3, y) for i in range(0, len(row), 3)
                       if (row[i] - old[i]) ** 2 + (row[i + 1] - old[i + 1]) ** 2 + (row[i + 2] - old[i + 2]) ** 2
                       > 3 * 32 ** 2)
    return changed


def watch(wid, box, wanted, seconds, measure, ready=""):
    """The highest MEASURE of the box seen before WANTED was reached or the time was up, and the picture
    that showed it. READY, a path, is made after the first read."""
    most, best, deadline = -1, None, time.monotonic() + seconds
    while most < wanted and time.monotonic() < deadline:
        picture = grab(wid, box)
        if picture:
            value = measure(Shot(ppm=picture))
            if value > most:
                most, best = value, picture
            if ready:
                open(ready, "w").close()
                ready = ""
    return max(most, 0), best


def frame_lines(stats):
    try:
        with open(stats, errors="replace") as f:
            return sum(1 for line in f if line.startswith("frame_stats "))
    except OSError:
        return 0


def settle(wid, stats, box, seconds):
    """Whether the box showed the same twice, with frames drawn between, within SECONDS."""
    deadline = time.monotonic() + seconds
    last = None
    while time.monotonic() < deadline:
        picture = grab(wid, box)
        if picture is not None and picture == last:
            return True
        last = picture
        mark = frame_lines(stats)
        # Two more lines: at least one whole frame begun after this grab has been drawn.
        while frame_lines(stats) < mark + 2 and time.monotonic() < deadline:
            time.sleep(0.02)
    return False


def luma(rgb):
    return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]


# An edge counts when it climbs by at least this share of the box's contrast.
STRONG = 0.5


def edge_widths(line, contrast):
    """Widths of the steady climbs and falls along one line of brightness values: the pixels strictly
    between 10 % and 90 % of the way."""
    widths, start = [], 0
    while start < len(line) - 1:
        step = line[start + 1] - line[start]
        if step == 0:
            start += 1
            continue
        # A climb may pause on a level (an image magnified without filtering repeats its pixels); it ends
        # where it first reaches its last level.
        end = start + 1
        while end + 1 < len(line) and (line[end + 1] - line[end]) * step >= 0:
            end += 1
        while line[end - 1] == line[end]:
            end -= 1
        low, high = sorted((line[start], line[end]))
        if high - low >= contrast:
            band = (low + 0.1 * (high - low), low + 0.9 * (high - low))
            widths.append(sum(1 for v in line[start:end + 1] if band[0] < v < band[1]))
        start = end
    return widths


def control_centre(data, wanted):
    """The middle of a menu control: its $pos plus half the size of its style's (or its own) up image."""
    scripts = os.path.join(data, "scripts")
    blocks = []
    for name in sorted(os.listdir(scripts)):
        if name.startswith("menu_") and name.endswith(".txt"):
            with open(os.path.join(scripts, name)) as f:
                source = re.sub(r"//[^\n]*", "", f.read())
            blocks += re.findall(r"\$(\w+)\s*\{((?:[^{}]|\{[^{}]*\})*)\}", source)
    styles, control = {}, None
    for kind, body in blocks:
        ident = re.search(r'\$id\s+"([^"]*)"', body)
        if ident and ident.group(1) == wanted and "$pos" in body:
            control = (kind, body)
        elif ident and "$pos" not in body:
            styles[(kind, ident.group(1))] = body
    if control is None:
        sys.exit(f"{data}: no control {wanted} in the menu files")
    kind, body = control
    x, y = map(int, re.search(r"\$pos\s+(-?\d+)\s+(-?\d+)", body).groups())
    style = re.search(r'\$style\s+"([^"]*)"', body)
    look = styles.get((kind, style.group(1) if style else "default"), "")
    size = re.search(r"\$size\s+(\d+)\s+(\d+)", body) or re.search(
        r"\$img_up\s*\{[^}]*\$tex_size\s+(\d+)\s+(\d+)", body + look)
    w, h = map(int, size.groups()) if size else (0, 0)
    return x + w // 2, y + h // 2


def black_blocks(shot, size=16):
    def black(x0, y0):
        return all(max(shot.at(x, y)) <= 2 for y in range(y0, y0 + size, 3) for x in range(x0, x0 + size, 3))
    return sum(black(x, y) for y in range(0, shot.height - size + 1, size)
               for x in range(0, shot.width - size + 1, size))


def main(args):
    over, ready = "", ""
    if "--over" in args[:-1]:
        at = args.index("--over")
        over, args = args[at + 1], args[:at] + args[at + 2:]
    if "--ready" in args[:-1]:
        at = args.index("--ready")
        ready, args = args[at + 1], args[:at] + args[at + 2:]
    command = args[0] if args else ""
    if command == "black" and len(args) == 2:
        print(black_blocks(Shot(args[1])))
    elif command == "cells" and len(args) == 2:
        sys.stdout.write(text(read_board(args[1])))
    elif command in ("plan", "move") and len(args) == 3:
        board = read_board(args[1])
        allowed = KINDS if command == "plan" else set(KINDS) | {"."}
        if any(cell not in allowed for row in board for cell in row):
            sys.exit(f"{args[1]}: the board is not {'full and ' if command == 'plan' else ''}clear:\n{text(board)}")
        best, x, y = largest(board, args[1])
        with open(args[2], "w") as out:
            out.write(text(after_move(board, best)))
        print(x, y, len(best))
    elif command == "best" and len(args) == 2:
        best, x, y = largest(read_board(args[1]), args[1])
        print(x, y, len(best))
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
        wx0, wx1 = (px - 60, px - 10) if px + 60 > LEFT + COLUMNS * CELL else (px + 10, px + 60)
        under_worth = {(c, r) for c, r in cells
                       if wx0 < LEFT + c * CELL + CELL // 2 + 4 and LEFT + c * CELL + CELL // 2 - 4 < wx1
                       and py - 18 < TOP + r * CELL + CELL // 2 + 4 and TOP + r * CELL + CELL // 2 - 4 < py + 6}
        if not cells - under_worth <= brighter:
            sys.exit(f"{args[2]}: cells {sorted(cells - under_worth - brighter)} of the group are not lit")
        # Brighter, a lit cell may lie beyond the kinds' tolerance, but never nearer another kind.
        if any(nearest(lit.at(LEFT + c * CELL + CELL // 2, TOP + r * CELL + CELL // 2)) != board[r][c]
               for c, r in cells - under_worth):
            sys.exit(f"{args[2]}: a lit cell changed its kind: the highlight must not swap colours")
        # The worth beside the pointer may cover a neighbour or two.
        others = brighter - cells
        if len(others) > 2:
            sys.exit(f"{args[2]}: cells outside the group are lit too: {sorted(others)}")
        print(len(cells))
    elif command == "bright" and len(args) == 6:
        print(count_bright(Shot(args[1]), *map(int, args[2:])))
    elif command in ("watch", "click-watch", "watch-change") and len(args) in (8, 9):
        if command == "click-watch":
            subprocess.run(["xdotool", "click", "1"], check=True)
        if command != "watch-change":
            wanted, save = int(args[6]), args[8] if len(args) == 9 else ""
            most, best = watch_bright(args[1], tuple(map(int, args[2:6])), wanted, float(args[7]), over)
        else:
            reference, box = Shot(args[2]), tuple(map(int, args[3:7]))
            wanted, save = int(args[7]), ""
            seen = set()

            def lit_so_far(shot):
                seen.update(changed_pixels(shot, reference, box))
                return len(seen)

            most, best = watch(args[1], box, wanted, float(args[8]), lit_so_far, ready)
        if save and best:
            with open(save, "wb") as out:
                out.write(best)
        print(most)
        if most < wanted:
            sys.exit(1)
    elif command == "settle" and len(args) == 8:
        if not settle(args[1], args[2], tuple(map(int, args[3:7])), float(args[7])):
            sys.exit(f"the window did not come to rest within {args[7]} s")
    elif command == "edges" and len(args) == 6:
        shot = Shot(args[1])
        x0, y0, x1, y1 = map(int, args[2:])
        rows = [[luma(shot.at(x, y)) for x in range(x0, x1)] for y in range(y0, y1)]
        values = [v for row in rows for v in row]
        contrast = STRONG * (max(values) - min(values))
        columns = [list(column) for column in zip(*rows)]
        widths = [w for line in rows + columns for w in edge_widths(line, contrast)]
        if not widths:
            sys.exit(f"{args[1]}: no strong edge in the box")
        print(f"{sum(widths) / len(widths):.2f} {len(widths)}")
    elif command == "control" and len(args) == 3:
        print(*control_centre(args[1], args[2]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv[1:])
