#!/usr/bin/env bash
# The window comes up while the game is still loading its data, yet its first picture is already the
# whole help over the full board: the first screenshot after the map is the help a second later, but
# for what moves. With one of its textures missing the game still starts, silent, and shows the rest.
# Usage: first_frame.sh GAME-BINARY ARTIFACT-DIR
set -euo pipefail
game="$(realpath "$1")"
work="$(realpath -m "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$work" && mkdir -p "$work"
. "$here/xvfb_session.sh"
start_xvfb "$work"

# differing A B: the share of pixels (per mille) that differ by more than a little.
differing() {
    { compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 || true; } | awk '{printf "%d", $1 * 1000 / (640 * 480)}'
}

# first_picture BINARY NAME: starts it, shoots the window as soon as it is mapped, then after 1.5 s.
first_picture() {
    (cd "$work" && exec "$1") >"$work/$2-stdout.txt" 2>"$work/$2-stderr.txt" &
    APP_PID=$!
    local wid
    wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^Vorpelund 1\.30$' | head -n1)" ||
        fail "$2: no window (see $work/$2-stderr.txt)"
    import -window "$wid" "$work/$2-first.png"
    sleep 1.5
    import -window "$wid" "$work/$2-later.png"
    kill -0 "$APP_PID" || fail "$2: the game ended (see $work/$2-stderr.txt)"
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
}

first_picture "$game" game
share="$(differing "$work/game-first.png" "$work/game-later.png")"
[ "$share" -lt 30 ] || fail "the first picture is not the help over the board ($share per mille differ, see $work)"
[ ! -s "$work/game-stderr.txt" ] || fail "the game spoke on stderr: $(head -c 300 "$work/game-stderr.txt")"

# The same game beside a copy of its data without the dialog's panel.
mkdir -p "$work/copy"
cp "$game" "$work/copy/"
cp -r "$(dirname "$game")/data" "$work/copy/data"
rm "$work/copy/data/textures/dialog.png"
first_picture "$work/copy/$(basename "$game")" missing
[ ! -s "$work/missing-stderr.txt" ] || fail "a missing texture was reported: $(head -c 300 "$work/missing-stderr.txt")"
share="$(differing "$work/missing-first.png" "$work/game-first.png")"
[ "$share" -lt 500 ] || fail "without its panel the picture lost more than it ($share per mille differ)"
[ "$share" -gt 0 ] || fail "the panel's absence does not show"
echo "ok"
