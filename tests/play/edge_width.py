#!/usr/bin/env python3
"""How sharp the text on a screenshot is (standard library only).

  edge_width.py SHOT X0 Y0 X1 Y1   prints "WIDTH EDGES": the mean width in pixels of the strong edges
                                   inside the box, and how many were measured

An edge is a run of pixels along a row or a column whose brightness climbs (or falls) without turning
back, by at least half the box's contrast. Its width is the number of its pixels that lie strictly between 10 % and 90 % of
the way: 0 or 1 for text drawn at the screen's own resolution, 2 or more for text magnified from a
smaller picture.
"""
import sys

from shot_board import Shot

STRONG = 0.5


def luma(rgb):
    return 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]


def edges(line, contrast):
    """Widths of the steady climbs and falls along one line of brightness values."""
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


def main(args):
    if len(args) != 5:
        sys.exit(__doc__)
    shot = Shot(args[0])
    x0, y0, x1, y1 = map(int, args[1:])
    rows = [[luma(shot.at(x, y)) for x in range(x0, x1)] for y in range(y0, y1)]
    values = [v for row in rows for v in row]
    contrast = STRONG * (max(values) - min(values))
    columns = [list(column) for column in zip(*rows)]
    widths = [w for line in rows + columns for w in edges(line, contrast)]
    if not widths:
        sys.exit(f"{args[0]}: no strong edge in the box")
    print(f"{sum(widths) / len(widths):.2f} {len(widths)}")


if __name__ == "__main__":
    main(sys.argv[1:])
