#!/usr/bin/env bash
# A program on the real backend, started from another folder, opens its 640x480 window with its title,
# and ends with status 0 when the window is asked to close as a window manager asks (WM_DELETE_WINDOW).
# Usage: window_close.sh BINARY TITLE ARTIFACT-DIR   (WM_DELETE names the helper that sends the request)
set -euo pipefail
title="$2"
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$3"
# From a folder with no data in it: the program must find its data beside itself.
start_game "$(realpath "$1")"

size="$(window_size "$wid")"
[ "$size" = "640 480" ] || fail "window is $size, not 640 480"
xprop -id "$wid" _NET_WM_NAME | grep -qF "= \"$title\"" || fail "title is $(xprop -id "$wid" _NET_WM_NAME)"
xprop -id "$wid" WM_PROTOCOLS | grep -q WM_DELETE_WINDOW || fail "the window takes no WM_DELETE_WINDOW"
if [ -f "$DATA/icons/vorpelund.png" ]; then
    # Read whole first: grep -q would stop at the first line and xprop die of a broken pipe.
    icon="$(xprop -id "$wid" _NET_WM_ICON)"
    grep -q 'Icon (' <<<"$icon" || fail "the data has an icon but the window shows none"
fi

"$WM_DELETE" "$wid"
wait_for_exit 30 || fail "still running 30 s after the close request"
[ "$APP_STATUS" = 0 ] || fail "ended with status $APP_STATUS: $(game_said)"
expect_silence
echo "window close: '$title' 640x480 closed with status 0"
