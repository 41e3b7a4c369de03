#!/usr/bin/env bash
# The picture stays whole through what a player does to the window under a window manager (openbox):
# grown past twice the game's size and back ten times (the sharper art comes and goes), shrunk by the
# window manager a little and a lot, and taken fullscreen and back. The game runs with
# VORPELUND_DAMAGE_CHECK: every frame copied to the window, whole or in parts, is compared with the same
# frame drawn whole; and the X server's picture never shows a pure black block (the art has none).
# With "alone" no window manager runs: F11 then sizes the window to the screen by the engine's own means.
# Usage: whole_picture.sh GAME-BINARY ARTIFACT-DIR [alone]   (exits 77, skipped, without openbox)
set -euo pipefail
game="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
command -v openbox >/dev/null || {
    echo "no openbox: the sequences need a window manager"
    exit 77
}
. "$here/../support/real_session.sh"
# Room for the grown window and its frame: the damage check reads only a window wholly on screen.
begin_session "$2" 1600x1200
alone="${3:-}"
[ -n "$alone" ] || start_window_manager
log="$work/check.txt"
: >"$log"

start_game env VORPELUND_DAMAGE_CHECK="$log" "$game"
xdotool windowfocus --sync "$wid"

# settled FROM WHAT: waits until the log has a whole frame checked on the window after line FROM, and
# for two frames more (the art of a new scale comes a little later and is checked as well).
settled() {
    local from="$1"
    wait_until 30 "$2: no whole frame was checked on the window (see $log)" \
        eval 'tail -n "+$((from + 1))" "$log" | grep -q " whole window_differs "'
    wait_frames
    wait_frames
}

# check NAME: no frame since the last check differs from its whole drawing, and the screen has no
# black block.
seen=0
check() {
    local name="$1" shot="$work/$1.png" bad blocks
    import -window "$wid" "$shot"
    blocks="$(screen black "$shot")"
    # A window manager resizes its frame before the window: a read just then sees the picture cut, and
    # the window cannot be read at the next frame. Such a read, followed within two frames by an unread
    # window, is the resize, not the picture.
    bad="$(tail -n "+$((seen + 1))" "$log" | awk '
        /differs [1-9]/ { if (pending == "") { pending = $0; left = 4 } ; next }
        pending != "" { if (/window_unread/) { pending = "" } else if (--left == 0) { print pending; pending = "" } }
        END { if (pending != "") print pending }' | head -n 3)"
    seen="$(wc -l <"$log")"
    [ -z "$bad" ] || fail "$name: the window is not the whole frame: $bad (see $log)"
    [ "$blocks" = 0 ] || fail "$name: $blocks black blocks on the screen (see $shot)"
}

# step NAME COMMAND...: runs the command, waits for the frames it causes, checks them.
step() {
    local name="$1"
    shift
    local from
    from="$(wc -l <"$log")"
    "$@"
    settled "$from" "$name"
    check "$name"
}

size() {
    xdotool windowsize "$wid" "$1" "$2"
    wait_size "$wid" "$1" "$2"
}
key() {
    xdotool key --window "$wid" "$1"
    wait_size "$wid" "$2" "$3"
}

seen="$(wc -l <"$log")"
# The help closed, so the board and the panel show.
press ID_HELP_PLAY
park_pointer

if [ -n "$alone" ]; then
    for round in $(seq 3); do
        step "fullscreen$round" key F11 1600 1200
        step "windowed$round" key F11 640 480
    done
    echo "whole picture without a window manager: 3 fullscreen round trips drawn whole"
    exit 0
fi
for round in $(seq 10); do
    step "grown$round" size 1280 960
    step "shrunk$round" size 640 480
done
step wm_large size 1000 760
step wm_shrink_far size 700 525
step wm_shrink_pixel size 641 481
step wm_back size 640 480
for round in $(seq 5); do
    step "fullscreen$round" key F11 1600 1200
    step "windowed$round" key F11 640 480
done
# Minimised, nothing is drawn while the game goes on (its frame reports keep coming); shown again, the
# first frame is drawn whole.
xdotool windowminimize --sync "$wid"
wait_frames
from="$(wc -l <"$log")"
wait_frames
wait_frames
[ "$(wc -l <"$log")" = "$from" ] || fail "frames were drawn while minimised: $(tail -n "+$((from + 1))" "$log" | head -n 2)"
# Shown again, the window is blank until the window system tells the game (an expose): from the whole
# frame that follows, every frame is whole again.
xdotool windowactivate --sync "$wid"
settled "$from" restored
seen="$((from + $(tail -n "+$((from + 1))" "$log" | grep -n -m1 ' whole window_differs ' | cut -d: -f1) - 1))"
check restored
echo "whole picture: 20 size changes, 4 window-manager sizes, 10 fullscreen switches and a minimise drawn whole"
