#!/usr/bin/env bash
# The real game at 640x480, at 1280x960 and fullscreen on a 1920x1200 screen (scale 2.5), under a real
# window manager: clicks remove the group under them at every size, the letterbox bars continue the
# background, the window keeps at least half the game's size, and at 640x480 no sharper file is even
# opened. With the sharper art in the data, text edges in the score panel stay about one screen pixel
# wide at every size. Screenshots stay in ARTIFACT-DIR.
# Usage: scaled_game.sh GAME ARTIFACT-DIR   (exits 77, skipped, without openbox)
set -euo pipefail
command -v openbox >/dev/null || {
    echo "no openbox: fullscreen needs a window manager to grant it"
    exit 77
}
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$2" 1920x1200
start_window_manager

# Which files the game opens, where the machine lets a process be traced.
opens="$work/opens.txt"
tracer=()
if strace -f -qq -o /dev/null true 2>/dev/null; then
    tracer=(strace -f -qq -e trace=openat,openat2 -o "$opens")
    # Where the kernel can, only the opens stop the game: Mesa's threads otherwise stop at every call.
    if [ -z "$(strace -f --seccomp-bpf -qq -e trace=openat,openat2 -o /dev/null true 2>&1)" ]; then
        tracer=(strace -f --seccomp-bpf -qq -e trace=openat,openat2 -o "$opens")
    fi
    # The leak checker of a sanitised build cannot run under a tracer.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fi
start_game "${tracer[@]}" "$(realpath "$1")"
xdotool windowfocus --sync "$wid"

xprop -id "$wid" WM_NORMAL_HINTS | grep -q 'minimum size: 320 by 240' ||
    fail "the window does not keep half the game's size: $(xprop -id "$wid" WM_NORMAL_HINTS | tr '\n' ' ')"
if [ ${#tracer[@]} -gt 0 ]; then
    grep -q 'textures/cells\.png' "$opens" || fail "the trace of opened files is empty (see $opens)"
    ! grep -E '@[23]x\.png' "$opens" >/dev/null || fail "at 640x480 a sharper file was opened: $(grep -E '@[23]x' "$opens" | head -n1)"
fi

# The picture's box in the window: the largest 4:3 rectangle, centred (W H set by at_size).
box_w=640 box_h=480 box_x=0 box_y=0
at_size() {
    local w="$1" h="$2"
    if [ $((w * 480)) -le $((h * 640)) ]; then
        box_w=$w box_h=$(((w * 480 + 320) / 640))
    else
        box_h=$h box_w=$(((h * 640 + 240) / 480))
    fi
    box_x=$(((w - box_w) / 2)) box_y=$(((h - box_h) / 2))
}
# to_window GX GY: the window pixel showing the game pixel.
to_window() { echo "$((box_x + (2 * $1 + 1) * box_w / 1280)) $((box_y + (2 * $2 + 1) * box_h / 960))"; }
click_game() {
    local x y
    read -r x y < <(to_window "$1" "$2")
    click "$x" "$y"
}
# The picture at rest: the box but the frame strips above and below the well (rows 8 to 11 and 468 to
# 471 of the game).
rest() {
    local x0 y0 x1 y1
    read -r x0 y0 < <(to_window 0 12)
    read -r x1 y1 < <(to_window 639 467)
    wait_for_rest "$x0" "$y0" "$x1" "$y1"
}
# Off the board and the score, so that the mouse trail lies over neither.
park_pointer() {
    read -r x y < <(to_window "${PARK[@]}")
    xdotool mousemove --window "$wid" "$x" "$y"
}
# shot NAME: the window, and the picture brought to the game's 640x480 for reading the board.
shot() {
    import -window "$wid" "$work/$1.png"
    convert "$work/$1.png" -crop "${box_w}x${box_h}+${box_x}+${box_y}" +repage -resize '640x480!' \
        "$work/$1-640.png"
}

# One move at the current size: the largest group clicked by its place on screen, and the board seen to be
# what the rules leave. The number lands 1.5 s after the click; its burst and trails are gone 0.9 s later.
edges=()
move() {
    local name="$1" x y size
    park_pointer
    rest
    shot "$name-before"
    read -r x y size < <(screen move "$work/$name-before-640.png" "$work/$name-predicted.txt") ||
        fail "no board to play on $name-before-640.png"
    click_game "$x" "$y"
    park_pointer
    rest
    shot "$name-after"
    screen check "$work/$name-after-640.png" "$work/$name-predicted.txt" ||
        fail "$name: the click at game $x, $y did not remove its group of $size"
    # The score panel's texts: the labels and the digits, inside their plates.
    local x0 y0 x1 y1
    read -r x0 y0 < <(to_window 456 346)
    read -r x1 y1 < <(to_window 612 446)
    edges+=("$name $(screen edges "$work/$name-after.png" "$x0" "$y0" "$x1" "$y1")")
    echo "$name: the group of $size removed; text edges (mean width, count) ${edges[-1]#* }"
}

# The help's Play button closes it.
click_game $(control ID_HELP_PLAY)
move 640x480

resize_window "$wid" 1280 960
at_size 1280 960
move 1280x960
if [ ${#tracer[@]} -gt 0 ]; then
    grep -q 'textures/cells@2x\.png' "$opens" || fail "at 1280x960 the 2x files were not asked for"
fi

xdotool key F11
wait_size "$wid" 1920 1200
at_size 1920 1200
move 1920x1200
if [ ${#tracer[@]} -gt 0 ]; then
    grep -q 'textures/cells@3x\.png' "$opens" || fail "fullscreen at scale 2.5 the 3x files were not asked for"
fi
# The bars beside the picture continue its edge.
mapfile -t bar < <(pixels "$work/1920x1200-after.png" 80 600 "$((box_x + 2))" 600)
near "${bar[0]}" "${bar[1]}" 8 || fail "the bar is ${bar[0]} beside the picture's edge ${bar[1]}"

# Text drawn at the screen's resolution has edges about one pixel wide (0.9 at 640x480, 1.0 at 1280x960);
# the 3x atlas shrunk to scale 2.5 comes to 1.4. Magnified from the 640x480 art they are 2.6 and 3.2.
# Only where the sharper font atlases are in the data.
limit=1.5
for row in "${edges[@]}"; do
    read -r name width _ <<<"$row"
    if [ "$name" != 640x480 ] && [ ! -f "$DATA/fonts/default@2x.png" ]; then
        echo "$name: no sharper font in the data, edges not held to $limit"
        continue
    fi
    awk -v w="$width" -v l="$limit" 'BEGIN { exit !(w <= l) }' ||
        fail "$name: text edges are $width pixels wide, more than $limit (see $work/$name-after.png)"
done
# Ctrl+Q ends the game, and with it the trace.
xdotool key ctrl+q
expect_clean_end Ctrl+Q
echo "scaled game: clicks land and text stays sharp at 640x480, 1280x960 and 1920x1200"
