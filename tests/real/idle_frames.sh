#!/usr/bin/env bash
# An unchanged picture is not drawn again: the game resting on its help screen still gives 60 frames a
# second, but sends no draws to GL after its first frames; a resize draws the picture once more.
# Usage: idle_frames.sh GAME-BINARY ARTIFACT-DIR
set -euo pipefail
game="$(realpath "$1")"
work="$2"
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "$0")/xvfb_session.sh"
start_xvfb "$work"

(cd "$work" && VORPELUND_FRAME_STATS=1 exec "$game") >"$work/stdout.txt" 2>"$work/stats.txt" &
APP_PID=$!
wid="$(xdotool search --sync --onlyvisible --name '^Vorpelund 1\.30$' | head -n1)"
# Pointer away from every control, so nothing hovers.
xdotool mousemove 1200 1000
wait_for_line "$work/stats.txt" 'frame_stats' 10 || fail "no frame figures (see $work/stats.txt)"
# The trail left by the pointer fades within a couple of seconds.
sleep 5.2

# The last two seconds: paced frames, and no draw reaching GL.
tail -n 2 "$work/stats.txt" >"$work/resting.txt"
awk '{ if ($3 < 50 || $3 > 70) bad = "fps " $3; if ($5 != 0) bad = "gl_draws " $5 } END { if (bad) { print bad; exit 1 } }' \
    "$work/resting.txt" || fail "a resting help screen still draws: $(cat "$work/resting.txt")"

resize_window "$wid" 800 600
sleep 1.2
import -window "$wid" "$work/resized.png"
# The picture fills the new size: the dialog's panel is lit in the middle, not left black.
level="$(convert "$work/resized.png" -format '%[fx:int(255*(p{400,300}.r+p{400,300}.g+p{400,300}.b))]' info:)"
[ "$level" -gt 30 ] || fail "after a resize the picture was not drawn again (brightness $level at the centre)"
echo "ok: $(cat "$work/resting.txt" | tr '\n' ' ')"
