#!/usr/bin/env bash
# Takes the README's pictures from the real game on its own Xvfb, played with real X input: a still of a
# game under way (a group lit under the pointer with its worth, another bursting, its number in flight)
# and an animated GIF at the window's own size of a hover, a removal, the fall, the number's flight and
# landing, and then the move taken back by the panel's undo button (the rewind), when the game has one.
# Usage: docs/make-pictures.sh GAME [OUT-DIR]   (OUT-DIR defaults to docs/, beside this script)
set -euo pipefail
if [ -z "${VORPELUND_PICTURES_DISPLAY:-}" ]; then
    VORPELUND_PICTURES_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
game="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
out="$(realpath -m "${2:-$here}")"
board() { python3 "$here/../tests/support/screen.py" "$@"; }
# The middle of a control of the in-game screen, from the game's own data; nothing when it has none.
control() { python3 "$here/../tests/support/screen.py" control "$(dirname "$game")/data" "$1" 2>/dev/null || true; }
work="$(mktemp -d)"
game_pid=""
finish() {
    if [ -n "$game_pid" ]; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT
mkdir -p "$out"

SDL_AUDIODRIVER=dummy "$game" >"$work/stdout.txt" 2>"$work/stderr.txt" &
game_pid=$!
wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^Vorpelund 1\.30$' | head -n1)"
sleep 0.5

shot() { import -window "$wid" "$1"; }
# The pointer onto a point in two steps, as SDL needs a real motion.
point() {
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep 0.05
    xdotool mousemove --window "$wid" "$(($1 + 1))" "$2"
}
park() {
    xdotool mousemove --window "$wid" 630 470
    sleep 1.5
}
# The largest group on the board as it is now: "X Y SIZE" of its first cell.
largest() {
    shot "$work/board.png"
    board best "$work/board.png"
}

# The help's Play button, then two moves so that the score shows something.
point 430 352
sleep 0.1
xdotool click 1
park
for _ in 1 2; do
    read -r x y _ < <(largest)
    point "$x" "$y"
    sleep 0.1
    xdotool click 1
    park
done

# The animation: the pointer comes onto the largest group and rests, the click, the fall and the
# number's flight and landing; frames as fast as import takes them, each shown for its own time.
read -r x y _ < <(largest)
frames=()
stamps=()
# The build's fast window reader when there is one (tens of frames a second), else ImageMagick's import.
grabber="${WINDOW_GRAB:-$(dirname "$game")/tests/support/window_grab}"
grab() {
    local name
    if [ -x "$grabber" ]; then
        name="$(printf '%s/frame%03d.ppm' "$work" "${#frames[@]}")"
        "$grabber" "$wid" 0 0 640 480 >"$name"
    else
        name="$(printf '%s/frame%03d.png' "$work" "${#frames[@]}")"
        shot "$name"
    fi
    frames+=("$name")
    stamps+=("$(date +%s%N)")
}
end=$(($(date +%s%N) + 700000000))
grab
point "$((x - 60))" "$((y + 40))"
while [ "$(date +%s%N)" -lt "$end" ]; do grab; done
point "$x" "$y"
end=$(($(date +%s%N) + 800000000))
while [ "$(date +%s%N)" -lt "$end" ]; do grab; done
xdotool click 1
end=$(($(date +%s%N) + 2400000000))
while [ "$(date +%s%N)" -lt "$end" ]; do grab; done
# The move taken back: the pointer goes to the undo button and clicks it; the cells rise back into place
# and the points fly from the score back to the group.
read -r ux uy < <(control ID_UNDO) || true
if [ -n "${ux:-}" ]; then
    point "$ux" "$uy"
    end=$(($(date +%s%N) + 500000000))
    while [ "$(date +%s%N)" -lt "$end" ]; do grab; done
    xdotool click 1
    end=$(($(date +%s%N) + 2400000000))
    while [ "$(date +%s%N)" -lt "$end" ]; do grab; done
else
    echo "pictures: the game has no undo button; the animation ends with the landing" >&2
fi
args=()
for i in "${!frames[@]}"; do
    if [ "$i" -lt $((${#frames[@]} - 1)) ]; then
        delay=$(((${stamps[$((i + 1))]} - ${stamps[$i]}) / 10000000))
    else
        delay=150
    fi
    args+=(-delay "$delay" "${frames[$i]}")
done
# The window's own size, undithered: text and edges stay crisp. A shared palette and only the changed
# parts of each frame keep the file small.
convert "${args[@]}" -dither none -colors 128 -fuzz 2% -layers OptimizePlus -layers OptimizeTransparency -loop 0 "$out/play.gif"

# The still: a group bursting with its number in flight, the next group lit under the resting pointer.
park
read -r x y _ < <(largest)
point "$x" "$y"
sleep 0.1
xdotool click 1
read -r x y _ < <(largest)
point "$x" "$y"
sleep 0.05
shot "$out/screenshot.png"
echo "pictures: $out/screenshot.png, $out/play.gif ($(stat -c %s "$out/play.gif") bytes, ${#frames[@]} frames)"
