#!/usr/bin/env bash
# Without a display the real backend does not run unseen: it says so in one line and exits with 1.
# Usage: no_display.sh BINARY
set -euo pipefail
binary="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# CASE|EXPECTED LINE (a regex)|ENV...
cases=(
    "no display set|^vorpelund: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set$|env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"
    "a display nobody serves|^vorpelund: no X server answers at DISPLAY=:9871: .|env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9871"
)
for row in "${cases[@]}"; do
    what="${row%%|*}"
    row="${row#*|}"
    expected="${row%%|*}"
    status=0
    # shellcheck disable=SC2086 # the env words are split on purpose
    timeout 20 ${row#*|} SDL_AUDIODRIVER=dummy "$binary" >"$work/out" 2>"$work/err" </dev/null || status=$?
    [ "$status" = 1 ] || { echo "FAIL: $what: status $status, not 1" >&2; exit 1; }
    [ "$(wc -l <"$work/err")" = 1 ] || { echo "FAIL: $what: stderr is not one line: $(cat "$work/err")" >&2; exit 1; }
    grep -Eq -- "$expected" "$work/err" ||
        { echo "FAIL: $what: unclear message: $(cat "$work/err")" >&2; exit 1; }
    [ ! -s "$work/out" ] || { echo "FAIL: $what: wrote to stdout" >&2; exit 1; }
    echo "$what: $(cat "$work/err")"
done
