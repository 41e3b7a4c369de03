#!/usr/bin/env bash
# Side by side on one Xvfb, in alternating runs: a bare SDL2 + OpenGL window (clearing only, and drawing
# 288 alpha-blended quads at 60 Hz) against the given program. For each: the time from exec to the window
# being mapped, the memory held (RSS, and its peak), and the CPU taken while idle at 60 fps, the
# program's own and the X server's (which receives every frame's picture).
#
# Usage: bench/window/measure.sh [[scene=SCENE] BINARY [ARGS...]]...   each group separated by "--"
#   e.g. measure.sh build/release/vorpelund -- scene=ingame build/release/vorpelund
# Scenes, for the game: help (the default: the help screen at rest, as it starts), ingame (the help closed
# with its Play button, the board at rest), clicking (in game, a cell clicked every 0.5 s).
# Environment: TOOLS (folder of bare_window and map_timer; default build/release/bench/window, else
# build/h-sdl/bench/window), SDL_AUDIODRIVER (dummy; "default" for SDL's own choice), RUNS (3), SECONDS_IDLE (5, the idle time measured), SETTLE (2).
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
tools="${TOOLS:-}"
if [ -z "$tools" ]; then
    for dir in "$repo/build/release/bench/window" "$repo/build/h-sdl/bench/window"; do
        [ -x "$dir/bare_window" ] && tools="$dir" && break
    done
fi
[ -x "${tools:-}/bare_window" ] && [ -x "$tools/map_timer" ] || {
    echo "measure.sh: build bare_window and map_timer first (or set TOOLS)" >&2
    exit 2
}
tools="$(realpath "$tools")"
runs="${RUNS:-3}"
seconds="${SECONDS_IDLE:-5}"
settle="${SETTLE:-2}"
hz="$(getconf CLK_TCK)"

# The subjects: name and command line, one a line; the bare window comes first.
subjects=("bare window, clear only|$tools/bare_window clear" "bare window, 288 quads|$tools/bare_window")
group=()
scenes=(help help)
flush_group() {
    if [ ${#group[@]} -gt 0 ]; then
        local binary scene=help
        if [ "${group[0]#scene=}" != "${group[0]}" ]; then
            scene="${group[0]#scene=}"
            group=("${group[@]:1}")
        fi
        binary="$(realpath "${group[0]}")"
        subjects+=("$(basename "$binary")${group[1]:+ ${group[*]:1}}${scene:+, $scene}|$binary ${group[*]:1}")
        scenes+=("$scene")
        group=()
    fi
}
for arg in "$@"; do
    if [ "$arg" = "--" ]; then flush_group; else group+=("$arg"); fi
done
flush_group

work="$(mktemp -d)"
mkdir -p "$work/elsewhere"
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
# SDL_AUDIODRIVER=default leaves SDL to its own search, as on a player's desktop (with no sound server
# there, this measures what that search costs before the window shows).
if [ "${SDL_AUDIODRIVER:-}" = default ]; then
    unset SDL_AUDIODRIVER
else
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
fi
# The engine then tells its frame rate and GL draws per frame on stderr, once a second.
export VORPELUND_FRAME_STATS=1

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
status_kb() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }

# run_one INDEX: one measured run of subject INDEX; appends "mapped rss hwm cpu xcpu fps draws" to its
# file.
run_one() {
    local name="${subjects[$1]%%|*}" command="${subjects[$1]#*|}"
    local out="$work/out-$1.txt"
    # shellcheck disable=SC2086 # the command line is split into its words on purpose
    (cd "$work/elsewhere" && exec "$tools/map_timer" $command) >"$out" 2>"$work/err-$1.txt" &
    local timer_pid=$!
    for _ in $(seq 600); do grep -q '^mapped_ms' "$out" && break; sleep 0.05; done
    app_pid="$(awk '$1 == "pid" {print $2}' "$out")"
    local mapped
    mapped="$(awk '$1 == "mapped_ms" {print $2}' "$out")"
    if [ -z "$mapped" ]; then
        echo "measure.sh: $name mapped no window: $(head -c 300 "$work/err-$1.txt")" >&2
        exit 1
    fi
    local clicker=""
    if [ "${scenes[$1]}" != help ]; then
        local wid
        wid="$(xdotool search --sync --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1)"
        # The help's Play button, then the pointer off the board.
        xdotool mousemove --window "$wid" 414 350 sleep 0.1 mousemove --window "$wid" 415 350 sleep 0.1 click 1
        xdotool mousemove --window "$wid" 630 470
        if [ "${scenes[$1]}" = clicking ]; then
            # Cells down the columns, one every half second: most clicks clear a group, some do not.
            (for n in $(seq 1000); do
                xdotool mousemove --window "$wid" $((37 + 25 * (n % 16))) $((452 - 25 * (n / 16 % 18))) click 1
                sleep 0.5
            done) &
            clicker=$!
        fi
    fi
    sleep "$settle"
    local t0 a0 x0 t1 a1 x1
    t0="$(date +%s.%N)"
    a0="$(ticks "$app_pid")"
    x0="$(ticks "$xvfb_pid")"
    sleep "$seconds"
    t1="$(date +%s.%N)"
    a1="$(ticks "$app_pid")"
    x1="$(ticks "$xvfb_pid")"
    local rss hwm
    rss="$(status_kb "$app_pid" VmRSS)"
    hwm="$(status_kb "$app_pid" VmHWM)"
    [ -z "$clicker" ] || { kill "$clicker"; wait "$clicker" 2>/dev/null || true; }
    kill "$app_pid"
    wait "$timer_pid" || true
    app_pid=""
    # Frames: the engine says its rate every second, the bare window counts them at its end.
    local fps="-" draws="-"
    local err="$work/err-$1.txt"
    if grep -q '^frame_stats ' "$err"; then
        fps="$(grep '^frame_stats ' "$err" | tail -n 3 | awk '{s += $3} END {printf "%.0f", s / NR}')"
        draws="$(grep '^frame_stats ' "$err" | tail -n 3 | awk '{s += $5} END {printf "%.1f", s / NR}')"
    elif grep -q '^frames ' "$out"; then
        fps="$(awk -v s="$((settle + seconds))" '$1 == "frames" {printf "%.0f", $2 / s}' "$out")"
        draws="$(awk '$1 == "frames" {print $4}' "$out")"
    fi
    awk -v m="$mapped" -v r="$rss" -v h="$hwm" -v a="$((a1 - a0))" -v x="$((x1 - x0))" -v hz="$hz" \
        -v t0="$t0" -v t1="$t1" -v f="$fps" -v d="$draws" \
        'BEGIN {t = t1 - t0; printf "%s %.1f %.1f %.1f %.1f %s %s\n", m, r / 1024, h / 1024, a / hz / t * 100, x / hz / t * 100, f, d}' \
        >>"$work/figures-$1.txt"
}

for run in $(seq "$runs"); do
    for i in "${!subjects[@]}"; do
        run_one "$i"
    done
done

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
echo "Medians of $runs alternating runs on one Xvfb (1280x1024x24, Mesa $(glxinfo -B 2>/dev/null |
    awk -F': ' '/Device:/ {print $2; exit}')), idle ${seconds} s after ${settle} s, $(nproc) cores:"
printf "%-44s %10s %8s %9s %7s %11s %5s %9s\n" "program" "mapped ms" "RSS MiB" "peak MiB" "CPU %" "Xvfb CPU %" \
    "fps" "GL draws"
for i in "${!subjects[@]}"; do
    f="$work/figures-$i.txt"
    printf "%-44s %10s %8s %9s %7s %11s %5s %9s\n" "${subjects[$i]%%|*}" \
        "$(awk '{print $1}' "$f" | median)" "$(awk '{print $2}' "$f" | median)" "$(awk '{print $3}' "$f" | median)" \
        "$(awk '{print $4}' "$f" | median)" "$(awk '{print $5}' "$f" | median)" "$(awk '{print $6}' "$f" | head -n1)" \
        "$(awk '{print $7}' "$f" | head -n1)"
done
