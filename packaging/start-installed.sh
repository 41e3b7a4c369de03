#!/usr/bin/env bash
# Starts an installed game on the current X display from a folder that holds no game data, and checks that it
# comes up as a player sees it: its window with title, size, icon and the desktop entry's class, and a drawn
# picture. Then ends it with SIGTERM (what a session logout sends) and expects a clean exit.
# Usage: start-installed.sh EXECUTABLE|DESKTOP_FILE SCREENSHOT.png [DESKTOP_ID]
#   (run it under xvfb-run -a when there is no desktop). A desktop file is started as a menu does: its Exec
#   command, found on the PATH; its name is then the desktop id the window's class must equal.
set -euo pipefail

title="Vorpelund 1.30"
width=640 height=480
# A picture with fewer colours than this is a blank or cleared window: the game did not find its data.
min_colours=16

fail() {
    echo "start-installed: $*" >&2
    if [ -s "${log:-}" ]; then
        echo "--- the game's output:" >&2
        cat "$log" >&2
    fi
    exit 1
}

[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: $0 EXECUTABLE|DESKTOP_FILE SCREENSHOT.png [DESKTOP_ID]" >&2; exit 2; }
exe=$1 shot=$2 id=${3:-}
if [[ "$exe" == *.desktop ]]; then
    [ -f "$exe" ] || fail "$exe: no such desktop file"
    id=$(basename "$exe" .desktop)
    # The command without its field codes (%f, %U, ...), which a menu fills with files to open.
    command=$(sed -n 's/^Exec=//p' "$exe" | head -n 1 | sed 's/ *%[a-zA-Z]//g')
    [ -n "$command" ] || fail "$exe has no Exec line"
    exe=$(command -v "${command%% *}") || fail "the desktop entry's command \"$command\" is not on the PATH ($PATH)"
    echo "start-installed: the desktop entry $id runs $exe"
fi
[ -x "$exe" ] || fail "$exe: not an executable file"
[ -n "${DISPLAY:-}" ] || fail "no X display (run this under xvfb-run -a)"
for tool in xdotool xprop import identify; do
    command -v "$tool" >/dev/null || fail "$tool is missing (packages xdotool, x11-utils, imagemagick)"
done

elsewhere=$(mktemp -d)
log=$(mktemp)
pid=""
cleanup() {
    [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
    rm -rf "$elsewhere" "$log"
}
trap cleanup EXIT

(cd "$elsewhere" && SDL_AUDIODRIVER=dummy exec "$exe") >"$log" 2>&1 &
pid=$!

# The window, found by its exact title; a game that dies first is reported at once.
window=""
for _ in $(seq 150); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" && rc=0 || rc=$?; pid=""; fail "the game ended (status $rc) before its window opened"; }
    window=$(xdotool search --name "^${title//./\\.}\$" 2>/dev/null | head -n 1) || true
    [ -z "$window" ] || break
    sleep 0.2
done
[ -n "$window" ] || fail "no window titled \"$title\" within 30 s"

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -eq "$width" ] && [ "$HEIGHT" -eq "$height" ] ||
    fail "the window is ${WIDTH}x${HEIGHT}, not ${width}x${height}"

# _NET_WM_ICON starts with the width and height of the first icon it carries.
icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON 2>/dev/null | sed -n 's/^_NET_WM_ICON = \([0-9]*\), \([0-9]*\),.*/\1x\2/p')
[ -n "$icon" ] || fail "the window has no icon (is icons/vorpelund.png in the installed data?)"

# Desktops match a window to its menu entry and icon by its class: both parts of WM_CLASS are the desktop id.
class=$(xprop -id "$window" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS(STRING) = //p')
if [ -n "$id" ]; then
    [ "$class" = "\"$id\", \"$id\"" ] || fail "the window's WM_CLASS is $class, not the desktop id \"$id\""
fi

# The first frames may still be empty: look again until the picture is drawn.
colours=0
for _ in $(seq 50); do
    # A window mapped a moment ago may not be readable yet: that counts as not drawn.
    import -window "$window" "$shot" 2>/dev/null || { sleep 0.2; continue; }
    colours=$(identify -format '%k' "$shot")
    [ "$colours" -lt "$min_colours" ] || break
    sleep 0.2
done
[ "$colours" -ge "$min_colours" ] ||
    fail "the window shows only $colours colours after 10 s (see $shot): did the game find its data?"

kill -TERM "$pid"
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "the game did not end within 10 s of SIGTERM"
wait "$pid" && rc=0 || rc=$?
pid=""
[ "$rc" -eq 0 ] || fail "the game ended with status $rc after SIGTERM"

echo "start-installed: window \"$title\" ${WIDTH}x${HEIGHT}, class $class, icon $icon, $colours colours ($shot); ended cleanly"
