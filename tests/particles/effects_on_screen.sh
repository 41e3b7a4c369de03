#!/usr/bin/env bash
# The effects in the real game: the mouse trail follows the pointer and fades, a removal bursts over
# its group, and a landing score bursts at the score display. Screenshots stay in the artifact folder
# for a person to look at.
# Usage: effects_on_screen.sh GAME ARTIFACT-DIR
set -euo pipefail
game="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "$0")/../real/xvfb_session.sh"
start_xvfb "$work"

"$game" >"$work/stdout.txt" 2>"$work/stderr.txt" &
APP_PID=$!
wid="$(xdotool search --sync --onlyvisible --name '^Vorpelund 1.30$' | head -n1)"
xdotool windowmove --sync "$wid" 0 0
shot() { import -window "$wid" "$work/$1.png"; }

# count_changed A B X0 Y0 W H FUZZ: pixels of the rectangle whose colour differs between the shots A and B
# by more than FUZZ percent.
count_changed() {
    convert "$work/$1.png" -crop "${5}x${6}+${3}+${4}" +repage "$work/cut_a.png"
    convert "$work/$2.png" -crop "${5}x${6}+${3}+${4}" +repage "$work/cut_b.png"
    compare -metric AE -fuzz "$7%" "$work/cut_a.png" "$work/cut_b.png" null: 2>&1 || true
}
# count_bright IMAGE X0 Y0 W H: near-white pixels of the rectangle, as sparks and glows are at their core.
count_bright() {
    convert "$work/$1.png" -crop "${4}x${5}+${2}+${3}" +repage \
        -fx "(r>0.92 && g>0.86 && b>0.66) ? 1 : 0" -format "%[fx:int(mean*w*h+0.5)]" info:
}

# The trail is drawn above every screen, the help screen too. The pointer rests first, so that nothing
# of the start is left.
xdotool mousemove --window "$wid" 600 460
sleep 2
shot rest
for x in $(seq 150 6 350); do
    xdotool mousemove --window "$wid" "$x" 300
    sleep 0.02
done
shot trail
trail="$(count_changed rest trail 150 280 200 40 12)"
[ "$trail" -ge 150 ] || fail "the mouse trail lit $trail pixels along the pointer's path, expected 150 or more"
# Half a second after the last movement the trail stops; its particles die within a second.
sleep 2
shot trail_gone
left="$(count_changed rest trail_gone 150 280 200 40 6)"
[ "$left" -le 20 ] || fail "$left pixels of the trail were still lit two seconds after the pointer stopped"

# Off the help screen (its Play button), onto the board.
xdotool mousemove --window "$wid" 430 351 click 1
sleep 0.5
xdotool mousemove --window "$wid" 600 460
sleep 2
shot board
# The largest group of one kind, from the colour at each cell's centre (disc, diamond, triangle).
format=""
for c in $(seq 0 15); do
    for r in $(seq 0 17); do
        x=$((25 + 25 * c + 12))
        y=$((15 + 25 * r + 14))
        format+="$c $r %[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]\n"
    done
done
read -r gx gy gsize < <(
    convert "$work/board.png" -format "$format" info: | awk '
        { k = -1
          if ($5 > 150 && $3 < 150) k = 0
          else if ($3 > 180 && $4 > 110 && $5 < 100) k = 1
          else if ($3 > 150 && $5 > 110) k = 2
          kind[$1, $2] = k }
        END {
          best = 0
          for (c = 0; c < 16; c++) for (r = 0; r < 18; r++) {
            if (seen[c, r] || kind[c, r] < 0) continue
            n = 0; top = 1; sc[1] = c; sr[1] = r; seen[c, r] = 1
            while (top > 0) {
              a = sc[top]; b = sr[top]; top--; n++; last_c = a; last_r = b
              for (d = 0; d < 4; d++) {
                na = a + (d == 0) - (d == 1); nb = b + (d == 2) - (d == 3)
                if (na < 0 || na > 15 || nb < 0 || nb > 17 || seen[na, nb]) continue
                if (kind[na, nb] != kind[c, r]) continue
                seen[na, nb] = 1; top++; sc[top] = na; sr[top] = nb
              }
            }
            if (n > best) { best = n; bc = last_c; br = last_r }
          }
          print 25 + 25 * bc + 12, 15 + 25 * br + 12, best
        }')
[ "$gsize" -ge 3 ] || fail "no group of three on the board (is the help screen still open? see $work/board.png)"

# The pointer goes to the group and rests, so that its trail is gone before the click.
xdotool mousemove --window "$wid" "$gx" "$gy"
sleep 1.5
shot before_click
xdotool click 1
sleep 0.05
shot burst
# The score lands 1.5 s after the click and bursts at the score display: shots first, counted after.
for i in $(seq 1 30); do
    sleep 0.05
    shot "landing$i"
done

before="$(count_bright before_click 25 15 400 450)"
after="$(count_bright burst 25 15 400 450)"
[ "$after" -ge $((before + 40)) ] ||
    fail "a removal of $gsize cells lit $before then $after bright pixels on the board, expected 40 more"
base="$(count_bright before_click 540 0 100 80)"
most=0
for i in $(seq 1 30); do
    n="$(count_bright "landing$i" 540 0 100 80)"
    [ "$n" -gt "$most" ] && most="$n"
done
[ "$most" -ge $((base + 40)) ] ||
    fail "the landing score lit at most $most bright pixels at the score display (before: $base), expected 40 more"
echo "trail $trail lit, $left left; burst of $gsize cells $before -> $after; landing $base -> $most"
