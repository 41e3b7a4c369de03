#!/usr/bin/env bash
# The menu controls for real: runs controls_probe under its own Xvfb, clicks the check box, types into
# the edit field, hovers and presses buttons with xdotool, screenshots the game window on the way and
# checks the pictures. The screenshots stay in the artefact folder for a person to look at.
# Usage: controls_on_screen.sh <controls_probe> <artefact folder>
set -euo pipefail

if [ "${1:-}" = "--inside-xvfb" ]; then
    probe=$2
    out=$3
    "$probe" show "$out" &
    pid=$!
    for _ in $(seq 1 300); do
        [ -e "$out/ready" ] && break
        kill -0 "$pid" 2>/dev/null || { echo "controls_probe ended before its window was ready" >&2; exit 1; }
        sleep 0.1
    done
    [ -e "$out/ready" ] || { echo "controls_probe window not ready after 30 s" >&2; kill "$pid"; exit 1; }
    window=$(xdotool search --name "Vorpelund controls probe" | head -n 1)
    [ -n "$window" ] || { echo "no window titled 'Vorpelund controls probe'" >&2; kill "$pid"; exit 1; }
    # A move onto a control first: the window presses only what the pointer was found over.
    pointer() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.2; }
    pointer 68 308
    pointer 70 310
    xdotool click 1
    sleep 0.2
    pointer 150 352
    pointer 152 354
    xdotool type --delay 40 "Player 1"
    sleep 0.2
    pointer 530 75
    pointer 532 77
    sleep 0.3
    import -window "$window" "$out/hover.png"
    pointer 530 118
    pointer 532 120
    xdotool mousedown 1
    sleep 0.3
    import -window "$window" "$out/pressed.png"
    xdotool mouseup 1
    sleep 0.3
    touch "$out/stop"
    wait "$pid"
    exit 0
fi

probe=$1
out=$2
mkdir -p "$out"
rm -f "$out/ready" "$out/stop" "$out/hover.png" "$out/pressed.png" "$out/messages.txt" "$out/state.txt"
xvfb-run -a -s "-screen 0 800x600x24" "$0" --inside-xvfb "$probe" "$out"
"$probe" check "$out"
