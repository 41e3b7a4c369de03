#!/usr/bin/env bash
# The real game played from the keyboard alone, through real X key presses on its own Xvfb: Escape closes
# the help, the arrows take the board cursor to the largest group and Space removes it (seen gone from the
# board, its points seen landed), and Ctrl+Q ends the game with status 0. The screenshots stay in
# ARTIFACT-DIR for a person to look at.
# Usage: keys_e2e.sh GAME ARTIFACT-DIR
set -euo pipefail
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$2"
start_game "$(realpath "$1")"

# Keys one after another, as fast as a quick player types them.
keys() { xdotool key --delay 40 "$@"; }
# The board is hidden under a dialog's backdrop when hardly a cell shows.
board_hidden() { [ "$(screen cells "$1" | tr -cd 'abc' | wc -c)" -lt 20 ]; }

# The keys go to the focused window; the pointer rests off the board and is not touched again, since a
# move of the mouse hides the board cursor.
xdotool windowfocus --sync "$wid"
park_pointer
wait_for_rest

board_hidden "$(shot 01-help)" || fail "the board shows at start: the help should lie over it"
keys Escape
wait_for_rest
start="$(shot 02-board)"
board_hidden "$start" && fail "Escape did not close the help"
read -r x y size < <(screen plan "$start" "$work/predicted.txt") || fail "no board to play on 02-board.png"
column=$(((x - 25) / 25))
row=$(((y - 15) / 25))
echo "taking the cursor to the group of $size at column $column, row $row"

# Home shows the cursor on the bottom-left cell; along the bottom row, then up the column.
path=(Home)
for _ in $(seq "$column"); do path+=(Right); done
for _ in $(seq $((17 - row))); do path+=(Up); done
keys "${path[@]}"
wait_for_rest
shot 03-cursor >/dev/null
keys space
# Shot at once: the number is on its way for a second and a half.
flying="$(shot 04-flying)"
changed="$(screen changed "$start" "$flying" "${SCORE_BOX[@]}")"
# A few sparks of the number's glitter may cross the plate; a credited score rewrites far more pixels.
[ "$changed" -lt 20 ] || fail "the score display changed before the number landed ($changed pixels)"
wait_for_rest
# The cursor lights the group now under it and shows its worth; a nudge of the resting pointer (off the
# board) hides it, so the board reads as plain cells.
xdotool mousemove --window "$wid" $((PARK[0] + 1)) "${PARK[1]}"
wait_for_rest
landed="$(shot 05-landed)"
screen check "$landed" "$work/predicted.txt" || fail "the board after Space is not what the rules leave"
changed="$(screen changed "$start" "$landed" "${SCORE_BOX[@]}")"
[ "$changed" -gt 20 ] || fail "the score display did not change after the number landed ($changed pixels)"

keys ctrl+q
expect_clean_end Ctrl+Q
echo "keys e2e: the help closed with Escape, a group removed with the arrows and Space, Ctrl+Q quit"
