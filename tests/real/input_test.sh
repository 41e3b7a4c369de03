#!/usr/bin/env bash
# Real X input into the real backend: clicks arrive as game events at game coordinates, also after the
# window was resized to a scaled or letterboxed size; keys, typed text, frame pacing and Exit.
# Usage: input_test.sh EVENT-PROBE ARTIFACT-DIR
set -euo pipefail
probe="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "$0")/xvfb_session.sh"
start_xvfb "$work"

log="$work/events.txt"
"$probe" fps >"$log" 2>"$work/stderr.txt" &
APP_PID=$!
wait_for_line "$log" '^ready$' 20 || fail "the probe drew no first frame (see $work/stderr.txt)"
wid="$(xdotool search --sync --onlyvisible --name '^Vorpelund probe$' | head -n1)"
[ "$(window_size "$wid")" = "640 480" ] || fail "window is $(window_size "$wid"), not 640 480"
# To the screen's corner, so that the largest size still lies on the screen.
xdotool windowmove --sync "$wid" 0 0

# mark: remembers how far the log is; expect_event EVENT WHAT: a line "event EVENT" came after the mark.
mark=0
set_mark() { mark="$(wc -l <"$log")"; }
expect_event() {
    for _ in $(seq 100); do
        tail -n +"$((mark + 1))" "$log" | grep -x -- "event $1" >/dev/null && return 0
        sleep 0.05
    done
    fail "no 'event $1' ($2) after line $mark of $log"
}
click() {
    set_mark
    xdotool mousemove --window "$wid" "$1" "$2" click 1
}

click 100 50
expect_event "5 0 100 50" "click at 640x480"
expect_event "7 0 100 50" "release at 640x480"
expect_event "8 0 100 50" "move at 640x480"

cases=(
    # window size | click in window | game point  | what
    "1280 960      201 101           100 50        twice the size"
    "1280 960      1279 959          639 479       twice the size, last pixel"
    "1000 480      280 50            100 50        bars left and right"
    "1000 480      50 100            -130 100      click on the left bar"
    "640 720       100 170           100 50        bars above and below"
    "960 720       150 75            100 50        one and a half times"
)
for row in "${cases[@]}"; do
    read -r w h wx wy gx gy what <<<"$row"
    resize_window "$wid" "$w" "$h"
    sleep 0.2
    click "$wx" "$wy"
    expect_event "5 0 $gx $gy" "$what"
done
resize_window "$wid" 640 480

# Keys in the game's codes; '.' types a character but is not the Delete key (both are 46).
xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" 320 240
set_mark
xdotool key BackSpace Delete Left Right Up Down Tab Return a period
# Characters off the keyboard's map are typed through a keycode xdotool maps for a moment: slow enough
# that the program has read the new map before the key arrives, also on a busy machine.
xdotool type --delay 200 'é€x'
for e in "11 8" "12 8" "11 46" "11 37" "11 39" "11 38" "11 40" "11 9" "11 13" "11 65" "13 97" "13 46" \
    "13 233" "13 120"; do
    expect_event "$e 320 240" "key or character $e"
done
[ "$(grep -c '^event 11 46 ' "$log")" = 1 ] || fail "'.' was reported as the Delete key"
grep -Eq '^event 13 (8364|172) ' "$log" && fail "a character beyond Latin-1 reached the game"

# Paced to the display (a 60 Hz timer under Xvfb), not a busy loop, and frames keep coming.
wait_for_line "$log" '^fps ' 5 || fail "no frame figure"
grep '^fps ' "$log" | tail -n +2 | awk '$2 < 20 || $2 > 75 { bad = 1 } END { exit bad }' ||
    fail "frames per second out of 20..75: $(grep '^fps ' "$log" | tr '\n' ' ')"

# Escape makes the probe call TPlatform::Exit: the next event is the exit event, and it ends cleanly.
set_mark
xdotool key Escape
expect_event "4 0 320 240" "exit after Exit()"
status=0
wait "$APP_PID" || status=$?
APP_PID=""
[ "$status" = 0 ] || fail "the probe ended with status $status"
[ ! -s "$work/stderr.txt" ] || fail "the backend wrote to stderr: $(head -c 300 "$work/stderr.txt")"
echo "input: all cases passed"
