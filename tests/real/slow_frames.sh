#!/usr/bin/env bash
# Frames slower than the display: input still gets through between them, so a slow machine can still be
# played and quit.
# Usage: slow_frames.sh EVENT-PROBE ARTIFACT-DIR
set -euo pipefail
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$2"
start_probe "$1" slow
log="$work/events.txt"
wait_frames
xdotool mousemove --window "$wid" 200 120 click 1
wait_for_line "$log" '^event 5 0 200 120$' 30 || fail "a click never arrived between slow frames (see $log)"
xdotool key --window "$wid" Escape
wait_for_exit 30 || fail "Escape did not end the slow probe"
[ "$APP_STATUS" = 0 ] || fail "the slow probe ended with status $APP_STATUS"
echo "ok: input reaches a game whose frames take longer than the display's"
