# The real-window tests' session (sourced): an own Xvfb server, the program under test in its window,
# screenshots, clicks as a player makes them, and waits on what the program reports or shows, never on
# the clock. Each script gets its own server, found through -displayfd, so tests run side by side.
#   . "$(dirname "$0")/../support/real_session.sh"
#   begin_session ARTIFACT-DIR [WxH]     the folder (emptied) and a screen of that size (1280x1024)
# The game started with start_game reports its frames (VORPELUND_FRAME_STATS) on its stderr, so that
# wait_for_rest knows when its picture has stopped changing.

SUPPORT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
XVFB_PID=""
APP_PID=""
WM_PID=""
APP_STATUS=""
wid=""
work=""
# The game's data folder, where the screens' places are read (set by start_game).
DATA=""
# How long a wait may take before the test fails (a run under valgrind sets more).
PATIENCE="${PATIENCE:-30}"
# Off the board, the score and every control, so that the pointer's trail lies over none of them.
PARK=(630 470)
# The score display's box: the digits end at IDT_SCORE's place (607, 388), right-aligned.
SCORE_BOX=(490 376 610 401)

screen() { python3 "$SUPPORT/screen.py" "$@"; }

fail() {
    echo "FAIL: $*${work:+ (artefacts in $work)}" >&2
    exit 1
}

stop_session() {
    local pid
    for pid in "$APP_PID" "$WM_PID" "$XVFB_PID"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
}

begin_session() {
    work="$(realpath -m "$1")"
    rm -rf "$work" && mkdir -p "$work"
    trap stop_session EXIT
    start_xvfb "${2:-1280x1024}"
}

# start_xvfb WxH: the session's own server; sets DISPLAY.
start_xvfb() {
    local fdfile="$work/xvfb.display"
    : >"$fdfile"
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$fdfile" 2>"$work/xvfb.log" &
    XVFB_PID=$!
    local _
    for _ in $(seq 600); do
        [ -s "$fdfile" ] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    [ -s "$fdfile" ] || fail "Xvfb did not start (see $work/xvfb.log)"
    export DISPLAY=":$(head -n1 "$fdfile")"
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
}

# start_window_manager: openbox on the session's server, with a configuration of its own (the machine's
# may bind F11 or Alt+Enter); returns once it manages the screen. A window manager that ends or never
# takes the screen (once, beside a full test round on a loaded machine) is started again, twice at most;
# each attempt's log is kept.
start_window_manager() {
    printf '<openbox_config xmlns="http://openbox.org/3.4/rc"/>\n' >"$work/rc.xml"
    local attempt deadline
    for attempt in 1 2 3; do
        openbox --config-file "$work/rc.xml" >"$work/openbox-$attempt.log" 2>&1 &
        WM_PID=$!
        deadline=$((SECONDS + PATIENCE))
        while kill -0 "$WM_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
            sleep 0.05
        done
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
        echo "the window manager did not take the screen (attempt $attempt, see $work/openbox-$attempt.log)" >&2
    done
    fail "the window manager did not take the screen in three attempts (see $work/openbox-*.log)"
}

# wait_until SECONDS MESSAGE COMMAND...: runs COMMAND until it succeeds; fails with MESSAGE after that long.
wait_until() {
    local seconds="$1" message="$2"
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "$message"
        sleep 0.05
    done
}

# wait_for_line FILE PATTERN [SECONDS]: waits until a line of FILE matches the extended regex; returns 1
# after that long (10 s).
wait_for_line() {
    local file="$1" pattern="$2" deadline=$((SECONDS + ${3:-10}))
    until grep -Eq -- "$pattern" "$file" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# find_window [SECONDS]: waits for the visible window of APP_PID (or of a child of it, as under a
# tracer) and leaves its id in wid. A window that comes and goes during the search, or a search that
# fails for it, is searched again.
find_window() {
    local deadline=$((SECONDS + ${1:-60})) pid
    wid=""
    while [ -z "$wid" ]; do
        kill -0 "$APP_PID" 2>/dev/null || fail "the program ended before its window showed (see $work)"
        [ "$SECONDS" -lt "$deadline" ] || fail "no window after ${1:-60} s (see $work)"
        for pid in "$APP_PID" $(pgrep -P "$APP_PID" || true); do
            wid="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)"
            [ -n "$wid" ] && break
        done
        [ -n "$wid" ] || sleep 0.05
    done
}

# start_game COMMAND...: the game (or COMMAND running it) from a folder without data, its output in
# stdout.txt and stderr.txt; waits for its window (wid), moved to the screen's corner, and its first
# frames. DATA is the data folder beside the game (the last word of COMMAND).
start_game() {
    local game="${*: -1}"
    DATA="$(dirname "$(realpath "$game")")/data"
    mkdir -p "$work/elsewhere"
    (cd "$work/elsewhere" && VORPELUND_FRAME_STATS=0.1 exec "$@") >"$work/stdout.txt" 2>"$work/stderr.txt" &
    APP_PID=$!
    find_window
    xdotool windowmove --sync "$wid" 0 0
    wait_frames
}

# start_probe COMMAND...: a test program on the real backend, its reports (stdout) in events.txt; waits
# for its first frame ("ready") and its window (wid), moved to the screen's corner.
start_probe() {
    (cd "$work" && VORPELUND_FRAME_STATS=0.1 exec "$@") >"$work/events.txt" 2>"$work/stderr.txt" &
    APP_PID=$!
    wait_until 60 "the probe drew no first frame (see $work/stderr.txt)" grep -qx ready "$work/events.txt"
    find_window
    xdotool windowmove --sync "$wid" 0 0
}

# mark_reports: remembers how far the probe's reports go; expect_report LINE WHAT: the line LINE has
# come after the mark.
REPORT_MARK=0
mark_reports() { REPORT_MARK="$(wc -l <"$work/events.txt")"; }
expect_report() {
    local line="$1"
    wait_until "$PATIENCE" "no '$1' ($2) after line $REPORT_MARK of $work/events.txt" \
        eval 'tail -n +"$((REPORT_MARK + 1))" "$work/events.txt" | grep -qx -- "$line"'
}

# frames_reported: how many frame lines the game has written so far.
frames_reported() { grep -c '^frame_stats ' "$work/stderr.txt" 2>/dev/null || true; }

# wait_frames: waits until the game has drawn a frame begun after this call (two more frame lines).
wait_frames() {
    local mark
    mark="$(frames_reported)"
    wait_until "$PATIENCE" "the game drew no frames (see $work/stderr.txt)" eval '[ "$(frames_reported)" -ge $((mark + 2)) ]'
}

# The frame strips above and below the board's well move for ever: the rest of the window is the box
# whose rest tells that everything else has stopped (the trail faded, every number landed).
REST_BOX=(0 12 640 468)

# wait_for_rest [X0 Y0 X1 Y1]: waits until the box of the window (REST_BOX) shows the same picture
# twice with frames drawn between.
wait_for_rest() {
    local box=("${REST_BOX[@]}")
    [ $# -eq 4 ] && box=("$@")
    screen settle "$wid" "$work/stderr.txt" "${box[@]}" "$PATIENCE" || fail "the picture did not come to rest"
}

# watch_change OUT WATCH-CHANGE-ARGS...: `screen watch-change` in the background from now on, its count
# into OUT; returns once its first read is done, so an effect started next is read from its start.
# `wait "$WATCH_PID"` gives its verdict.
watch_change() {
    local out="$1" ready="$work/watch.ready"
    shift
    rm -f "$ready"
    screen watch-change "$@" --ready "$ready" >"$out" &
    WATCH_PID=$!
    wait_until "$PATIENCE" "the window reader did not start" eval '[ -e "$ready" ] || ! kill -0 "$WATCH_PID" 2>/dev/null'
}

# game_said: what the game wrote on stderr besides its frame lines.
game_said() { grep -v '^frame_stats ' "$work/stderr.txt" 2>/dev/null | head -c 300 || true; }

expect_silence() {
    [ -z "$(game_said)" ] || fail "the game wrote to stderr: $(game_said)"
}

# wait_for_exit SECONDS: waits for APP_PID to end; sets APP_STATUS to its exit status and returns 0, or
# returns 1 while it still runs after that long.
wait_for_exit() {
    local deadline=$((SECONDS + $1))
    APP_STATUS=""
    while kill -0 "$APP_PID" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
    APP_STATUS=0
    wait "$APP_PID" || APP_STATUS=$?
    APP_PID=""
}

# expect_clean_end WHAT: the game ends within 20 s of WHAT (a click or key already sent), with status 0
# and nothing on stderr.
expect_clean_end() {
    wait_for_exit 20 || fail "the game still runs 20 s after $1"
    [ "$APP_STATUS" = 0 ] || fail "the game ended with status $APP_STATUS after $1: $(game_said)"
    expect_silence
}

# shot NAME: a screenshot of the window as NAME.png in the artefact folder; prints its path.
shot() {
    import -window "$wid" "$work/$1.png" || fail "the window could not be read for $1.png"
    echo "$work/$1.png"
}

# control ID: prints "X Y", the middle of the menu control ID as the data files place it.
control() { screen control "$DATA" "$1"; }

# point X Y: the pointer onto the window point, then one pixel on (a real motion, as a player's hand
# makes), and a frame drawn since, so that the game knows what lies under it.
point() {
    xdotool mousemove --window "$wid" "$1" "$2" mousemove --window "$wid" "$(($1 + 1))" "$2"
    wait_frames
}

# click X Y: a click as a player makes it: the pointer onto the point, then the button.
click() {
    point "$1" "$2"
    xdotool click 1
}

# press ID: a click on the menu control ID.
press() {
    local xy
    xy="$(control "$1")" || fail "no control $1 in the data"
    # shellcheck disable=SC2086 # "X Y"
    click $xy
}

park_pointer() { xdotool mousemove --window "$wid" "${PARK[@]}"; }

# close_help: the help's Play button, the pointer parked, and the picture at rest.
close_help() {
    press ID_HELP_PLAY
    park_pointer
    wait_for_rest
}

# window_size WID: prints "W H" of the window.
window_size() {
    xwininfo -id "$1" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}'
}

# wait_size WID W H: the window has come to that size (by a resize or the window manager).
wait_size() {
    local window="$1" size="$2 $3"
    wait_until 30 "window $window did not come to the size $size" eval '[ "$(window_size "$window")" = "$size" ]'
}

# resize_window WID W H: resizes (no window manager runs) and waits until the server has the size.
resize_window() {
    xdotool windowsize "$1" "$2" "$3"
    wait_size "$@"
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
