#!/usr/bin/env bash
# A frame redrawn only where it changed is the frame drawn whole, pixel for pixel: the real game runs
# with VORPELUND_DAMAGE_CHECK, which draws each partly redrawn frame whole as well and compares both the
# drawable and what the X server then shows. Scenes: the help over the board with the pointer on its
# buttons, the board at rest, removals with bursts and numbers in flight, refused clicks, a resize to a
# letterboxed scale, and an expose. Each scene must have been drawn in parts, and never differ.
# Usage: partial_redraw.sh GAME-BINARY ARTIFACT-DIR
set -euo pipefail
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$2"
log="$work/check.txt"
start_game env VORPELUND_DAMAGE_CHECK="$log" "$(realpath "$1")"

# scene NAME: checks the log lines since the last scene; each must have had frames drawn in parts.
seen=0
scene() {
    local name="$1"
    wait_for_line "$log" 'window_' 10 || fail "$name: no frame was checked (see $log)"
    # The frames drawn so far have all been checked and written.
    wait_frames
    local total
    total="$(wc -l <"$log")"
    # Read in one go: a pipe cut short by its reader would end the script under pipefail.
    sed -n "$((seen + 1)),${total}p" "$log" >"$work/$name.txt"
    seen="$total"
    local parts shown bad
    parts="$(grep -c ' parts ' "$work/$name.txt" || true)"
    # A window being unmapped cannot be read back; those frames only count for the drawable.
    shown="$(grep -c ' window_differs ' "$work/$name.txt" || true)"
    bad="$(grep -E 'differs [1-9]' "$work/$name.txt" | head -n 3 || true)"
    [ -z "$bad" ] || fail "$name: a frame drawn in parts is not the whole frame: $bad (see $work/$name.txt)"
    [ "$parts" -ge 5 ] && [ "$shown" -ge 5 ] ||
        fail "$name: only $parts frames were drawn in parts, $shown of them read back (see $work/$name.txt)"
    shot "$name" >/dev/null
    echo "ok: $name, $parts frames in parts"
}

# The help over the full board, the pointer over its buttons and off them. The start (the window mapping,
# the pacer learning that swaps do not wait) is not compared.
wait_for_rest
seen="$(wc -l <"$log")"
read -r px py < <(control ID_HELP_PLAY)
point "$px" "$py"
wait_for_rest
point 200 200
wait_for_rest
scene help

click "$px" "$py"
park_pointer
wait_for_rest
scene rest

# Removals with their bursts and the numbers flying to the score; clicks on the board that remove
# nothing shake.
shot before >/dev/null
for _ in 1 2 3; do
    read -r x y _ < <(screen best "$(shot plan)") || break
    click "$x" "$y"
done
park_pointer
wait_for_rest
scene removals

# Letterboxed at a scale that is not whole: rectangles round out onto the drawable.
lines="$(wc -l <"$log")"
resize_window "$wid" 900 600
wait_until "$PATIENCE" "the resize was not drawn whole" eval 'tail -n "+$((lines + 1))" "$log" | grep -q " whole"'
point 300 300
point 500 320
# The frame strips, scaled by 1.25, lie on rows 10 to 15 and 585 to 590.
wait_for_rest 0 16 900 585
scene resized

# An expose: the window unmapped and mapped again is drawn whole, then in parts again.
lines="$(wc -l <"$log")"
xdotool windowunmap --sync "$wid"
wait_frames
xdotool windowmap --sync "$wid"
wait_until "$PATIENCE" "the expose was not drawn whole" eval 'tail -n "+$((lines + 1))" "$log" | grep -q " whole"'
whole="$(tail -n "+$((lines + 1))" "$log" | grep -n -m1 ' whole' | cut -d: -f1)"
# Until the game has the expose, the server shows the window without its picture, as for any program.
seen=$((lines + whole))
# Then frames drawn in parts again, as the frame strips move.
wait_until "$PATIENCE" "no frame drawn in parts after the expose" \
    eval '[ "$(tail -n "+$((seen + 1))" "$log" | grep -c " window_differs ")" -ge 5 ]'
scene exposed
