#!/usr/bin/env bash
# The window figures in one sitting, each against the bare window of the same run: CPU in game at rest
# and clicking at 640x480, 1280x960 and fullscreen, RSS after start and after a whole game (measure.sh),
# then click -> changed picture for the game and the peers (latency.sh). Medians (min-max) of RUNS (5)
# alternating runs. Takes about half an hour; the machine's load is printed with every table.
#
# Usage: bench/window/figures.sh [GAME]   (default build/release/vorpelund)
# Environment: as measure.sh and latency.sh (RUNS, CPUS, TOOLS, ...); PEERS=0 leaves the peers out.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$(realpath "${1:-$here/../../build/release/vorpelund}")"
export RUNS="${RUNS:-5}" ROUNDS="${RUNS:-5}"
for size in 640x480 1280x960 fullscreen; do
    SIZE="$size" "$here/measure.sh" scene=ingame "$game" -- scene=clicking "$game"
    echo
done
"$here/measure.sh" scene=game "$game"
echo
if [ "${PEERS:-1}" = 0 ]; then
    GAME="$game" "$here/latency.sh" vorpelund vorpelund-keys
else
    GAME="$game" "$here/latency.sh" vorpelund vorpelund-keys peers
fi
