#!/usr/bin/env bash
# Real-window text placement: runs text_probe under its own Xvfb, screenshots the game window, and checks
# the texts' bright pixels against the boxes the alignment rules give. The screenshot stays in the
# artefact folder for a person to look at.
# Usage: text_on_screen.sh <text_probe> <artefact folder>
set -euo pipefail
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$2" 800x600
probe="$1"
out="$work"

(cd "$work" && exec "$probe" show "$out/boxes.txt" "$out/ready" "$out/stop") >"$work/stdout.txt" 2>"$work/stderr.txt" &
APP_PID=$!
wait_until 60 "text_probe window not ready" eval '[ -e "$out/ready" ] || ! kill -0 "$APP_PID" 2>/dev/null'
kill -0 "$APP_PID" 2>/dev/null || fail "text_probe ended before its window was ready"
find_window
import -window "$wid" "$out/text_on_screen.png"
touch "$out/stop"
wait_for_exit 30 || fail "text_probe did not stop"
[ "$APP_STATUS" = 0 ] || fail "text_probe ended with status $APP_STATUS"
stop_session
"$probe" check "$out/text_on_screen.png" "$out/boxes.txt"
