#!/usr/bin/env bash
# The real game played from the keyboard alone, through real X key presses on its own Xvfb: Escape closes
# the help, the arrows take the board cursor to the largest group and Space removes it (seen gone from the
# board, its points seen landed), and Ctrl+Q ends the game with status 0. The screenshots stay in
# ARTIFACT-DIR for a person to look at.
# Usage: keys_e2e.sh GAME ARTIFACT-DIR
set -euo pipefail
. "$(dirname "$0")/game_session.sh"

# Keys one after another, as fast as a quick player types them.
keys() { xdotool key --delay 40 "$@"; }

start_game
# The keys go to the focused window; the pointer rests off the board and is not touched again, since a
# move of the mouse hides the board cursor.
xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" 630 470
sleep 0.5

board_hidden "$(shot 01-help)" || fail "the board shows at start: the help should lie over it"
keys Escape
# The trail of the pointer fades within 1.3 s after it stops.
sleep 1.5
start="$(shot 02-board)"
board_hidden "$start" && fail "Escape did not close the help"
read -r x y size < <(board plan "$start" "$work/predicted.txt") || fail "no board to play on 02-board.png"
column=$(((x - 25) / 25))
row=$(((y - 15) / 25))
echo "taking the cursor to the group of $size at column $column, row $row"

# Home shows the cursor on the bottom-left cell; along the bottom row, then up the column.
path=(Home)
for _ in $(seq "$column"); do path+=(Right); done
for _ in $(seq $((17 - row))); do path+=(Up); done
keys "${path[@]}"
sleep 0.3
shot 03-cursor >/dev/null
keys space
sleep 0.2
flying="$(shot 04-flying)"
changed="$(board changed "$start" "$flying" "${score_box[@]}")"
# A few sparks of the number's glitter may cross the plate; a credited score rewrites far more pixels.
[ "$changed" -lt 20 ] || fail "the score display changed before the number landed ($changed pixels)"
sleep 2.5
# The cursor lights the group now under it and shows its worth; a nudge of the resting pointer (off the
# board) hides it, so the board reads as plain cells.
xdotool mousemove --window "$wid" 631 470
sleep 0.3
landed="$(shot 05-landed)"
board check "$landed" "$work/predicted.txt" || fail "the board after Space is not what the rules leave"
changed="$(board changed "$start" "$landed" "${score_box[@]}")"
[ "$changed" -gt 20 ] || fail "the score display did not change after the number landed ($changed pixels)"

keys ctrl+q
expect_clean_end Ctrl+Q
echo "keys e2e: the help closed with Escape, a group removed with the arrows and Space, Ctrl+Q quit"
