#!/usr/bin/env bash
# The real game under valgrind memcheck for a short scripted run: started under its own Xvfb with Mesa's
# software renderer and no audio device, the help closed, a few clicks on the board, then ended with its
# Exit button. It must read and write no memory it does not own and leak nothing of its own; memory that
# Mesa, X or SDL keep on purpose is named in valgrind.supp, and blocks only "possibly" lost (Mesa's and
# LLVM's pointers into the middle of their own blocks) are listed but are no error. The log and the
# screenshots stay in the artefact folder.
# Usage: valgrind_run.sh GAME-BINARY ARTIFACT-DIR   (WM_DELETE names the close helper)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../support/real_session.sh"
begin_session "$2"
# Under valgrind a frame takes a good part of a second, and Mesa compiles its shaders on first use.
PATIENCE=600

# The software renderer without its own threads: the run is slow under valgrind either way, and one
# thread keeps it predictable.
export LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0 SDL_AUDIODRIVER=dummy
start_game valgrind --tool=memcheck --error-exitcode=99 --smc-check=all-non-file --leak-check=full \
    --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
    --num-callers=50 --suppressions="$here/valgrind.supp" --gen-suppressions=all \
    --log-file="$work/valgrind.log" "$(realpath "$1")"

# The memory check does not depend on what the clicks hit: each step waits until the picture rests.
wait_for_rest
shot start >/dev/null
# The help's Play button, then three clicks on the board and a few moves over it.
close_help
shot help-closed >/dev/null
for point in "37 452" "212 427" "387 277"; do
    read -r x y <<<"$point"
    click "$x" "$y"
    wait_frames
done
xdotool mousemove --window "$wid" 100 100 mousemove --window "$wid" 300 200
wait_for_rest
shot played >/dev/null
# The Exit button of the in-game panel ends the game through its own shutdown; a missed click is no
# fault of memory: then the window is asked to close as a window manager would.
press ID_EXIT
if ! wait_for_exit 300; then
    "$WM_DELETE" "$wid" || true
    wait_for_exit 300 || fail "the game did not end within 10 minutes of the Exit click (see $work/valgrind.log)"
fi
status="$APP_STATUS"
if [ "$status" = 99 ]; then
    grep -E "^==[0-9]+== (Invalid|Conditional|Use of|Syscall|Mismatched|.* lost in loss record)" \
        "$work/valgrind.log" | head -n 20 >&2 || true
    fail "valgrind found errors (see $work/valgrind.log)"
fi
[ "$status" = 0 ] || fail "the game ended with status $status under valgrind (see $work/stderr.txt)"
grep -q "ERROR SUMMARY: 0 errors" "$work/valgrind.log" || fail "no clean error summary in $work/valgrind.log"
echo "valgrind: no invalid access and no leak of the game's own; $(grep 'total heap usage' "$work/valgrind.log" | tail -n1 | sed 's/^==[0-9]*== *//')"
