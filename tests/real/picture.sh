#!/usr/bin/env bash
# The real backend's picture: each draw type, blend mode and texture map mode shows its colour, the
# background and the letterbox bars are right, at the game's size, scaled and letterboxed. Screenshots
# stay in the artifact folder for a person to look at.
# Usage: picture.sh EVENT-PROBE ARTIFACT-DIR
set -euo pipefail
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$2"
start_probe "$1"

# What event_probe.cpp draws, sampled inside each shape: game x, game y, expected r,g,b, what.
samples=(
    "620 460 16,21,31    house background"
    "70 70 255,0,0       opaque untextured fan"
    "165 45 255,0,0      indexed textured, top-left texel"
    "215 45 0,255,0      indexed textured, top-right texel"
    "165 95 0,0,255      indexed textured, bottom-left texel"
    "215 95 255,255,255  indexed textured, bottom-right texel"
    "310 70 136,138,143  half-transparent white over the background"
    "430 70 255,200,0    green added to red"
    "550 70 0,255,255    red subtracted from white"
    "70 190 255,128,0    orange multiplied onto white"
    "202 152 255,0,0     repeat map mode wraps to the first texel"
    "322 152 0,255,0     clamp map mode stays on the edge texel"
    "430 190 0,0,255     untextured after a textured draw"
    "550 190 255,0,255   texture released while its draw waited"
    "40 340 255,255,255  grey texture, white texel"
    "80 340 128,128,128  grey texture, mid grey texel"
    "120 340 0,0,0       grey texture, black texel"
    "40 380 64,64,64     grey texture, second row's first texel"
    "80 380 16,21,31     grey texture, clear texel shows the background"
    "120 380 108,111,116 grey texture, light grey at half alpha"
)

# check_at W H: resizes the window, takes a screenshot, checks every sample through the letterbox.
check_at() {
    local w="$1" h="$2"
    resize_window "$wid" "$w" "$h"
    wait_for_rest 0 0 "$w" "$h"
    local shot="$work/picture-${w}x${h}.png"
    import -window "$wid" "$shot"
    # The letterbox: the largest 4:3 box, centred.
    local bw bh
    if [ $((w * 480)) -le $((h * 640)) ]; then
        bw=$w
        bh=$(((w * 480 + 320) / 640))
    else
        bh=$h
        bw=$(((h * 640 + 240) / 480))
    fi
    local ox=$(((w - bw) / 2)) oy=$(((h - bh) / 2))
    local points=() expected=() names=()
    for row in "${samples[@]}"; do
        read -r gx gy rgb what <<<"$row"
        points+=("$((ox + (2 * gx + 1) * bw / 1280))" "$((oy + (2 * gy + 1) * bh / 960))")
        expected+=("$rgb")
        names+=("$what")
    done
    if [ "$ox" -gt 0 ]; then
        points+=("$((ox / 2))" "$((h / 2))")
        expected+=("16,21,31")
        names+=("left bar, in the house background")
    fi
    if [ "$oy" -gt 0 ]; then
        points+=("$((w / 2))" "$((oy / 2))")
        expected+=("16,21,31")
        names+=("top bar, in the house background")
    fi
    if [ "$bw" = 640 ]; then
        # One pixel wide: only at the game's own scale is its row certain.
        points+=("$((ox + 320))" "$((oy + 300))")
        expected+=("255,255,0")
        names+=("line strip")
    fi
    mapfile -t actual < <(pixels "$shot" "${points[@]}")
    for i in "${!expected[@]}"; do
        near "${actual[$i]}" "${expected[$i]}" 8 ||
            fail "${w}x${h}: ${names[$i]} at ${points[$((2 * i))]},${points[$((2 * i + 1))]} is ${actual[$i]}, expected ${expected[$i]} (see $shot)"
    done
    echo "picture ${w}x${h}: ${#expected[@]} points right"
}

check_at 640 480
check_at 1280 960
check_at 1000 480
check_at 640 720
check_at 900 700
