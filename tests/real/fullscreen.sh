#!/usr/bin/env bash
# Fullscreen under a real window manager (openbox): F11 fills the screen with the picture letterboxed and
# clicks still land on the right game pixels; Alt+Enter brings the 640x480 window back.
# Usage: fullscreen.sh EVENT-PROBE ARTIFACT-DIR   (exits 77, skipped, without openbox)
set -euo pipefail
command -v openbox >/dev/null || {
    echo "no openbox: fullscreen needs a window manager to grant it"
    exit 77
}
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$2"
start_window_manager
start_probe "$1"
xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" 10 10

clicked_at() {
    mark_reports
    xdotool mousemove --window "$wid" "$1" "$2" click 1
    expect_report "event 5 0 $3 $4" "click at $1,$2, $5"
}

xdotool key F11
wait_size "$wid" 1280 1024
wait_for_rest 0 0 1280 1024
import -window root "$work/fullscreen.png"
# 1280x1024 holds the picture twice over, with 32 rows of bar above and below.
clicked_at 201 133 100 50 "fullscreen"
clicked_at 1279 991 639 479 "fullscreen, last pixel"
read -r top < <(pixels "$work/fullscreen.png" 640 10)
# Nothing fills the probe's picture: the bars continue the house background.
near "$top" "16,21,31" 8 || fail "the bar above is $top, not the house background"

xdotool key alt+Return
wait_size "$wid" 640 480
wait_frames
clicked_at 100 50 100 50 "back in the window"
echo "fullscreen: F11 and Alt+Enter switch, clicks map in both"
