#!/usr/bin/env bash
# The effects in the real game: the mouse trail follows the pointer and fades, a removal bursts over
# its group, and a landing score bursts at the score display. Screenshots stay in the artifact folder
# for a person to look at.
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

# The trail is drawn above every screen, the help screen too. The pointer rests first, so that nothing
# of the start is left.
xdotool mousemove --window "$wid" 600 460
wait_for_rest
shot rest >/dev/null
# The pointer sweeps at a hand's pace (300 pixels a second), so that the trail is laid along its path.
sweep=()
for x in $(seq 150 6 350); do
    sweep+=(mousemove --window "$wid" "$x" 300 sleep 0.02)
done
# The window is read while it sweeps, and until the trail shows.
xdotool "${sweep[@]}" &
trail="$(screen watch-change "$wid" "$work/rest.png" 150 280 350 320 150 20)" ||
    fail "the mouse trail lit at most $trail pixels along the pointer's path, expected 150 or more"
wait $!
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
score_box=(540 0 640 80)
# The board with the group lit under the pointer: what the burst adds to.
before="$(screen bright "$before_click" "${board_box[@]}")"
base="$(screen bright "$before_click" "${score_box[@]}")"
# The burst shows at once and is over by the time the cells have fallen: the reads start with the click.
# The score lands 1.5 s after the click and bursts in its spot at (600, 25).
after="$(screen click-watch "$wid" "${board_box[@]}" $((before + 40)) 20 "$work/burst.ppm")" ||
    fail "a removal of $gsize cells lit $before then at most $after bright pixels on the board, expected 40 more"
most="$(screen watch "$wid" "${score_box[@]}" $((base + 40)) 20 "$work/landing.ppm")" ||
    fail "the landing score lit at most $most bright pixels at the score display (before: $base), expected 40 more"
shot landed >/dev/null
echo "trail $trail lit, $left left; burst of $gsize cells $before -> $after; landing $base -> $most"
