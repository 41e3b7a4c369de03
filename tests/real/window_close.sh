#!/usr/bin/env bash
# A program on the real backend, started from another folder, opens its 640x480 window with its title,
# and ends with status 0 when the window is asked to close as a window manager asks (WM_DELETE_WINDOW).
# Usage: window_close.sh BINARY [TITLE]   (TITLE defaults to the game's, "Vorpelund 1.30")
# WM_DELETE names the helper that sends the request; without it the helper is built here.
set -euo pipefail
binary="$(realpath "$1")"
title="${2:-Vorpelund 1.30}"
work="$(mktemp -d)"
. "$(dirname "$0")/xvfb_session.sh"
cleanup() {
    stop_session
    rm -rf "$work"
}
start_xvfb "$work"
trap cleanup EXIT

helper="${WM_DELETE:-}"
if [ -z "$helper" ]; then
    helper="$work/wm_delete"
    cc -o "$helper" "$(dirname "$0")/wm_delete.c" -lX11 || fail "cannot build the close helper"
fi

# From a folder with no data in it: the program must find its data beside itself.
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && exec "$binary") >"$work/stdout.txt" 2>"$work/stderr.txt" &
APP_PID=$!

wid="$(timeout 30 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n1)" ||
    fail "no visible window named '$title' (stderr: $(head -c 300 "$work/stderr.txt"))"
size="$(window_size "$wid")"
[ "$size" = "640 480" ] || fail "window is $size, not 640 480"
xprop -id "$wid" _NET_WM_NAME | grep -qF "= \"$title\"" || fail "title is $(xprop -id "$wid" _NET_WM_NAME)"
xprop -id "$wid" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW || fail "the window takes no WM_DELETE_WINDOW"
if [ -f "$(dirname "$binary")/data/icons/vorpelund.png" ]; then
    # Read whole first: grep -q would stop at the first line and xprop die of a broken pipe.
    icon="$(xprop -id "$wid" _NET_WM_ICON)"
    grep -q 'Icon (' <<<"$icon" || fail "the data has an icon but the window shows none"
fi

sleep 0.5 # a few frames run before the request
"$helper" "$wid"
wait_for_exit 10 || fail "still running 10 s after the close request"
[ "$APP_STATUS" = 0 ] || fail "ended with status $APP_STATUS (stderr: $(head -c 300 "$work/stderr.txt"))"
[ ! -s "$work/stderr.txt" ] || fail "wrote to stderr: $(head -c 300 "$work/stderr.txt")"
echo "window close: '$title' 640x480 closed with status 0"
