#!/usr/bin/env bash
# Another program's window over the game's: partly covered, the game draws as before; wholly covered, it
# draws nothing while it goes on (its frames keep coming, with no draw of the game's and none reaching
# GL); uncovered, the first frame is drawn whole and every frame after it is whole on the window (the
# game runs with VORPELUND_DAMAGE_CHECK), with no black of the cover left on it.
# Usage: covered_window.sh GAME-BINARY COVER-WINDOW ARTIFACT-DIR
set -euo pipefail
game="$(realpath "$1")"
cover_window="$(realpath "$2")"
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$3"
log="$work/check.txt"
: >"$log"
start_game env VORPELUND_DAMAGE_CHECK="$log" "$game"
# In game the frame strips move for ever: every frame seen is drawn.
close_help

COVERS=()
# cover X Y W H: a window laid over the screen there, once the server shows it.
cover() {
    local out="$work/cover${#COVERS[@]}.txt"
    "$cover_window" "$@" >"$out" &
    COVERS+=($!)
    wait_for_line "$out" '^covered$' 30 || fail "the covering window did not show"
}
uncover() {
    local pid
    for pid in "${COVERS[@]}"; do
        kill "$pid" && wait "$pid" || true
    done
    COVERS=()
}

# stats_after MARK: the frame lines after the MARK-th, as "gl_draws game_draws".
stats_after() { awk -v from="$1" '/^frame_stats / && ++n > from { print $5, $7 }' "$work/stderr.txt"; }
drawing_after() { stats_after "$1" | grep -qv '^0\.0 '; }
dropping_after() { stats_after "$1" | grep -q '^0\.0 '; }

cover 0 0 320 240
mark="$(frames_reported)"
wait_frames
wait_until 30 "partly covered, the game stopped drawing (see the frame lines in $work/stderr.txt)" \
    drawing_after "$mark"

cover 0 0 1280 1024
mark="$(frames_reported)"
wait_until 30 "wholly covered, the game still draws (see the frame lines in $work/stderr.txt)" \
    dropping_after "$mark"
# From the first frame left undrawn on: frames keep coming, and nothing is drawn in them.
mark="$(($(frames_reported) - 1))"
from="$(wc -l <"$log")"
wait_frames
wait_frames
covered="$(stats_after "$mark")"
bad="$(awk '$1 != "0.0" || $2 != "0.0"' <<<"$covered")"
[ -z "$bad" ] || fail "wholly covered, frames as 'gl_draws game_draws': $(tr '\n' ' ' <<<"$covered")"
[ "$(wc -l <"$log")" = "$from" ] || fail "frames were drawn while covered: $(tail -n "+$((from + 1))" "$log" | head -n 2)"

uncover
# The first frame after is drawn whole, and from it on the window is the whole frame.
wait_until 30 "uncovered, no whole frame was checked on the window (see $log)" \
    eval 'tail -n "+$((from + 1))" "$log" | grep -q " whole window_differs "'
wait_frames
wait_frames
first="$(tail -n "+$((from + 1))" "$log" | grep -n -m1 -E "^frame [0-9]+ whole" | cut -d: -f1)"
[ "$first" = 1 ] || fail "uncovered, the first frame was not drawn whole: $(tail -n "+$((from + 1))" "$log" | head -n 1)"
bad="$(tail -n "+$((from + first))" "$log" | grep -E 'differs [1-9]' | head -n 3 || true)"
[ -z "$bad" ] || fail "uncovered, the window is not the whole frame: $bad (see $log)"
blocks="$(screen black "$(shot uncovered)")"
[ "$blocks" = 0 ] || fail "uncovered, $blocks black blocks are left on the window (see $work/uncovered.png)"
expect_silence
echo "ok: partly covered drawn; wholly covered $(wc -l <<<"$covered") frame reports with nothing drawn; uncovered drawn whole"
