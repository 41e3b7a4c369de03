#!/usr/bin/env bash
# An unchanged picture is not drawn again: the game resting on its help screen still gives frames, but
# sends no draws to GL once it is at rest; a resize draws the picture once more.
# Usage: idle_frames.sh GAME-BINARY ARTIFACT-DIR
set -euo pipefail
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$2"
start_game "$1"
# Pointer away from every control and off the window, so that nothing hovers.
xdotool mousemove 1200 1000
wait_for_rest

# A second of frames at rest: frames keep coming, and no draw reaches GL.
mark="$(frames_reported)"
wait_until 30 "no frames came on the resting help screen" eval '[ "$(frames_reported)" -ge $((mark + 11)) ]'
awk -v from=$((mark + 2)) '/^frame_stats / && ++n >= from && n < from + 10' "$work/stderr.txt" >"$work/resting.txt"
awk '$5 != 0 { bad = "gl_draws " $5 } END { if (bad) { print bad; exit 1 } }' "$work/resting.txt" ||
    fail "a resting help screen still draws: $(tr '\n' ' ' <"$work/resting.txt")"

resize_window "$wid" 800 600
# The picture fills the new size: the dialog's panel is lit in the middle, not left black.
lit_centre() {
    import -window "$wid" "$work/resized.png" 2>/dev/null &&
        [ "$(convert "$work/resized.png" -format '%[fx:int(255*(p{400,300}.r+p{400,300}.g+p{400,300}.b))]' info:)" -gt 30 ]
}
wait_until 30 "after a resize the picture was not drawn again (see $work/resized.png)" lit_centre
expect_silence
echo "ok: $(tr '\n' ' ' <"$work/resting.txt")"
