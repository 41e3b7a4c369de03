#!/usr/bin/env bash
# The real game against hostile files and surroundings, one case per run, each under its own Xvfb: the
# game must start (or, without data, refuse in one line), stay silent about its data, stay responsive and
# end cleanly. The game and a copy of its data go into the artefact folder, so one file can be broken.
# Usage: hostile_data.sh CASE GAME-BINARY DATA-DIR ARTIFACT-DIR
#   CASE: fifo, directory, sparse, closed_stderr, many_controls, f11_storm, no_data, outside_names
set -euo pipefail
case_name="$1"
game_src="$(realpath "$2")"
data_src="$(realpath "$3")"
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$4"
mkdir -p "$work/bin"

# The game finds its data beside its (real, symlinks resolved) executable: both are copied.
cp "$game_src" "$work/bin/vorpelund"
cp -r "$data_src" "$work/bin/data"
game="$work/bin/vorpelund"
data="$work/bin/data"
ingame="$data/scripts/menu_ingame.txt"

# end_with_exit: closes the help, clicks Exit, expects status 0 and a silent stderr.
end_with_exit() {
    close_help
    shot playing >/dev/null
    press ID_EXIT
    expect_clean_end "the Exit click"
}

# end_with_sigterm: the game ends cleanly on SIGTERM.
end_with_sigterm() {
    kill -TERM "$APP_PID"
    wait_for_exit 20 || fail "$case_name: still running 20 s after SIGTERM"
    expect_silence
}

if [ "$case_name" = no_data ]; then
    # No data beside the program, none in its share folder, none in the working directory.
    rm -rf "$data"
    mkdir -p "$work/empty"
    export DISPLAY=:nothing-needed
    status=0
    (cd "$work/empty" && timeout 10 "$game") >"$work/stdout.txt" 2>"$work/stderr.txt" || status=$?
    [ "$status" != 0 ] || fail "no_data: status 0 without any data"
    [ "$status" != 124 ] || fail "no_data: still running after 10 s"
    [ "$(wc -l <"$work/stderr.txt")" = 1 ] || fail "no_data: not one line on stderr: $(cat "$work/stderr.txt")"
    grep -q '^vorpelund: no game data found' "$work/stderr.txt" || fail "no_data: said $(cat "$work/stderr.txt")"
    echo "no_data: one line, status $status"
    exit 0
fi

case "$case_name" in
fifo)
    rm "$data/textures/background.png"
    mkfifo "$data/textures/background.png"
    start_game "$game"
    end_with_exit
    ;;
directory)
    rm "$data/textures/background.png" "$data/sounds/blast.ogg"
    mkdir "$data/textures/background.png" "$data/sounds/blast.ogg"
    start_game "$game"
    end_with_exit
    ;;
sparse)
    # 3 GiB of nothing where the backdrop was, and an address space of 4 GiB (Mesa's software renderer
    # alone needs more than 2): read whole, the file would not fit beside the game, and the failed
    # allocation would abort it.
    truncate -s 3G "$data/textures/backdrop.png"
    start_game bash -c 'ulimit -v 4194304 && exec "$0"' "$game"
    end_with_exit
    ;;
closed_stderr)
    # A texture whose chunk checksum is wrong: a library that spoke about it would write into whatever
    # took descriptor 2, here the X connection.
    python3 - "$data/textures/background.png" <<'PY'
import sys
path = sys.argv[1]
b = bytearray(open(path, 'rb').read())
b[8 + 25 + 12 + 6 - 1] ^= 1  # the last CRC byte of bKGD, right after IHDR
open(path, 'wb').write(b)
PY
    : >"$work/stderr.txt"
    mkdir -p "$work/elsewhere"
    (cd "$work/elsewhere" && exec "$game") 2>&- &
    APP_PID=$!
    find_window
    [ "$(readlink "/proc/$APP_PID/fd/2")" = /dev/null ] ||
        fail "closed_stderr: descriptor 2 is $(readlink "/proc/$APP_PID/fd/2"), not /dev/null"
    # Without its stderr the game reports no frames: the Exit click is repeated until it ends.
    DATA="$data"
    read -r hx hy < <(control ID_HELP_PLAY)
    read -r ex ey < <(control ID_EXIT)
    wait_until 60 "closed_stderr: the game did not end on its Exit button" eval \
        'xdotool mousemove --window "$wid" "$hx" "$hy" click 1 mousemove --window "$wid" "$ex" "$ey" click 1 2>/dev/null; ! kill -0 "$APP_PID" 2>/dev/null'
    wait_for_exit 1
    [ "$APP_STATUS" = 0 ] || fail "closed_stderr: ended with status $APP_STATUS"
    ;;
many_controls)
    # 200,000 buttons after the screen's own, far off the screen.
    python3 - "$ingame" <<'PY'
import sys
with open(sys.argv[1], 'a') as out:
    for i in range(200000):
        out.write('$simple_button { $id "B%d" $style "panel" $text "x" $pos 2000 2000 }\n' % i)
PY
    start_game "$game"
    press ID_HELP_PLAY
    wait_frames
    kill -0 "$APP_PID" 2>/dev/null || fail "many_controls: the game ended by itself"
    end_with_sigterm
    ;;
f11_storm)
    start_game "$game"
    xdotool key --window "$wid" --delay 2 $(printf 'F11 %.0s' $(seq 300))
    end_with_sigterm
    ;;
outside_names)
    # A bright red picture beside the data folder, named through ".." and by its absolute path: the
    # background must not be it.
    mkdir -p "$work/bin/outside"
    convert -size 640x480 xc:red "$work/bin/outside/red.png"
    sed -i "s|\"textures/background.png\"|\"../outside/red.png\"|" "$ingame"
    sed -i "s|\"textures/backdrop.png\"|\"$work/bin/outside/red.png\"|" "$data/scripts/menu_help.txt"
    grep -q '\.\./outside/red.png' "$ingame" || fail "outside_names: the menu file names no background"
    start_game "$game"
    shot start >/dev/null
    close_help
    shot board >/dev/null
    for shot in start board; do
        for point in "5 5" "450 300" "630 470"; do
            read -r x y <<<"$point"
            colour=$(pixels "$work/$shot.png" "$x" "$y")
            ! near "$colour" "255,0,0" 40 || fail "outside_names: the file outside shows at $x,$y of $shot.png"
        done
    done
    end_with_exit
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "$case_name: the game started, stayed silent and ended cleanly"
