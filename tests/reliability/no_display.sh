#!/usr/bin/env bash
# Without any display (no DISPLAY, no Wayland) the real game says so in one clear line and ends with a
# non-zero status at once, rather than running where nobody can see it. A DISPLAY that names no server
# is met the same way.
# Usage: no_display.sh GAME-BINARY
set -euo pipefail
game="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run_without CASE ENV...: runs the game with only the given display settings and checks how it ends.
run_without() {
    local name="$1"
    shift
    local status=0
    # An empty runtime folder: no Wayland socket to be found there either.
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work/runtime" "$@" \
        timeout 30 "$game" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    [ "$status" != 124 ] || fail "$name: still running after 30 s"
    [ "$status" != 0 ] || fail "$name: ended with status 0"
    [ "$status" -lt 128 ] || fail "$name: ended by signal $((status - 128))"
    [ ! -s "$work/$name.out" ] || fail "$name: wrote to stdout: $(head -c 200 "$work/$name.out")"
    local lines
    lines="$(grep -c . "$work/$name.err" || true)"
    [ "$lines" = 1 ] || fail "$name: $lines lines on stderr, not one: $(head -c 400 "$work/$name.err")"
    grep -qi "display" "$work/$name.err" || fail "$name: the line does not say what is missing: $(cat "$work/$name.err")"
    echo "$name: status $status: $(cat "$work/$name.err")"
}

mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
run_without no-display
run_without dead-display DISPLAY=:97
