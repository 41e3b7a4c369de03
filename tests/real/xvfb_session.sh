# Shared by the real-window test scripts (sourced): an own Xvfb server, waiting helpers, pixel reading.
# Each script gets its own server, found through -displayfd, so tests can run side by side.

XVFB_PID=""
APP_PID=""
WM_PID=""

stop_session() {
    if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then
        kill "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
    fi
    if [ -n "$WM_PID" ]; then
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
    fi
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
    fi
}

# start_xvfb WORKDIR [WxH]: a screen of that size (1280x1024); sets DISPLAY.
start_xvfb() {
    local work="$1" size="${2:-1280x1024}"
    local fdfile="$work/xvfb.display"
    : >"$fdfile"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fdfile" 2>"$work/xvfb.log" &
    XVFB_PID=$!
    trap stop_session EXIT
    for _ in $(seq 200); do
        [ -s "$fdfile" ] && break
        sleep 0.05
    done
    [ -s "$fdfile" ] || fail "Xvfb did not start (see $work/xvfb.log)"
    export DISPLAY=":$(head -n1 "$fdfile")"
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
}

# start_window_manager WORKDIR: openbox on the session's server, with a configuration of its own (the
# machine's may bind F11 or Alt+Enter); returns once it manages the screen.
start_window_manager() {
    local work="$1"
    printf '<openbox_config xmlns="http://openbox.org/3.4/rc"/>\n' >"$work/rc.xml"
    openbox --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
    WM_PID=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
}

# wait_for_exit SECONDS: waits for the program started as APP_PID to end; sets APP_STATUS to its exit
# status and returns 0, or returns 1 while it is still running after that long.
wait_for_exit() {
    local tries=$(($1 * 10))
    APP_STATUS=""
    for _ in $(seq "$tries"); do
        if ! kill -0 "$APP_PID" 2>/dev/null; then
            APP_STATUS=0
            wait "$APP_PID" || APP_STATUS=$?
            APP_PID=""
            return 0
        fi
        sleep 0.1
    done
    return 1
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# wait_for_line FILE PATTERN [SECONDS]: waits until a line of FILE matches the extended regex.
wait_for_line() {
    local file="$1" pattern="$2" seconds="${3:-10}"
    local tries=$((seconds * 20))
    for _ in $(seq "$tries"); do
        grep -Eq -- "$pattern" "$file" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}

# window_size WID: prints "W H" of the window.
window_size() {
    xwininfo -id "$1" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}'
}

# resize_window WID W H: resizes (no window manager runs) and waits until the server has the size.
resize_window() {
    xdotool windowsize "$1" "$2" "$3"
    for _ in $(seq 100); do
        [ "$(window_size "$1")" = "$2 $3" ] && return 0
        sleep 0.05
    done
    fail "window $1 did not take the size $2x$3"
}

# pixels IMAGE X1 Y1 X2 Y2 ...: prints "r,g,b" of each point, one a line.
pixels() {
    local image="$1"
    shift
    local format=""
    while [ $# -ge 2 ]; do
        format+="%[fx:int(255*p{$1,$2}.r+0.5)],%[fx:int(255*p{$1,$2}.g+0.5)],%[fx:int(255*p{$1,$2}.b+0.5)]\n"
        shift 2
    done
    convert "$image" -format "$format" info:
}

# near ACTUAL EXPECTED TOLERANCE: both "r,g,b"; true when every channel is within the tolerance.
near() {
    local IFS=,
    read -r ar ag ab <<<"$1"
    read -r er eg eb <<<"$2"
    local t="$3"
    [ $((ar - er)) -le "$t" ] && [ $((er - ar)) -le "$t" ] &&
        [ $((ag - eg)) -le "$t" ] && [ $((eg - ag)) -le "$t" ] &&
        [ $((ab - eb)) -le "$t" ] && [ $((eb - ab)) -le "$t" ]
}

# start_game_window BINARY WORKDIR: the game on the session's display, its output in WORKDIR; waits for its
# window (wid), moved to the screen's corner, and a second of frames.
start_game_window() {
    "$1" >"$2/stdout.txt" 2>"$2/stderr.txt" &
    APP_PID=$!
    wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^Vorpelund 1\.30$' | head -n1 || true)"
    [ -n "$wid" ] || fail "no game window (see $2/stderr.txt)"
    xdotool windowmove --sync "$wid" 0 0
    sleep 1
}

# shot_rgb WORKDIR NAME: a screenshot of the game window and its raw 640x480 RGB bytes, for reading the
# board.
shot_rgb() {
    import -window "$wid" "$1/$2.png"
    convert "$1/$2.png" -crop 640x480+0+0 +repage -depth 8 "rgb:$1/$2.rgb"
}

# close_help: the help's Play button, then the pointer off the board, whose trail fades in 1.5 s.
close_help() {
    xdotool mousemove --window "$wid" 430 351 click 1
    xdotool mousemove --window "$wid" 630 470
    sleep 1.5
}
