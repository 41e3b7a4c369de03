#!/usr/bin/env bash
# Side by side on one Xvfb, in alternating runs: a bare SDL2 + OpenGL window (clearing only, and drawing
# 288 alpha-blended quads at 60 Hz) against the given program. For each: the time from exec to the window
# being mapped, the memory held (RSS, and its peak), and the CPU taken while idle at 60 fps, the
# program's own and the X server's (which receives every frame's picture). Each figure is the median of the
# alternating runs with its min-max, and the game's against the bare window's (288 quads) as a ratio.
#
# Usage: bench/window/measure.sh [[scene=SCENE] BINARY [ARGS...]]...   each group separated by "--"
#   e.g. measure.sh build/release/vorpelund -- scene=ingame build/release/vorpelund
# Scenes, for the game: help (the default: the help screen at rest, as it starts), ingame (the help closed
# with its Play button, the board at rest), clicking (in game, a cell clicked every 0.5 s), game (in game,
# a whole game played out by sweeps of clicks over every cell, then at rest: RSS at start is taken before
# it, RSS after it).
# Environment: TOOLS (folder of bare_window and map_timer; default build/release/bench/window, else
# build/h-sdl/bench/window), SDL_AUDIODRIVER (dummy; "default" for SDL's own choice), RUNS (5), SECONDS_IDLE (5,
# the idle time measured), SETTLE (2), SIZE (640x480: every window resized to WxH, or "fullscreen": F11),
# CPUS (e.g. "4-7": the server and the programs pinned there by taskset), WESTON=1 (every program on
# Wayland, in a weston nested on the Xvfb: scenes help and ingame only, at 640x480; the server's CPU is
# weston's and Xvfb's, and no map time is taken).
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
runs="${RUNS:-5}"
seconds="${SECONDS_IDLE:-5}"
settle="${SETTLE:-2}"
hz="$(getconf CLK_TCK)"
size="${SIZE:-640x480}"
pin=()
[ -z "${CPUS:-}" ] || pin=(taskset -c "$CPUS")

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
        if [ "${WESTON:-0}" = 1 ] && [ "$scene" != help ] && [ "$scene" != ingame ]; then
            echo "measure.sh: on weston only the scenes help and ingame" >&2
            exit 2
        fi
        group=()
    fi
}
for arg in "$@"; do
    if [ "$arg" = "--" ]; then flush_group; else group+=("$arg"); fi
done
flush_group

work="$(mktemp -d)"
mkdir -p "$work/elsewhere"
. "$(dirname "$0")/private_x.sh"
server_pids=("$xvfb_pid")
if [ "${WESTON:-0}" = 1 ]; then
    export XDG_RUNTIME_DIR="$work/run"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    "${pin[@]}" weston --backend=x11-backend.so --width=1024 --height=768 --socket=wayland-bench --idle-time=0 \
        --no-config >"$work/weston.log" 2>&1 &
    server_pids+=($!)
    # weston outlives its X server: it goes first.
    trap 'kill "${server_pids[1]}" 2>/dev/null || true; cleanup' EXIT
    for _ in $(seq 400); do [ -S "$XDG_RUNTIME_DIR/wayland-bench" ] && break; sleep 0.05; done
    export WAYLAND_DISPLAY=wayland-bench SDL_VIDEODRIVER=wayland
    compositor="$(xdotool search --sync --onlyvisible --class weston | head -n1)"
fi
# SDL_AUDIODRIVER=default leaves SDL to its own search, as on a player's desktop (with no sound server
# there, this measures what that search costs before the window shows).
if [ "${SDL_AUDIODRIVER:-}" = default ]; then
    unset SDL_AUDIODRIVER
else
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
fi
# The engine then tells its frame rate and GL draws per frame on stderr, once a second.
export VORPELUND_FRAME_STATS=1

# ticks PID...: the CPU ticks the processes have taken, together.
ticks() {
    local sum=0 pid
    for pid; do sum=$((sum + $(awk '{print $14 + $15}' "/proc/$pid/stat"))); done
    echo "$sum"
}
status_kb() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }

# place X Y: the window's point for the game's point X,Y (its picture scaled and centred in the window).
# The window's size (set by resize).
place() {
    awk -v x="$1" -v y="$2" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {s = w / 640 < h / 480 ? w / 640 : h / 480;
        printf "%d %d", (w - 640 * s) / 2 + x * s, (h - 480 * s) / 2 + y * s}'
}
wid=""
WIDTH=640
HEIGHT=480

# resize: the window to SIZE, and waits until it has that size.
resize() {
    WIDTH=640 HEIGHT=480
    [ "$size" != 640x480 ] || return 0
    local want
    if [ "$size" = fullscreen ]; then
        xdotool windowfocus "$wid" key F11
        want="$(xdpyinfo | awk '/dimensions:/ {d = $2} END {print d}')"
    else
        xdotool windowsize "$wid" "${size%x*}" "${size#*x}"
        want="$size"
    fi
    for _ in $(seq 200); do
        eval "$(xdotool getwindowgeometry --shell "$wid")"
        [ "${WIDTH}x${HEIGHT}" = "$want" ] && return 0
        sleep 0.05
    done
    echo "measure.sh: the window did not take the size $want" >&2
    exit 1
}

# sweep: clicks every cell, column by column from the bottom, three times over (a game played out).
sweep() {
    local n steps=()
    for n in $(seq 0 $((3 * 288 - 1))); do
        # shellcheck disable=SC2046 # the place is two words
        steps+=(mousemove --window "$wid" $(place $((37 + 25 * (n % 16))) $((452 - 25 * (n / 16 % 18)))) click 1 sleep 0.03)
    done
    # shellcheck disable=SC2046
    xdotool "${steps[@]}" mousemove --window "$wid" $(place 630 470)
}

# run_one INDEX: one measured run of subject INDEX; appends "mapped rss hwm cpu xcpu fps draws rss_start"
# to its file.
run_one() {
    local name="${subjects[$1]%%|*}" command="${subjects[$1]#*|}"
    local out="$work/out-$1.txt"
    # shellcheck disable=SC2086 # the command line is split into its words on purpose
    (cd "$work/elsewhere" && exec "${pin[@]}" "$tools/map_timer" $command) >"$out" 2>"$work/err-$1.txt" &
    local timer_pid=$!
    local clicker="" mapped=- shows=mapped_ms
    # On Wayland no X window maps: the program's first frame (or a second, for the bare window) instead.
    [ -z "${compositor:-}" ] || shows=pid
    for _ in $(seq 2400); do grep -q "^$shows" "$out" && break; sleep 0.05; done
    app_pid="$(awk '$1 == "pid" {print $2}' "$out")"
    if [ -n "${compositor:-}" ]; then
        if [ "${command%% *}" != "$tools/bare_window" ]; then
            for _ in $(seq 2400); do grep -q '^frame_stats' "$work/err-$1.txt" && break; sleep 0.05; done
        fi
        sleep 1
        if [ "${scenes[$1]}" = ingame ]; then
            # Esc closes the help (the new window has the keys); the pointer rests on weston's panel.
            xdotool mousemove --window "$compositor" 512 10 key --window "$compositor" Escape 2>/dev/null
        fi
    else
        mapped="$(awk '$1 == "mapped_ms" {print $2}' "$out")"
        if [ -z "$mapped" ]; then
            echo "measure.sh: $name mapped no window: $(head -c 300 "$work/err-$1.txt")" >&2
            exit 1
        fi
        wid="$(xdotool search --sync --onlyvisible --pid "$app_pid" 2>/dev/null | head -n1)"
        resize
    fi
    if [ "${scenes[$1]}" != help ] && [ -z "${compositor:-}" ]; then
        # The help's Play button, then the pointer off the board.
        # shellcheck disable=SC2046 # a place is two words
        xdotool mousemove --window "$wid" $(place 414 350) sleep 0.1 mousemove --window "$wid" $(place 415 350) \
            sleep 0.1 click 1
        # shellcheck disable=SC2046
        xdotool mousemove --window "$wid" $(place 630 470)
        if [ "${scenes[$1]}" = clicking ]; then
            # Cells down the columns, one every half second: most clicks clear a group, some do not.
            (for n in $(seq 1000); do
                # shellcheck disable=SC2046
                xdotool mousemove --window "$wid" $(place $((37 + 25 * (n % 16))) $((452 - 25 * (n / 16 % 18)))) \
                    click 1
                sleep 0.5
            done) &
            clicker=$!
        fi
    fi
    sleep "$settle"
    local rss_start
    rss_start="$(status_kb "$app_pid" VmRSS)"
    if [ "${scenes[$1]}" = game ]; then
        sweep
        sleep "$settle"
    fi
    local t0 a0 x0 t1 a1 x1
    t0="$(date +%s.%N)"
    a0="$(ticks "$app_pid")"
    x0="$(ticks "${server_pids[@]}")"
    sleep "$seconds"
    t1="$(date +%s.%N)"
    a1="$(ticks "$app_pid")"
    x1="$(ticks "${server_pids[@]}")"
    local rss hwm
    rss="$(status_kb "$app_pid" VmRSS)"
    hwm="$(status_kb "$app_pid" VmHWM)"
    [ -z "$clicker" ] || { kill "$clicker"; wait "$clicker" 2>/dev/null || true; }
    kill "$app_pid"
    # On Wayland the timer still waits for an X window to map.
    [ -z "${compositor:-}" ] || { sleep 0.5; kill "$timer_pid" 2>/dev/null || true; }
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
    awk -v m="$mapped" -v r="$rss" -v r0="$rss_start" -v h="$hwm" -v a="$((a1 - a0))" -v x="$((x1 - x0))" -v hz="$hz" \
        -v t0="$t0" -v t1="$t1" -v f="$fps" -v d="$draws" \
        'BEGIN {t = t1 - t0; printf "%s %.1f %.1f %.1f %.1f %s %s %.1f\n", m, r / 1024, h / 1024, a / hz / t * 100, x / hz / t * 100, f, d, r0 / 1024}' \
        >>"$work/figures-$1.txt"
}

for run in $(seq "$runs"); do
    for i in "${!subjects[@]}"; do
        run_one "$i"
    done
done

# figure COLUMN FILE: "median (min-max)" of a column of the runs.
figure() {
    awk -v c="$1" '{print $c}' "$2" | sort -n | awk '{v[NR] = $1}
        END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%s (%s-%s)", m, v[1], v[NR]}'
}
median() { awk -v c="$1" '{print $c}' "$2" | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
echo "Medians (min-max) of $runs alternating runs on one Xvfb${compositor:+ in a nested weston (Wayland)} (1280x1024x24, Mesa $(glxinfo -B 2>/dev/null |
    awk -F': ' '/Device:/ {print $2; exit}')), windows at $([ -n "${compositor:-}" ] && echo 640x480 || echo "$size"), idle ${seconds} s after ${settle} s, $(nproc) cores${CPUS:+, pinned to $CPUS}, load $(cut -d' ' -f1-3 /proc/loadavg):"
printf "%-40s %-20s %-20s %-20s %-20s %-22s %4s %6s %s\n" "program" "mapped ms" "RSS at start MiB" "RSS MiB" \
    "CPU %" "${compositor:+weston + }Xvfb CPU %" "fps" "draws" "vs bare (288 quads): CPU, RSS"
bare="$work/figures-1.txt"
for i in "${!subjects[@]}"; do
    f="$work/figures-$i.txt"
    ratio="$(awk -v c="$(median 4 "$f")" -v b="$(median 4 "$bare")" -v r="$(median 2 "$f")" -v rb="$(median 2 "$bare")" \
        'BEGIN {printf "%.2fx, %+.1f MiB (%.2fx)", (b > 0 ? c / b : 0), r - rb, r / rb}')"
    printf "%-40s %-20s %-20s %-20s %-20s %-22s %4s %6s %s\n" "${subjects[$i]%%|*}" "$(figure 1 "$f")" "$(figure 8 "$f")" \
        "$(figure 2 "$f")" "$(figure 4 "$f")" "$(figure 5 "$f")" "$(awk '{print $6}' "$f" | head -n1)" \
        "$(awk '{print $7}' "$f" | head -n1)" "$ratio"
done
