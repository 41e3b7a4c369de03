#!/usr/bin/env bash
# With no usable audio device (SDL_AUDIODRIVER names none there is, or NO_AUDIO_DRIVER names a driver
# whose device fails to open) the real game still starts, plays a move, whose sound simply stays
# silent, and ends cleanly with its Exit button. Screenshots stay in the artefact folder.
# Usage: no_audio.sh GAME-BINARY ARTIFACT-DIR
set -euo pipefail
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$2"
export SDL_AUDIODRIVER="${NO_AUDIO_DRIVER:-no_such_audio_driver}"
start_game "$(realpath "$1")"

# Close the help, then remove the biggest group: the removal plays the blast sound, landing points the
# pick sound, and neither has a device to go to.
close_help
read -r x y _ < <(screen plan "$(shot before)" "$work/expected.txt") ||
    fail "no board to read after closing the help (see $work/before.png)"
click "$x" "$y"
park_pointer
wait_for_rest
screen check "$(shot after)" "$work/expected.txt" || fail "the move did not happen as the rules say"

kill -0 "$APP_PID" 2>/dev/null || fail "the game ended during the move: $(game_said)"
press ID_EXIT
wait_for_exit 20 || fail "still running 20 s after the Exit click"
[ "$APP_STATUS" = 0 ] || fail "ended with status $APP_STATUS: $(game_said)"
echo "no audio device: the game played a move silently and ended with status 0"
