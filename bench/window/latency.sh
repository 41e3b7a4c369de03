#!/usr/bin/env bash
# Click -> first changed picture on the screen, for the game and the desktop peers of its genre, side by
# side on one Xvfb in alternating rounds: each round starts every subject afresh, clicks cells of its
# board (frame_latency: XTest presses, the picture read on the server's damage reports, one clock) and
# takes the round's median; the figure is the median of the rounds' medians, with their min-max.
#
# Usage: bench/window/latency.sh [SUBJECT...]   (default: vorpelund)
#   vorpelund       the game in game (help closed), cells clicked on the bottom rows
#   vorpelund-keys  the same, the keyboard cursor moved by the arrow keys
#   vorpelund-help  in game, F1 opening the help (timed) and Escape closing it again (not timed): the
#                   help's pictures are read again each time it opens
#   vorpelund-hover in game, the pointer moved from one of the panel's buttons to another (its hover)
#   sgt-samegame swell-foop klickety   the peers (Debian packages; installed here when missing, as root)
#   peers           all three peers
# Environment: GAME (the game's binary; default build/release/vorpelund), TOOLS (frame_latency's folder),
# ROUNDS (5), CLICKS (8 a round), CPUS (e.g. "4-7": the server and the subjects pinned there by taskset),
# POLL=1 (read the picture in a tight loop instead of on damage reports).
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
tools="${TOOLS:-$repo/build/release/bench/window}"
[ -x "$tools/frame_latency" ] || {
    echo "latency.sh: build frame_latency first (needs libxtst-dev, libxdamage-dev), or set TOOLS" >&2
    exit 2
}
game="$(realpath "${GAME:-$repo/build/release/vorpelund}")"
rounds="${ROUNDS:-5}"
clicks="${CLICKS:-8}"
pin=()
[ -z "${CPUS:-}" ] || pin=(taskset -c "$CPUS")
poll=()
[ "${POLL:-0}" = 0 ] || poll=(--poll)

subjects=()
for arg in "${@:-vorpelund}"; do
    if [ "$arg" = peers ]; then subjects+=(sgt-samegame swell-foop klickety); else subjects+=("$arg"); fi
done
for s in "${subjects[@]}"; do
    case "$s" in
    vorpelund | vorpelund-keys | vorpelund-help | vorpelund-hover) ;;
    sgt-samegame | swell-foop | klickety)
        package="$s"
        [ "$s" = sgt-samegame ] && package=sgt-puzzles
        if [ ! -x "/usr/games/$s" ]; then
            [ "$(id -u)" -eq 0 ] || { echo "latency.sh: install $package first" >&2 && exit 2; }
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$package" dbus \
                >/dev/null
        fi
        ;;
    *) echo "latency.sh: unknown subject $s" >&2 && exit 2 ;;
    esac
done

work="$(mktemp -d)"
. "$(dirname "$0")/private_x.sh"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# window_of PID [CLASS]: the largest visible window of the process (or of the class), once it shows.
window_of() {
    local found="" best=0 w size
    for _ in $(seq 1200); do
        for w in $(if [ -n "${2:-}" ]; then xdotool search --onlyvisible --class "$2"; else
            xdotool search --onlyvisible --pid "$1"; fi 2>/dev/null); do
            size="$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ {split($2, g, "x"); print g[1] * g[2]}')"
            [ "${size:-0}" -gt "$best" ] && best="$size" && found="$w"
        done
        [ "$best" -gt 100 ] && break
        sleep 0.05
    done
    echo "$found"
}

# cells X0 Y0 STEP COLUMNS ROWS: $clicks cell centres spread over the bottom rows, as click actions.
cells() {
    local n
    for n in $(seq 0 $((clicks - 1))); do
        echo "click:$(($1 + $3 * ((n * 3) % $4))),$(($2 - $3 * ((n * 3) / $4 % $5)))"
    done
}

# run_round SUBJECT: one fresh start of the subject, its clicks, the round's median into its file.
run_round() {
    local s="$1" wid actions=() class=""
    case "$s" in
    vorpelund | vorpelund-keys | vorpelund-help | vorpelund-hover)
        (cd "$work" && exec "${pin[@]}" "$game") >/dev/null 2>"$work/err-$s.txt" &
        app_pid=$!
        wid="$(window_of "$app_pid")"
        # The help's Play button, then the game at rest.
        xdotool mousemove --window "$wid" 414 350 sleep 0.1 mousemove --window "$wid" 415 350 sleep 0.1 click 1
        if [ "$s" = vorpelund ]; then
            mapfile -t actions < <(cells 37 452 25 16 3)
        elif [ "$s" = vorpelund-help ]; then
            xdotool mousemove --window "$wid" 630 470
            for n in $(seq "$clicks"); do actions+=(key:F1 key:Escape); done
        elif [ "$s" = vorpelund-hover ]; then
            # "New game" and "More games", in turn.
            actions=(move:530,188 move:530,230)
        else
            xdotool mousemove --window "$wid" 630 470
            for n in $(seq "$clicks"); do actions+=("key:$(echo Right Up Left Down | cut -d' ' -f$(((n - 1) % 4 + 1)))"); done
        fi
        ;;
    sgt-samegame)
        "${pin[@]}" /usr/games/sgt-samegame >/dev/null 2>&1 &
        app_pid=$!
        wid="$(window_of "$app_pid")"
        mapfile -t actions < <(cells 31 184 32 5 2)
        ;;
    swell-foop)
        "${pin[@]}" /usr/games/swell-foop >/dev/null 2>&1 &
        app_pid=$!
        wid="$(window_of "$app_pid")"
        # "Let's Play" on its welcome page.
        sleep 1 && xdotool mousemove --window "$wid" 188 270 click 1
        mapfile -t actions < <(cells 65 277 50 6 2)
        ;;
    klickety)
        # It will not start without a session bus.
        "${pin[@]}" dbus-run-session -- /usr/games/klickety >/dev/null 2>&1 &
        app_pid=$!
        class=klickety
        wid="$(window_of "$app_pid" "$class")"
        mapfile -t actions < <(cells 53 463 26 10 3)
        ;;
    esac
    [ -n "$wid" ] || { echo "latency.sh: $s showed no window" >&2 && exit 1; }
    if [ "$s" = vorpelund-help ]; then
        "$tools/frame_latency" "${poll[@]}" --rounds "$((clicks * 2))" "$wid" "${actions[@]}" >"$work/round-$s.txt" || true
        # Only the openings: the round's median of them, and how many were answered.
        awk '$1 == "round" && $3 == "key:F1" && $4 != "-" {print $4}' "$work/round-$s.txt" | sort -n |
            awk '{v[NR] = $1} END {if (NR) print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, NR}' \
                >>"$work/figures-$s.txt"
    else
        "$tools/frame_latency" "${poll[@]}" --rounds "$clicks" "$wid" "${actions[@]}" >"$work/round-$s.txt" || true
        awk '$1 == "latency_ms" && $3 != "-" {print $3, $9}' "$work/round-$s.txt" >>"$work/figures-$s.txt"
    fi
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    # Klickety's own process outlives the session bus wrapper.
    [ -z "$class" ] || for w in $(xdotool search --class "$class" 2>/dev/null); do
        xdotool getwindowpid "$w" 2>/dev/null
    done | sort -u | while read -r pid; do kill "$pid" 2>/dev/null || true; done
    for _ in $(seq 100); do [ -z "$(xdotool search --onlyvisible --name . 2>/dev/null)" ] && break; sleep 0.05; done
}

for round in $(seq "$rounds"); do
    for s in "${subjects[@]}"; do run_round "$s"; done
done

echo "Click -> first changed picture, ms: medians of $rounds alternating rounds ($clicks presses each) on one" \
    "Xvfb (1280x1024x24), $(nproc) cores${CPUS:+, pinned to $CPUS}, load $(cut -d' ' -f1-3 /proc/loadavg):"
printf "%-16s %8s %8s %8s %10s\n" subject median min max answered
for s in "${subjects[@]}"; do
    f="$work/figures-$s.txt"
    if [ ! -s "$f" ]; then
        printf "%-16s %8s\n" "$s" "no answer"
        continue
    fi
    sort -n "$f" | awk -v s="$s" -v n="$((rounds * clicks))" '{v[NR] = $1; a += $2}
        END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
             printf "%-16s %8.2f %8.2f %8.2f %6d/%d\n", s, m, v[1], v[NR], a, n}'
done
