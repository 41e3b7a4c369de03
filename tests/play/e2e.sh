#!/usr/bin/env bash
# The real game, started from another folder on its own Xvfb, played with real X input: the help closed,
# the largest group clicked and seen gone from the board, its points seen on the score display once the
# number landed, a new game with the help again, and Exit ending the game with status 0. The screenshots
# stay in ARTIFACT-DIR for a person to look at.
# Usage: e2e.sh GAME ARTIFACT-DIR
set -euo pipefail
. "$(dirname "$0")/game_session.sh"

# A click as SDL needs it: the pointer onto the point and one pixel on (a real motion), then the button.
click() {
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep 0.1
    xdotool mousemove --window "$wid" "$(($1 + 1))" "$2"
    sleep 0.1
    xdotool click 1
    sleep 0.1
}

# Off the board and the score, so that the mouse trail lies over neither.
park_pointer() { xdotool mousemove --window "$wid" 630 470; }

# The buttons, centred, from the menu files.
play=(430 352)
new_game=(533 189)
exit_button=(533 315)

start_game
sleep 0.5

help="$(shot 01-help)"
board_hidden "$help" || fail "the board shows at start: the help should lie over it"

click "${play[@]}"
park_pointer
# The trail of the pointer fades within 1.3 s after it stops.
sleep 1.5
start="$(shot 02-board)"
read -r x y size < <(board plan "$start" "$work/predicted.txt") || fail "no board to play on 02-board.png"
echo "clicking the group of $size at $x, $y"

# The pointer resting on the group lights it up with its worth beside the pointer; nothing else is lit.
xdotool mousemove --window "$wid" "$x" "$y"
sleep 0.1
xdotool mousemove --window "$wid" "$((x + 1))" "$y"
# The trail fades within 1.3 s after the pointer stops.
sleep 1.5
hover="$(shot 02-hover)"
lit="$(board lit "$start" "$hover" "$x" "$y")" || fail "the group under the pointer is not lit on 02-hover.png"
[ "$lit" = "$size" ] || fail "$lit cells lit, not the group's $size"
# The worth's plate lies right of the pointer, or left of it near the board's right edge (x 425).
worth_x=$((x + 14))
[ $((x + 60)) -le 425 ] || worth_x=$((x - 60))
changed="$(board changed "$start" "$hover" "$worth_x" "$((y - 16))" "$((worth_x + 46))" "$((y + 4))")"
[ "$changed" -gt 10 ] || fail "no worth shown beside the pointer on 02-hover.png ($changed pixels)"

xdotool click 1
sleep 0.1
park_pointer
sleep 0.2
flying="$(shot 03-flying)"
changed="$(board changed "$start" "$flying" "${score_box[@]}")"
# A number launched from the top rows trails its glitter across the score plate on its way: a few sparks,
# where a credited score rewrites its digits (far more than 20 pixels, as checked after the landing).
[ "$changed" -lt 20 ] || fail "the score display changed before the number landed ($changed pixels)"
# The number lands 1.5 s after the click; its landing burst and every trail are gone 0.9 s later.
sleep 2.8
landed="$(shot 04-landed)"
board check "$landed" "$work/predicted.txt" || fail "the board after the move is not what the rules leave"
changed="$(board changed "$start" "$landed" "${score_box[@]}")"
[ "$changed" -gt 20 ] || fail "the score display did not change after the number landed ($changed pixels)"

click "${new_game[@]}"
park_pointer
sleep 1.0
board_hidden "$(shot 05-new-game-help)" || fail "no help over the board after \"New game\""

click "${play[@]}"
park_pointer
sleep 1.5
fresh="$(shot 06-new-board)"
board plan "$fresh" "$work/predicted-new.txt" >/dev/null || fail "the new game's board is not full"
changed="$(board changed "$start" "$fresh" "${score_box[@]}")"
[ "$changed" -lt 5 ] || fail "the score display does not show 0 again after \"New game\" ($changed pixels)"

click "${exit_button[@]}"
expect_clean_end '"Exit"'
echo "e2e: the game played, scored, started anew and exited"
