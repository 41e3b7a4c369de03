#!/usr/bin/env bash
# Fullscreen under a real window manager (openbox): F11 fills the screen with the picture letterboxed and
# clicks still land on the right game pixels; Alt+Enter brings the 640x480 window back.
# Usage: fullscreen_test.sh EVENT-PROBE ARTIFACT-DIR   (exits 77, skipped, without openbox)
set -euo pipefail
probe="$1"
work="$2"
command -v openbox >/dev/null || {
    echo "no openbox: fullscreen needs a window manager to grant it"
    exit 77
}
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "$0")/xvfb_session.sh"
start_xvfb "$work"
start_window_manager "$work"

log="$work/events.txt"
"$probe" >"$log" 2>"$work/stderr.txt" &
APP_PID=$!
wait_for_line "$log" '^ready$' 20 || fail "the probe drew no first frame"
wid="$(xdotool search --sync --onlyvisible --name '^Vorpelund probe$' | head -n1)"
xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" 10 10

# wait_size W H: the window manager has given the window that size.
wait_size() {
    for _ in $(seq 100); do
        [ "$(window_size "$wid")" = "$1 $2" ] && return 0
        sleep 0.05
    done
    fail "window is $(window_size "$wid"), expected $1 $2"
}
clicked_at() {
    local mark
    mark="$(wc -l <"$log")"
    xdotool mousemove --window "$wid" "$1" "$2" click 1
    for _ in $(seq 100); do
        tail -n +"$((mark + 1))" "$log" | grep -x -- "event 5 0 $3 $4" >/dev/null && return 0
        sleep 0.05
    done
    fail "click at $1,$2 did not arrive at $3,$4 ($5)"
}

xdotool key F11
wait_size 1280 1024
sleep 0.3
import -window root "$work/fullscreen.png"
# 1280x1024 holds the picture twice over, with 32 rows of bar above and below.
clicked_at 201 133 100 50 "fullscreen"
clicked_at 1279 991 639 479 "fullscreen, last pixel"
read -r top < <(pixels "$work/fullscreen.png" 640 10)
# Nothing fills the probe's picture: the bars continue the house background.
near "$top" "16,21,31" 8 || fail "the bar above is $top, not the house background"

xdotool key alt+Return
wait_size 640 480
sleep 0.3
clicked_at 100 50 100 50 "back in the window"
echo "fullscreen: F11 and Alt+Enter switch, clicks map in both"
