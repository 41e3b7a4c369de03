#!/usr/bin/env bash
# The game installed under an unusual prefix (with spaces in it) and started from another folder finds its
# data from where it is installed: its window opens with its icon and the desktop id as its class, and draws
# the game.
# Usage: relocated.sh BUILD_DIR START_SCRIPT SCREENSHOT.png DESKTOP_ID
set -euo pipefail

[ $# -eq 4 ] || { echo "usage: $0 BUILD_DIR START_SCRIPT SCREENSHOT.png DESKTOP_ID" >&2; exit 2; }
build=$1 start=$2 shot=$3 id=$4
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$(dirname "$shot")/relocated_start"

prefix="$work/My Games/vorpelund"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "relocated: cmake --install failed"; }

cd "$work"
"$start" "$prefix/bin/vorpelund" "$shot" "$id"
