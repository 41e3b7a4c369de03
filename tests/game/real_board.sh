#!/usr/bin/env bash
# The real game's board under Xvfb: a new game shows a full board of the three kinds inside its grid and
# frame strips; a real click on a group removes it exactly as the rules say, and its points reach the
# score display. Screenshots stay in the artifact folder for a person to look at.
# Usage: real_board.sh GAME-BINARY ARTIFACT-DIR
set -euo pipefail
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$2"
start_game "$(realpath "$1")"

# The help lies over the board at start; its Play button closes it.
close_help
shot start >/dev/null
screen cells "$work/start.png" >"$work/start.txt"
# A new game's board is full: the largest group can be planned on it.
read -r x y _ < <(screen plan "$work/start.png" "$work/expected.txt") ||
    fail "the board cannot be read after closing the help, or has empty cells (see $work/start.txt)"
for kind in a b c; do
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

# One real click on the biggest group, then the number landed and the sparks faded.
column=$(((x - 25) / 25)) row=$(((y - 15) / 25))
click "$x" "$y"
shot flying >/dev/null
park_pointer
wait_for_rest
shot after >/dev/null
screen check "$work/after.png" "$work/expected.txt" >"$work/move.diff" 2>&1 ||
    fail "the board after a click on $column,$row is not what the rules give (see $work/move.diff, $work/after.png)"

# The score digits lie at the panel's foot, ending at x 607: they must show another number now.
convert "$work/start.png" -crop 120x25+490+376 +repage "$work/score-before.png"
convert "$work/after.png" -crop 120x25+490+376 +repage "$work/score-after.png"
if [ "$(compare -metric AE "$work/score-before.png" "$work/score-after.png" null: 2>&1 || true)" = "0" ]; then
    fail "the score display did not change after the move (see $work/after.png)"
fi
echo "board: a move on $column,$row removed its group as the rules say and scored"
