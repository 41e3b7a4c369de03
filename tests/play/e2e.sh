#!/usr/bin/env bash
# The real game, started from another folder on its own Xvfb, played with real X input: the help closed,
# the largest group clicked and seen gone from the board, its points seen on the score display once the
# number landed, a new game with the help again, and Exit ending the game with status 0. The screenshots
# stay in ARTIFACT-DIR for a person to look at.
# Usage: e2e.sh GAME ARTIFACT-DIR
set -euo pipefail
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$2"
start_game "$(realpath "$1")"
[ "$(window_size "$wid")" = "640 480" ] || fail "the window is $(window_size "$wid"), not 640 480"

# The board is hidden under a dialog's backdrop when hardly a cell shows.
board_hidden() { [ "$(screen cells "$1" | tr -cd 'abc' | wc -c)" -lt 20 ]; }

wait_for_rest
help="$(shot 01-help)"
board_hidden "$help" || fail "the board shows at start: the help should lie over it"

close_help
start="$(shot 02-board)"
read -r x y size < <(screen plan "$start" "$work/predicted.txt") || fail "no board to play on 02-board.png"
echo "clicking the group of $size at $x, $y"

# The pointer resting on the group lights it up with its worth beside the pointer; nothing else is lit.
point "$x" "$y"
wait_for_rest
hover="$(shot 02-hover)"
lit="$(screen lit "$start" "$hover" "$x" "$y")" || fail "the group under the pointer is not lit on 02-hover.png"
[ "$lit" = "$size" ] || fail "$lit cells lit, not the group's $size"
# The worth's plate lies right of the pointer, or left of it near the board's right edge (x 425).
worth_x=$((x + 14))
[ $((x + 60)) -le 425 ] || worth_x=$((x - 60))
changed="$(screen changed "$start" "$hover" "$worth_x" "$((y - 16))" "$((worth_x + 46))" "$((y + 4))")"
[ "$changed" -gt 10 ] || fail "no worth shown beside the pointer on 02-hover.png ($changed pixels)"

xdotool click 1
park_pointer
# Shot at once: the number is on its way for a second and a half.
flying="$(shot 03-flying)"
changed="$(screen changed "$start" "$flying" "${SCORE_BOX[@]}")"
# A number launched from the top rows trails its glitter across the score plate on its way: a few sparks,
# where a credited score rewrites its digits (far more than 20 pixels, as checked after the landing).
[ "$changed" -lt 20 ] || fail "the score display changed before the number landed ($changed pixels)"
# The number lands; its landing burst and every trail fade.
wait_for_rest
landed="$(shot 04-landed)"
screen check "$landed" "$work/predicted.txt" || fail "the board after the move is not what the rules leave"
changed="$(screen changed "$start" "$landed" "${SCORE_BOX[@]}")"
[ "$changed" -gt 20 ] || fail "the score display did not change after the number landed ($changed pixels)"

press ID_NEW
park_pointer
wait_for_rest
board_hidden "$(shot 05-new-game-help)" || fail "no help over the board after \"New game\""

close_help
fresh="$(shot 06-new-board)"
screen plan "$fresh" "$work/predicted-new.txt" >/dev/null || fail "the new game's board is not full"
changed="$(screen changed "$start" "$fresh" "${SCORE_BOX[@]}")"
[ "$changed" -lt 5 ] || fail "the score display does not show 0 again after \"New game\" ($changed pixels)"

press ID_EXIT
expect_clean_end '"Exit"'
echo "e2e: the game played, scored, started anew and exited"
