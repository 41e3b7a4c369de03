#!/usr/bin/env bash
# The effects in the real game: the mouse trail follows the pointer and fades, a removal lights the
# window (its sparks or its number), and a landing score bursts at the score display. Screenshots stay in
# the artifact folder for a person to look at.
# Usage: effects_on_screen.sh GAME ARTIFACT-DIR
set -euo pipefail
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$2"
start_game "$1"

# count_changed A B X0 Y0 W H FUZZ: pixels of the rectangle whose colour differs between the shots A and B
# by more than FUZZ percent.
count_changed() {
    convert "$work/$1.png" -crop "${5}x${6}+${3}+${4}" +repage "$work/cut_a.png"
    convert "$work/$2.png" -crop "${5}x${6}+${3}+${4}" +repage "$work/cut_b.png"
    compare -metric AE -fuzz "$7%" "$work/cut_a.png" "$work/cut_b.png" null: 2>&1 || true
}

fail_with_shot() {
    shot failed >/dev/null
    fail "$@"
}

# The trail is drawn above every screen, the help screen too. The pointer rests first, so that nothing
# of the start is left.
xdotool mousemove --window "$wid" 600 460
wait_for_rest
shot rest >/dev/null
# The window is read from the start of the sweep on, for what the trail lights along the pointer's path.
watch_change "$work/trail.txt" "$wid" "$work/rest.png" 150 280 350 320 150 60
# The pointer sweeps in steps, each seen by a frame of the game however busy the machine is.
for x in $(seq 150 20 350); do
    xdotool mousemove --window "$wid" "$x" 300
    mark="$(frames_reported)"
    wait_until "$PATIENCE" "the game drew no frames" eval '[ "$(frames_reported)" -gt "$mark" ]'
done
wait "$WATCH_PID" ||
    fail "the mouse trail lit $(cat "$work/trail.txt") pixels along the pointer's path, expected 150 or more"
trail="$(cat "$work/trail.txt")"
shot trail >/dev/null
# Half a second after the last movement the trail stops; its particles die within a second.
wait_for_rest
shot trail_gone >/dev/null
left="$(count_changed rest trail_gone 150 280 200 40 6)"
[ "$left" -le 20 ] || fail "$left pixels of the trail were still lit once the picture came to rest"

# Off the help screen (its Play button), onto the board.
close_help
board="$(shot board)"
read -r gx gy gsize < <(screen best "$board") ||
    fail "no group of three on the board (is the help screen still open? see $board)"

# The pointer goes to the group and rests, so that its trail is gone before the click.
point "$gx" "$gy"
wait_for_rest
before_click="$(shot before_click)"
board_box=(25 15 425 465)
# The top right corner where the score lands, below the frame strip that moves for ever.
corner_box=(540 12 640 80)
# The window with the group lit under the pointer: the removal's light is what it has not.
"$WINDOW_GRAB" "$wid" >"$work/lit.ppm"
before="$(screen bright "$before_click" "${board_box[@]}")"
# The score flies to the top right corner, 1.5 s after the click, and bursts there in golden sparks. The
# number is white on its way, the sparks only for their first hundredths of a second: on a busy machine a
# frame may show the number there once or not at all, and the sparks only golden. So what counts is what
# the number, its trail and the sparks change there, added up over every read from the click on.
watch_change "$work/landing.txt" "$wid" "$before_click" "${corner_box[@]}" 40 "$((PATIENCE + 20))"
# The reads start with the click. The sparks live a tenth of a second (their curves are checked without
# a window): on a busy machine no frame may fall within that, so the removal counts as lit by its sparks
# or by its number, white on its way to the score.
after="$(screen click-watch "$wid" 0 0 640 480 40 20 "$work/burst.ppm" --over "$work/lit.ppm")" ||
    fail_with_shot "a removal of $gsize cells lit at most $after bright pixels beside the $before of its lit group, expected 40"
wait "$WATCH_PID" ||
    fail_with_shot "the landing score changed $(cat "$work/landing.txt") pixels at the top right corner, expected 40 or more"
landing="$(cat "$work/landing.txt")"
shot landed >/dev/null
echo "trail $trail lit, $left left; burst of $gsize cells lit $after more than the $before of the lit group; landing changed $landing"
