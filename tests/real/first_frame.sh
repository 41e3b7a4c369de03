#!/usr/bin/env bash
# The window comes up while the game is still loading its data, yet its first picture is already the
# whole help over the full board: the first screenshot after the map is the help once it has come to
# rest, but for what moves. With one of its textures missing the game still starts, silent, and shows
# the rest.
# Usage: first_frame.sh GAME-BINARY ARTIFACT-DIR
set -euo pipefail
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$2"
game="$(realpath "$1")"

# differing A B: the share of pixels (per mille) that differ by more than a little.
differing() {
    { compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 || true; } | awk '{printf "%d", $1 * 1000 / (640 * 480)}'
}

# painted SHOT: whether any of the shot is painted. Between the window's map and the first present
# reaching the X server (on a busy machine a while) the window is wholly black, which no picture of the
# game is.
painted() { [ "$(screen black "$1")" -lt $((640 / 16 * 480 / 16)) ]; }

# first_picture BINARY NAME: starts it, shoots the window as soon as it shows a picture, then once at
# rest.
first_picture() {
    (cd "$work" && VORPELUND_FRAME_STATS=0.1 exec "$1") >"$work/$2-stdout.txt" 2>"$work/stderr.txt" &
    APP_PID=$!
    find_window
    local first="$work/$2-first.png"
    wait_until "$PATIENCE" "$2: the window shows no picture" eval 'import -window "$wid" "$first" && painted "$first"'
    wait_for_rest
    import -window "$wid" "$work/$2-later.png"
    kill -0 "$APP_PID" || fail "$2: the game ended: $(game_said)"
    mv "$work/stderr.txt" "$work/$2-stderr.txt"
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
}

first_picture "$game" game
share="$(differing "$work/game-first.png" "$work/game-later.png")"
[ "$share" -lt 30 ] || fail "the first picture is not the help over the board ($share per mille differ)"
! grep -qv '^frame_stats ' "$work/game-stderr.txt" ||
    fail "the game spoke on stderr: $(grep -v '^frame_stats ' "$work/game-stderr.txt" | head -c 300)"

# The same game beside a copy of its data without the dialog's panel.
mkdir -p "$work/copy"
cp "$game" "$work/copy/"
cp -r "$(dirname "$game")/data" "$work/copy/data"
rm "$work/copy/data/textures/dialog.png"
first_picture "$work/copy/$(basename "$game")" missing
! grep -qv '^frame_stats ' "$work/missing-stderr.txt" ||
    fail "a missing texture was reported: $(grep -v '^frame_stats ' "$work/missing-stderr.txt" | head -c 300)"
share="$(differing "$work/missing-first.png" "$work/game-first.png")"
[ "$share" -lt 500 ] || fail "without its panel the picture lost more than it ($share per mille differ)"
[ "$share" -gt 0 ] || fail "the panel's absence does not show"
echo "ok"
