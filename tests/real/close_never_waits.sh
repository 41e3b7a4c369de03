#!/usr/bin/env bash
# Closing never waits for storage or a sound server: with the sharper art's read hung (a preloaded read
# that never returns, as on a stalled network share) the game ends at once on SIGTERM, the window
# manager's close and its Exit button; and so it does with the sound device stuck (SDL's disk driver
# writing into a pipe nobody empties, as a stopped sound server leaves the audio thread). A wait for the
# read or the device would be for ever; the time taken is printed (a few hundred milliseconds), and only
# more than 3 s, which a loaded machine never needs for the end itself, fails.
# Usage: close_never_waits.sh GAME-BINARY STALL-LIBRARY WM-DELETE ARTIFACT-DIR
set -euo pipefail
game="$(realpath "$1")"
stall="$(realpath "$2")"
wm_delete="$(realpath "$3")"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../support/real_session.sh"
begin_session "$4"
root="$work"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# ended_at_once WHAT START-MS [ALLOWED]: the game is gone soon after START-MS, with status 0 and nothing
# on stderr but lines matching ALLOWED.
ended_at_once() {
    while kill -0 "$APP_PID" 2>/dev/null; do
        [ $(($(now_ms) - $2)) -le 3000 ] || fail "$1: the game still runs 3 s later"
        sleep 0.02
    done
    local took=$(($(now_ms) - $2))
    APP_STATUS=0
    wait "$APP_PID" || APP_STATUS=$?
    APP_PID=""
    [ "$APP_STATUS" = 0 ] || fail "$1: the game ended with status $APP_STATUS: $(game_said)"
    local said
    said="$(game_said | grep -Ev "${3:-^$}" || true)"
    [ -z "$said" ] || fail "$1: the game wrote to stderr: $said"
    echo "ok: $1, ended in $took ms"
}

# hung_art CASE: the game grown to twice its size, so that its worker reads the sharper art and hangs.
hung_art() {
    work="$root/$1"
    mkdir -p "$work"
    local mark="$work/stalled"
    start_game env LD_PRELOAD="$stall" STALL_MARK="$mark" ASAN_OPTIONS="${ASAN_OPTIONS:-}:verify_asan_link_order=0" \
        "$game"
    resize_window "$wid" 1280 960
    wait_until 20 "the sharper art was never read" test -e "$mark"
    resize_window "$wid" 640 480
    wait_frames
}

hung_art sigterm
start="$(now_ms)"
kill -TERM "$APP_PID"
ended_at_once "SIGTERM during a hung read" "$start"

hung_art window_close
start="$(now_ms)"
"$wm_delete" "$wid"
ended_at_once "the window's close during a hung read" "$start"

hung_art exit_button
press ID_HELP_PLAY
wait_frames
read -r x y < <(control ID_EXIT)
point "$x" "$y"
start="$(now_ms)"
xdotool click 1
ended_at_once "Exit during a hung read" "$start"

# The sound device stuck: a pipe held open and never read fills, and SDL's audio thread then waits in
# its write for good.
work="$root/stuck_sound"
mkdir -p "$work"
mkfifo "$work/sound.fifo"
exec 3<>"$work/sound.fifo"
start_game env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.fifo" "$game"
wait_until 20 "the sound device never filled its pipe" \
    python3 -c 'import fcntl, struct, sys, termios
n = fcntl.ioctl(3, termios.FIONREAD, b"\0\0\0\0")
sys.exit(0 if struct.unpack("i", n)[0] >= 60000 else 1)'
start="$(now_ms)"
kill -TERM "$APP_PID"
# SDL's disk driver warns that it is no real device.
ended_at_once "SIGTERM with the sound device stuck" "$start" 'disk i/o audio driver|Writing to file'

exec 3<&-
