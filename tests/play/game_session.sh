# The real game on its own Xvfb for the end-to-end scripts, sourced by them with GAME and ARTIFACT-DIR as
# their arguments: the game started from another folder, its window, screenshots, and an end that never
# leaves the game running.
if [ -z "${VORPELUND_E2E_DISPLAY:-}" ]; then
    # Its own server: xvfb-run -a takes a free display number, so tests can run side by side.
    VORPELUND_E2E_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$@"
fi
game="$(realpath "$1")"
work="$(realpath -m "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
board() { python3 "$here/shot_board.py" "$@"; }
rm -rf "$work" && mkdir -p "$work"

game_pid=""
elsewhere="$(mktemp -d)"
stop_game() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
    fi
    rm -rf "$elsewhere"
}
trap stop_game EXIT
fail() {
    echo "FAIL: $* (screenshots in $work)" >&2
    exit 1
}

shot() {
    import -window "$wid" "$work/$1.png"
    echo "$work/$1.png"
}

# The board is hidden under a dialog's backdrop when hardly a cell shows.
board_hidden() { [ "$(board cells "$1" | tr -cd 'abc' | wc -c)" -lt 20 ]; }

# The score display's box: the digits right-aligned at 607, 388.
score_box=(490 376 610 401)

# expect_clean_end WHAT: the game ends within 10 s of WHAT (a click or key already sent), with status 0
# and nothing on stderr.
expect_clean_end() {
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "the game still runs 10 s after $1"
    local status=0
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" = 0 ] || fail "the game ended with status $status after $1"
    [ ! -s "$work/stderr.txt" ] || fail "the game wrote to stderr: $(head -c 300 "$work/stderr.txt")"
}

# Starts the game from another folder (it finds its data beside itself) and waits for its 640x480 window,
# whose id it leaves in wid.
start_game() {
    cd "$elsewhere"
    SDL_AUDIODRIVER=dummy "$game" >"$work/stdout.txt" 2>"$work/stderr.txt" &
    game_pid=$!
    wid="$(timeout 30 xdotool search --sync --onlyvisible --name '^Vorpelund 1\.30$' | head -n1)" ||
        fail "no window titled \"Vorpelund 1.30\" (see $work/stderr.txt)"
    local size
    size="$(xwininfo -id "$wid" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}')"
    [ "$size" = 640x480 ] || fail "the window is $size, not 640x480"
}
