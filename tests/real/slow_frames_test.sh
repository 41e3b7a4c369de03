#!/usr/bin/env bash
# Frames slower than the display: input still gets through between them, so a slow machine can still be
# played and quit.
# Usage: slow_frames_test.sh EVENT-PROBE ARTIFACT-DIR
set -euo pipefail
probe="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "$0")/xvfb_session.sh"
start_xvfb "$work"

log="$work/events.txt"
"$probe" slow >"$log" 2>"$work/stderr.txt" &
APP_PID=$!
wait_for_line "$log" '^ready$' 20 || fail "the probe drew no first frame (see $work/stderr.txt)"
wid="$(xdotool search --sync --onlyvisible --name '^Vorpelund probe$' | head -n1)"
xdotool windowmove --sync "$wid" 0 0
sleep 1
xdotool mousemove --window "$wid" 200 120 click 1
wait_for_line "$log" '^event 5 0 200 120$' 5 || fail "a click never arrived between slow frames (see $log)"
xdotool key --window "$wid" Escape
wait_for_exit 5 || fail "Escape did not end the slow probe"
[ "$APP_STATUS" = 0 ] || fail "the slow probe ended with status $APP_STATUS"
echo "ok: input reaches a game whose frames take longer than the display's"
