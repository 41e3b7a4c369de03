#!/usr/bin/env bash
# Real X input into the real backend: clicks arrive as game events at game coordinates, also after the
# window was resized to a scaled or letterboxed size; keys, typed text, frames that keep coming, and Exit.
# Usage: input.sh EVENT-PROBE ARTIFACT-DIR
set -euo pipefail
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$2"
start_probe "$1"
[ "$(window_size "$wid")" = "640 480" ] || fail "window is $(window_size "$wid"), not 640 480"

click_at() {
    mark_reports
    xdotool mousemove --window "$wid" "$1" "$2" click 1
}

click_at 100 50
expect_report "event 5 0 100 50" "click at 640x480"
expect_report "event 7 0 100 50" "release at 640x480"
expect_report "event 8 0 100 50" "move at 640x480"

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
    # A frame begun after the resize: the program knows its new size.
    wait_frames
    click_at "$wx" "$wy"
    expect_report "event 5 0 $gx $gy" "$what"
done
resize_window "$wid" 640 480

# Keys in the game's codes; '.' types a character but is not the Delete key (both are 46).
xdotool windowfocus --sync "$wid"
xdotool mousemove --window "$wid" 320 240
mark_reports
xdotool key BackSpace Delete Left Right Up Down Tab Return a period
# Characters off the keyboard's map are typed through a keycode xdotool maps for a moment: slow enough
# that the program has read the new map before the key arrives, also on a busy machine.
xdotool type --delay 200 'é€x'
for e in "11 8" "12 8" "11 46" "11 37" "11 39" "11 38" "11 40" "11 9" "11 13" "11 65" "13 97" "13 46" \
    "13 233" "13 120"; do
    expect_report "event $e 320 240" "key or character $e"
done
[ "$(grep -c '^event 11 46 ' "$work/events.txt")" = 1 ] || fail "'.' was reported as the Delete key"
grep -Eq '^event 13 (8364|172) ' "$work/events.txt" && fail "a character beyond Latin-1 reached the game"

# Frames keep coming while nothing happens (how many a second is the benchmarks' business).
wait_frames

# Escape makes the probe call TPlatform::Exit: the next event is the exit event, and it ends cleanly.
mark_reports
xdotool key Escape
expect_report "event 4 0 320 240" "exit after Exit()"
wait_for_exit 30 || fail "the probe still runs 30 s after Exit()"
[ "$APP_STATUS" = 0 ] || fail "the probe ended with status $APP_STATUS"
expect_silence
echo "input: all cases passed"
