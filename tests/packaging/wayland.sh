#!/usr/bin/env bash
# The game on a Wayland desktop: under a compositor (weston, nested on a virtual X display) with only
# WAYLAND_DISPLAY set, the game opens its window on Wayland with the desktop id as its app id and its title,
# hands the compositor a drawn picture, and ends cleanly on SIGTERM.
# Usage: wayland.sh EXECUTABLE DESKTOP_ID   (it starts its own virtual X display)
set -uo pipefail

[ $# -eq 2 ] || { echo "usage: $0 EXECUTABLE DESKTOP_ID" >&2; exit 2; }
exe=$1 id=$2
title="Vorpelund 1.30"
command -v weston >/dev/null || { echo "wayland: weston is missing (tools/setup-debian.sh installs it)" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a "$0" "$@"
fi

top=$(mktemp -d)
weston_pid="" game_pid=""
cleanup() {
    [ -z "$game_pid" ] || kill -KILL "$game_pid" 2>/dev/null
    [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$top"
}
trap cleanup EXIT
fail() {
    echo "wayland: $*" >&2
    echo "--- the game's Wayland requests, last lines:" >&2
    grep -v '^\[.*\] *wl_\|-> wl_callback\|-> wl_surface@[0-9]*\.frame' "$top/game.log" 2>/dev/null | tail -n 15 >&2
    echo "--- weston:" >&2
    tail -n 15 "$top/weston.log" >&2
    exit 1
}
# Waits up to 30 s for a line matching the pattern in the game's log; a game that ends first fails at once.
wait_for() {
    for _ in $(seq 300); do
        grep -qE -- "$1" "$top/game.log" && return 0
        kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid"; fail "the game ended (status $?) before: $2"; }
        sleep 0.1
    done
    fail "not within 30 s: $2"
}

export XDG_RUNTIME_DIR=$top/run
mkdir -m 700 "$XDG_RUNTIME_DIR" "$top/elsewhere"
weston --backend=x11-backend.so --use-pixman --socket=wayland-test --idle-time=0 --width=800 --height=600 \
    >"$top/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 300); do
    [ -S "$XDG_RUNTIME_DIR/wayland-test" ] && break
    kill -0 "$weston_pid" 2>/dev/null || fail "weston ended before it opened its socket"
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/wayland-test" ] || fail "weston opened no socket within 30 s"

# WAYLAND_DEBUG shows every request the game makes of the compositor.
(cd "$top/elsewhere" && exec env -u DISPLAY WAYLAND_DISPLAY=wayland-test WAYLAND_DEBUG=1 SDL_AUDIODRIVER=dummy \
    "$exe") >"$top/game.log" 2>&1 &
game_pid=$!
wait_for '-> xdg_toplevel@[0-9]+\.set_app_id\(' "the window asked for an app id"
app_id=$(grep -m1 -oE -- '-> xdg_toplevel@[0-9]+\.set_app_id\("[^"]*"\)' "$top/game.log" | sed 's/.*("\(.*\)")/\1/')
[ "$app_id" = "$id" ] || fail "the window's app id is \"$app_id\", not the desktop id \"$id\""
wait_for "-> xdg_toplevel@[0-9]+\.set_title\(\"${title//./\\.}\"\)" "the window was titled \"$title\""
wait_for '-> wl_surface@[0-9]+\.attach\(wl_buffer@' "the window handed the compositor a picture"

kill -TERM "$game_pid"
for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 10 s of SIGTERM"
wait "$game_pid"
rc=$?
game_pid=""
[ "$rc" -eq 0 ] || fail "the game ended with status $rc after SIGTERM"
echo "wayland: app id \"$app_id\", title \"$title\", a picture handed over; ended cleanly"
