#!/usr/bin/env bash
# The menu controls for real: runs controls_probe under its own Xvfb, clicks the check box, types into
# the edit field, hovers and presses buttons with xdotool, screenshots the game window on the way and
# checks the pictures. The screenshots stay in the artefact folder for a person to look at.
# Usage: controls_on_screen.sh <controls_probe> <artefact folder>
set -euo pipefail
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$2" 800x600
probe="$1"
out="$work"

(cd "$work" && VORPELUND_FRAME_STATS=0.1 exec "$probe" show "$out") >"$work/stdout.txt" 2>"$work/stderr.txt" &
APP_PID=$!
wait_until 60 "controls_probe window not ready" eval '[ -e "$out/ready" ] || ! kill -0 "$APP_PID" 2>/dev/null'
kill -0 "$APP_PID" 2>/dev/null || fail "controls_probe ended before its window was ready"
find_window

# A move onto a control first: the window presses only what the pointer was found over.
point 68 308
xdotool click 1
wait_frames
point 150 352
xdotool type --delay 40 "Player 1"
wait_frames
point 530 75
wait_for_rest 0 0 640 480
import -window "$wid" "$out/hover.png"
point 530 118
xdotool mousedown 1
wait_for_rest 0 0 640 480
import -window "$wid" "$out/pressed.png"
xdotool mouseup 1
wait_frames
touch "$out/stop"
wait_for_exit 30 || fail "controls_probe did not stop"
[ "$APP_STATUS" = 0 ] || fail "controls_probe ended with status $APP_STATUS: $(game_said)"
stop_session
"$probe" check "$out"
