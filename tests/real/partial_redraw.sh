#!/usr/bin/env bash
# A frame redrawn only where it changed is the frame drawn whole, pixel for pixel: the real game runs
# with VORPELUND_DAMAGE_CHECK, which draws each partly redrawn frame whole as well and compares both the
# drawable and what the X server then shows. Scenes: the help over the board with the pointer on its
# buttons, the board at rest, removals with bursts and numbers in flight, refused clicks, a resize to a
# letterboxed scale, and an expose. Each scene must have been drawn in parts, and never differ.
# Usage: partial_redraw.sh GAME-BINARY ARTIFACT-DIR
set -euo pipefail
game="$(realpath "$1")"
work="$(realpath -m "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
board() { python3 "$here/../play/shot_board.py" "$@"; }
rm -rf "$work" && mkdir -p "$work"
. "$here/xvfb_session.sh"
start_xvfb "$work"
log="$work/check.txt"

(cd "$work" && VORPELUND_DAMAGE_CHECK="$log" exec "$game") >"$work/stdout.txt" 2>"$work/stderr.txt" &
APP_PID=$!
wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^Vorpelund 1\.30$' | head -n1)" ||
    fail "no game window (see $work/stderr.txt)"
xdotool windowmove --sync "$wid" 0 0

move() {
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep 0.1
    xdotool mousemove --window "$wid" "$(($1 + 1))" "$2"
    sleep 0.1
}
click() {
    move "$1" "$2"
    xdotool click 1
    sleep 0.1
}

# scene NAME: checks the log lines since the last scene; each must have had frames drawn in parts.
seen=0
scene() {
    local name="$1"
    wait_for_line "$log" 'window_' 10 || fail "$name: no frame was checked (see $log)"
    sleep 0.2
    local total
    total="$(wc -l <"$log")"
    tail -n "+$((seen + 1))" "$log" | head -n "$((total - seen))" >"$work/$name.txt"
    seen="$total"
    local parts shown bad
    parts="$(grep -c ' parts ' "$work/$name.txt" || true)"
    # A window being unmapped cannot be read back; those frames only count for the drawable.
    shown="$(grep -c ' window_differs ' "$work/$name.txt" || true)"
    bad="$(grep -E 'differs [1-9]' "$work/$name.txt" | head -n 3 || true)"
    [ -z "$bad" ] || fail "$name: a frame drawn in parts is not the whole frame: $bad (see $work/$name.txt)"
    [ "$parts" -ge 5 ] && [ "$shown" -ge 5 ] ||
        fail "$name: only $parts frames were drawn in parts, $shown of them read back (see $work/$name.txt)"
    import -window "$wid" "$work/$name.png"
    echo "ok: $name, $parts frames in parts"
}

# The help over the full board, the pointer over its buttons and off them. The start (the window mapping,
# the pacer learning that swaps do not wait) is not compared.
sleep 1.5
seen="$(wc -l <"$log")"
move 430 352
sleep 0.5
move 200 200
sleep 0.5
scene help

click 430 352
xdotool mousemove --window "$wid" 630 470
sleep 2.0
scene rest

# Removals with their bursts and the numbers flying to the score; clicks on the board that remove
# nothing shake.
import -window "$wid" "$work/before.png"
for _ in 1 2 3; do
    import -window "$wid" "$work/plan.png"
    read -r x y _ < <(board best "$work/plan.png") || break
    click "$x" "$y"
    sleep 0.4
done
sleep 2.0
scene removals

# Letterboxed at a scale that is not whole: rectangles round out onto the drawable.
lines="$(wc -l <"$log")"
resize_window "$wid" 900 600
sleep 0.5
tail -n "+$((lines + 1))" "$log" | grep -q ' whole' || fail "the resize was not drawn whole"
move 300 300
move 500 320
sleep 1.5
scene resized

# An expose: the window unmapped and mapped again is drawn whole, then in parts again.
lines="$(wc -l <"$log")"
xdotool windowunmap --sync "$wid"
sleep 0.3
xdotool windowmap --sync "$wid"
sleep 1.5
whole="$(tail -n "+$((lines + 1))" "$log" | grep -n -m1 ' whole' | cut -d: -f1)" ||
    fail "the expose was not drawn whole"
# Until the game has the expose, the server shows the window without its picture, as for any program.
seen=$((lines + whole))
scene exposed
