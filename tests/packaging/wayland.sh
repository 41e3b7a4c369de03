#!/usr/bin/env bash
# The game on a Wayland desktop: under a compositor (weston, nested on a virtual X display) with only
# WAYLAND_DISPLAY set, the game opens its window on Wayland with the desktop id as its app id and its title,
# hands the compositor a drawn picture, and ends cleanly on SIGTERM.
# The pictures go to the compositor only when it asks for one (its frame callback), and a key still
# changes the picture.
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

# WAYLAND_DEBUG shows every request the game makes of the compositor; the frame figures say when the
# picture is at rest.
(cd "$top/elsewhere" && exec env -u DISPLAY WAYLAND_DISPLAY=wayland-test WAYLAND_DEBUG=1 SDL_AUDIODRIVER=dummy \
    VORPELUND_FRAME_STATS=0.2 "$exe") >"$top/game.log" 2>&1 &
game_pid=$!
wait_for '-> xdg_toplevel@[0-9]+\.set_app_id\(' "the window asked for an app id"
app_id=$(grep -m1 -oE -- '-> xdg_toplevel@[0-9]+\.set_app_id\("[^"]*"\)' "$top/game.log" | sed 's/.*("\(.*\)")/\1/')
[ "$app_id" = "$id" ] || fail "the window's app id is \"$app_id\", not the desktop id \"$id\""
wait_for "-> xdg_toplevel@[0-9]+\.set_title\(\"${title//./\\.}\"\)" "the window was titled \"$title\""
wait_for '-> wl_surface@[0-9]+\.attach\(wl_buffer@' "the window handed the compositor a picture"

# Esc closes the help once the picture is at rest: the compositor's asks keep the game drawing.
wait_for '^frame_stats .* presents 0\.0' "the help came to rest"
attaches() { grep -c -- '-> wl_surface@[0-9]*\.attach(wl_buffer@' "$top/game.log"; }
before=$(attaches)
compositor=""
for _ in $(seq 100); do
    compositor=$(xdotool search --onlyvisible --class weston 2>/dev/null | head -n1) && [ -n "$compositor" ] && break
    sleep 0.1
done
[ -n "$compositor" ] || fail "weston's window was not found"
xdotool mousemove --window "$compositor" 400 10 key --window "$compositor" Escape
for _ in $(seq 300); do
    [ "$(attaches)" -gt "$before" ] && break
    sleep 0.1
done
[ "$(attaches)" -gt "$before" ] || fail "no new picture within 30 s of Esc"
# Two seconds of play on the board, whose frame strips move in every frame (a report each 0.2 s).
reports() { grep -c '^frame_stats ' "$top/game.log"; }
from=$(reports)
for _ in $(seq 300); do
    [ "$(reports)" -ge $((from + 10)) ] && break
    sleep 0.1
done
[ "$(reports)" -ge $((from + 10)) ] || fail "the game stopped reporting its frames"
# The compositor's answers are heard: more pictures than the one a second a silent compositor gets.
shown=$(awk -v from="$from" '/^frame_stats / && ++n > from && n <= from + 10 { s += $11 * 0.2 } END { printf "%.0f", s }' \
    "$top/game.log")
[ "$shown" -gt 5 ] || fail "$shown pictures in two seconds on the board: are the compositor's asks lost?"
# No picture goes while the compositor has not answered the frame callback sent with the one before,
# unless it stayed silent for a whole second.
early=$(awk '
    { t = substr($1, 2) + 0; surface = $3; sub(/\..*/, "", surface) }
    $2 == "->" && $3 ~ /^wl_surface@[0-9]+\.frame\(new$/ {
        id = $5; sub(/\)$/, "", id)
        serial[id] = ++n; open[n] = 1; last[surface] = n
    }
    $2 ~ /^wl_callback@[0-9]+\.done\(/ {
        id = $2; sub(/\.done.*/, "", id)
        if (id in serial) open[serial[id]] = 0
    }
    $2 == "->" && $3 ~ /^wl_surface@[0-9]+\.attach\(wl_buffer@/ {
        if ((surface in sent) && open[sent[surface]] && t - at[surface] < 1000) ++early
        sent[surface] = last[surface]; at[surface] = t
    }
    END { print early + 0 }' "$top/game.log")
[ "$early" -eq 0 ] || fail "$early pictures went before the compositor asked for them"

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
echo "wayland: app id \"$app_id\", title \"$title\", pictures handed over when asked for, Esc shown; ended cleanly"
