#!/usr/bin/env bash
# Real-window text placement: runs text_probe under its own Xvfb, screenshots the game window, and checks
# the texts' bright pixels against the boxes the alignment rules give. The screenshot stays in the
# artefact folder for a person to look at.
# Usage: text_on_screen.sh <text_probe> <artefact folder>
set -euo pipefail

if [ "${1:-}" = "--inside-xvfb" ]; then
    probe=$2
    out=$3
    "$probe" show "$out/boxes.txt" "$out/ready" "$out/stop" &
    pid=$!
    for _ in $(seq 1 300); do
        [ -e "$out/ready" ] && break
        kill -0 "$pid" 2>/dev/null || { echo "text_probe ended before its window was ready" >&2; exit 1; }
        sleep 0.1
    done
    [ -e "$out/ready" ] || { echo "text_probe window not ready after 30 s" >&2; kill "$pid"; exit 1; }
    window=$(xdotool search --name "Vorpelund text probe" | head -n 1)
    [ -n "$window" ] || { echo "no window titled 'Vorpelund text probe'" >&2; kill "$pid"; exit 1; }
    import -window "$window" "$out/text_on_screen.png"
    touch "$out/stop"
    wait "$pid"
    exit 0
fi

probe=$1
out=$2
mkdir -p "$out"
rm -f "$out/ready" "$out/stop" "$out/text_on_screen.png" "$out/boxes.txt"
xvfb-run -a -s "-screen 0 800x600x24" "$0" --inside-xvfb "$probe" "$out"
"$probe" check "$out/text_on_screen.png" "$out/boxes.txt"
