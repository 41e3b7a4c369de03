#!/usr/bin/env bash
# The real game's board under Xvfb: a new game shows a full board of the three kinds inside its grid and
# frame strips; a real click on a group removes it exactly as the rules say, and its points reach the
# score display. Screenshots stay in the artifact folder for a person to look at.
# Usage: real_board_test.sh GAME-BINARY ARTIFACT-DIR
set -euo pipefail
game="$1"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$work" && mkdir -p "$work"
. "$here/../real/xvfb_session.sh"
start_xvfb "$work"

"$game" >"$work/stdout.txt" 2>"$work/stderr.txt" &
APP_PID=$!
wid=""
for _ in $(seq 200); do
    wid="$(xdotool search --onlyvisible --name '^Vorpelund 1\.30$' 2>/dev/null | head -n1 || true)"
    [ -n "$wid" ] && break
    sleep 0.05
done
[ -n "$wid" ] || fail "the game opened no window (see $work/stderr.txt)"
xdotool windowmove --sync "$wid" 0 0
sleep 1

# shot NAME: a screenshot of the window, and its raw RGB bytes for reading the board.
shot() {
    import -window "$wid" "$work/$1.png"
    convert "$work/$1.png" -crop 640x480+0+0 +repage -depth 8 "rgb:$work/$1.rgb"
}
# Keep the pointer and its trail off the board while pictures are taken.
park_pointer() {
    xdotool mousemove --window "$wid" 630 470
    sleep 1.5
}

# The help lies over the board at start; its Play button closes it.
xdotool mousemove --window "$wid" 430 350 click 1
park_pointer
shot start
python3 "$here/board_picture.py" read "$work/start.rgb" >"$work/start.txt" ||
    fail "the board cannot be read after closing the help (see $work/start.png)"
if grep -q '\.' "$work/start.txt"; then
    fail "a new game's board has empty cells (see $work/start.png, $work/start.txt)"
fi
for kind in 0 1 2; do
    grep -q "$kind" "$work/start.txt" || fail "no cell of kind $kind on a new board (see $work/start.png)"
done

# The grid is crisp and grey: each line fills exactly the first pixel column or row of the cells after
# it (x = 25 + 25c, y = 15 + 25r), and the pixels beside it are the well's own. Checked on the rightmost
# line, beside a cell's round edge, down to the last row above the lowest line, and on a line between rows.
mapfile -t grid < <(pixels "$work/start.png" 425 27 424 27 426 27 37 40 37 39 425 464)
grid_at() { near "$1" "127,127,127" 10; }
grid_at "${grid[0]}" || fail "no grey grid line on pixel column 425 (${grid[0]})"
grid_at "${grid[3]}" || fail "no grey grid line on pixel row 40 (${grid[3]})"
grid_at "${grid[5]}" || fail "the grid line on pixel column 425 stops short of the lowest line (${grid[5]})"
for beside in "${grid[1]}" "${grid[2]}" "${grid[4]}"; do
    near "$beside" "22,29,43" 10 || fail "the grid line is not one pixel wide ($beside beside it)"
done

# One real click on the biggest group, then time for the number to land and the sparks to fade.
read -r column row < <(python3 "$here/board_picture.py" group "$work/start.txt")
python3 "$here/board_picture.py" after "$work/start.txt" "$column" "$row" >"$work/expected.txt"
xdotool mousemove --window "$wid" $((37 + 25 * column)) $((27 + 25 * row)) click 1
sleep 0.1
shot flying
park_pointer
sleep 1.5
shot after
python3 "$here/board_picture.py" read "$work/after.rgb" >"$work/after.txt" ||
    fail "the board cannot be read after the move (see $work/after.png)"
diff -u "$work/expected.txt" "$work/after.txt" >"$work/move.diff" ||
    fail "the board after a click on $column,$row is not what the rules give (see $work/move.diff, $work/after.png)"

# The score digits lie at the panel's foot, ending at x 607: they must show another number now.
convert "$work/start.png" -crop 120x25+490+376 +repage "$work/score-before.png"
convert "$work/after.png" -crop 120x25+490+376 +repage "$work/score-after.png"
if [ "$(compare -metric AE "$work/score-before.png" "$work/score-after.png" null: 2>&1 || true)" = "0" ]; then
    fail "the score display did not change after the move (see $work/after.png)"
fi
echo "board: a move on $column,$row removed its group as the rules say and scored"
