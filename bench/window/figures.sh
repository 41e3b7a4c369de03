#!/usr/bin/env bash
# The window figures in one sitting, each against the bare window of the same run: CPU in game at rest
# and clicking at 640x480, 1280x960 and fullscreen, on the engine's own choice of path and with whole
# frames, RSS after start and after a whole game, in game at rest on Wayland (a nested weston)
# (measure.sh), then click -> changed picture for the game and the peers (latency.sh). Medians (min-max)
# of RUNS (5) alternating runs. Takes about 40 minutes; the machine's load is printed with every table.
#
# Usage: bench/window/figures.sh [GAME]   (default build/release/vorpelund)
# Environment: as measure.sh and latency.sh (RUNS, CPUS, TOOLS, ...); PEERS=0 leaves the peers out.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$(realpath "${1:-$here/../../build/release/vorpelund}")"
export RUNS="${RUNS:-5}" ROUNDS="${RUNS:-5}"
for size in 640x480 1280x960 fullscreen; do
    SIZE="$size" "$here/measure.sh" scene=ingame "$game" -- scene=clicking "$game" -- \
        scene=ingame /usr/bin/env VORPELUND_FULL_FRAMES=1 "$game" -- scene=clicking /usr/bin/env VORPELUND_FULL_FRAMES=1 "$game"
    echo
done
"$here/measure.sh" scene=game "$game"
echo
if command -v weston >/dev/null; then
    WESTON=1 "$here/measure.sh" scene=ingame "$game"
    echo
fi
if [ "${PEERS:-1}" = 0 ]; then
    GAME="$game" "$here/latency.sh" vorpelund vorpelund-keys
else
    GAME="$game" "$here/latency.sh" vorpelund vorpelund-keys peers
fi
