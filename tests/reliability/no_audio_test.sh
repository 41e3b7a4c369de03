#!/usr/bin/env bash
# With no usable audio device (SDL_AUDIODRIVER names none there is, or NO_AUDIO_DRIVER names a driver
# whose device fails to open) the real game still starts, plays a move, whose sound simply stays
# silent, and ends cleanly with its Exit button. Screenshots stay in the artefact folder.
# Usage: no_audio_test.sh GAME-BINARY ARTIFACT-DIR
set -euo pipefail
game="$(realpath "$1")"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$work" && mkdir -p "$work"
. "$here/../real/xvfb_session.sh"
start_xvfb "$work"
export SDL_AUDIODRIVER="${NO_AUDIO_DRIVER:-no_such_audio_driver}"

start_game_window "$game" "$work"
shot() { shot_rgb "$work" "$1"; }

# Close the help, then remove the biggest group: the removal plays the blast sound, landing points the
# pick sound, and neither has a device to go to.
close_help
shot before
python3 "$here/../game/board_picture.py" read "$work/before.rgb" >"$work/before.txt" ||
    fail "no board to read after closing the help (see $work/before.png)"
read -r column row < <(python3 "$here/../game/board_picture.py" group "$work/before.txt")
python3 "$here/../game/board_picture.py" after "$work/before.txt" "$column" "$row" >"$work/expected.txt"
xdotool mousemove --window "$wid" $((37 + 25 * column)) $((27 + 25 * row)) click 1
xdotool mousemove --window "$wid" 630 470
sleep 3
shot after
python3 "$here/../game/board_picture.py" read "$work/after.rgb" >"$work/after.txt" ||
    fail "no board to read after the move (see $work/after.png)"
cmp -s "$work/after.txt" "$work/expected.txt" ||
    fail "the move did not happen as the rules say (see $work/after.png, $work/expected.txt)"

kill -0 "$APP_PID" 2>/dev/null || fail "the game ended during the move (see $work/stderr.txt)"
xdotool mousemove --window "$wid" 533 315 click 1
wait_for_exit 10 || fail "still running 10 s after the Exit click"
[ "$APP_STATUS" = 0 ] || fail "ended with status $APP_STATUS (stderr: $(head -c 300 "$work/stderr.txt"))"
echo "no audio device: the game played a move silently and ended with status 0"
