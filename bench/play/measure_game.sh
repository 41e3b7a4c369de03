#!/usr/bin/env bash
# The whole game's figures. On the headless engine: the frame benchmark (a quiet in-game screen, and the
# busiest frame: full board, 20 numbers in flight, full particle pool). On the real backend under Xvfb
# with Mesa: start-up to the first frame (exec to the window mapped; the window is shown with its first
# frame), frames per second and draw calls per frame on the quiet in-game screen and while playing
# (clicks on the board every 150 ms), the CPU taken while playing, and the memory held (RSS and peak).
#
# Usage: bench/play/measure_game.sh [BUILD_DIR]      (default build/release)
# Needs: vorpelund, bench/play/game_frame_bench and bench/window/map_timer built in BUILD_DIR.
# Environment: RUNS (5 start-ups), QUIET_SECONDS (3), PLAY_SECONDS (10), BENCH (0 skips the benchmark).
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
if [ -z "${VORPELUND_MEASURE_DISPLAY:-}" ]; then
    build="$(realpath "${1:-$repo/build/release}")"
    for tool in vorpelund bench/window/map_timer bench/play/game_frame_bench; do
        [ -x "$build/$tool" ] || {
            echo "measure_game.sh: build $tool in $build first" >&2
            exit 2
        }
    done
    if [ "${BENCH:-1}" != 0 ]; then
        echo "== Headless frames (Google Benchmark; times per frame, update and draw submission)"
        "$build/bench/play/game_frame_bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
        echo
    fi
    # The real game gets a server of its own.
    VORPELUND_MEASURE_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$build"
fi
build="$1"
game="$build/vorpelund"
map_timer="$build/bench/window/map_timer"
runs="${RUNS:-5}"
quiet_seconds="${QUIET_SECONDS:-3}"
play_seconds="${PLAY_SECONDS:-10}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
hz="$(getconf CLK_TCK)"

work="$(mktemp -d)"
mkdir -p "$work/elsewhere"
timer_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$timer_pid" ] && wait "$timer_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
status_mb() { awk -v key="$2:" '$1 == key {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

# start_game OUT ERR: the game from another folder under the start-up timer; sets timer_pid, game_pid and
# mapped (ms from exec to the window mapped).
start_game() {
    (cd "$work/elsewhere" && exec "$map_timer" "$game") >"$1" 2>"$2" &
    timer_pid=$!
    mapped=""
    for _ in $(seq 600); do
        mapped="$(awk '$1 == "mapped_ms" {print $2}' "$1")"
        [ -n "$mapped" ] && break
        sleep 0.05
    done
    [ -n "$mapped" ] || {
        echo "measure_game.sh: the game mapped no window: $(head -c 300 "$2")" >&2
        exit 1
    }
    game_pid="$(awk '$1 == "pid" {print $2}' "$1")"
}
stop_game() {
    kill "$game_pid" 2>/dev/null || true
    wait "$timer_pid" 2>/dev/null || true
    game_pid=""
    timer_pid=""
}

# A click as SDL needs it: onto the point, one pixel on, then the button.
click() {
    xdotool mousemove --window "$wid" "$1" "$2"
    sleep 0.03
    xdotool mousemove --window "$wid" "$(($1 + 1))" "$2"
    sleep 0.03
    xdotool click 1
}

# Start-up, several times.
for run in $(seq "$runs"); do
    start_game "$work/start-$run.txt" "$work/start-$run.err"
    echo "$mapped" >>"$work/mapped.txt"
    stop_game
done

# One game played, with the backend's figures of every second on stderr.
export VORPELUND_FRAME_STATS=1
stats="$work/stats.txt"
start_game "$work/play.txt" "$stats"
wid="$(xdotool search --sync --onlyvisible --name '^Vorpelund 1\.30$' | head -n1)"
sleep 1
click 430 352 # the help's "Play"
sleep 1.5
quiet_from="$(wc -l <"$stats")"
sleep "$quiet_seconds"
play_from="$(wc -l <"$stats")"
t0="$(date +%s.%N)"
c0="$(ticks "$game_pid")"
# Cells in a fixed pseudo-random order: many are in groups, and the numbers, bursts and trails fly.
RANDOM=1130
end=$(($(date +%s) + play_seconds))
while [ "$(date +%s)" -lt "$end" ]; do
    click $((37 + 25 * (RANDOM % 16))) $((27 + 25 * (RANDOM % 18)))
    sleep 0.09
done
t1="$(date +%s.%N)"
c1="$(ticks "$game_pid")"
play_to="$(wc -l <"$stats")"
rss="$(status_mb "$game_pid" VmRSS)"
peak="$(status_mb "$game_pid" VmHWM)"
stop_game

# lines FROM TO: the stats lines of that stretch, but its first (a second begun before it).
lines() { sed -n "$(($1 + 2)),$2p" "$stats" | grep '^frame_stats '; }
column_of() { awk -v k="$1" '{for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1)}'; }
mean() { awk '{s += $1} END {printf "%.1f", NR ? s / NR : 0}'; }
low() { sort -n | head -n1; }
high() { sort -n | tail -n1; }

quiet="$(lines "$quiet_from" "$play_from")"
play="$(lines "$play_from" "$play_to")"
echo "== The real game on Xvfb (Mesa $(glxinfo -B 2>/dev/null | awk -F': ' '/Device:/ {print $2; exit}'), $(nproc) cores)"
printf "%-44s %s\n" "start-up, exec to first frame (median of $runs)" "$(median <"$work/mapped.txt") ms"
printf "%-44s %s\n" "quiet in-game screen: fps" "$(column_of fps <<<"$quiet" | mean)"
printf "%-44s %s\n" "quiet in-game screen: draws per frame" \
    "game $(column_of game_draws <<<"$quiet" | mean), GL $(column_of gl_draws <<<"$quiet" | mean)"
printf "%-44s %s\n" "playing ${play_seconds} s: fps mean (lowest second)" \
    "$(column_of fps <<<"$play" | mean) ($(column_of fps <<<"$play" | low))"
printf "%-44s %s\n" "playing: draws per frame, mean (highest)" \
    "game $(column_of game_draws <<<"$play" | mean) ($(column_of game_draws <<<"$play" | high)), GL $(column_of gl_draws <<<"$play" | mean) ($(column_of gl_draws <<<"$play" | high))"
awk -v a="$((c1 - c0))" -v hz="$hz" -v t0="$t0" -v t1="$t1" \
    'BEGIN {printf "%-44s %.1f %%\n", "playing: CPU of the game (one core = 100)", a / hz / (t1 - t0) * 100}'
printf "%-44s %s\n" "memory after playing: RSS (peak)" "$rss MiB ($peak MiB)"
