#!/usr/bin/env bash
# The real game under valgrind memcheck for a short scripted run: started under its own Xvfb with Mesa's
# software renderer and no audio device, the help closed, a few clicks on the board, then ended with its
# Exit button. It must read and write no memory it does not own and leak nothing of its own; memory that
# Mesa, X or SDL keep on purpose is named in valgrind.supp, and blocks only "possibly" lost (Mesa's and
# LLVM's pointers into the middle of their own blocks) are listed but are no error. The log and the
# screenshots stay in the artefact folder.
# Usage: valgrind_run.sh GAME-BINARY ARTIFACT-DIR [WM_DELETE-HELPER]
set -euo pipefail
game="$(realpath "$1")"
work="$2"
helper="${3:-}"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$work" && mkdir -p "$work"
. "$here/../real/xvfb_session.sh"
start_xvfb "$work"

# The software renderer without its own threads: the run is slow under valgrind either way, and one
# thread keeps it predictable.
export LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=0 SDL_AUDIODRIVER=dummy
valgrind --tool=memcheck --error-exitcode=99 --smc-check=all-non-file --leak-check=full \
    --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
    --num-callers=50 --suppressions="$here/valgrind.supp" --gen-suppressions=all \
    --log-file="$work/valgrind.log" "$game" >"$work/stdout.txt" 2>"$work/stderr.txt" &
APP_PID=$!

wid="$(timeout 240 xdotool search --sync --onlyvisible --name '^Vorpelund 1\.30$' | head -n1 || true)"
[ -n "$wid" ] || fail "no game window after 240 s under valgrind (see $work/valgrind.log)"

# shot NAME: the window as it is now (kept for a person to look at).
shot() { import -window "$wid" "$work/$1.png" || true; }

# Under valgrind a frame takes a good part of a second, and Mesa compiles its shaders on first use; the
# steps are paced for that. The memory check does not depend on what the clicks hit.
sleep 15
shot start
# The help's Play button, then three clicks on the board and a few moves over it.
xdotool mousemove --window "$wid" 430 351 click 1
sleep 15
shot help-closed
for point in "37 452" "212 427" "387 277"; do
    read -r x y <<<"$point"
    xdotool mousemove --window "$wid" "$x" "$y" click 1
    sleep 5
done
xdotool mousemove --window "$wid" 100 100 mousemove --window "$wid" 300 200
sleep 10
shot played
# The Exit button of the in-game panel ends the game through its own shutdown.
xdotool mousemove --window "$wid" 533 315 click 1

status=""
for i in $(seq 1200); do
    if ! kill -0 "$APP_PID" 2>/dev/null; then
        status=0
        wait "$APP_PID" || status=$?
        APP_PID=""
        break
    fi
    # A missed click is no fault of memory: ask again as a window manager would.
    if [ "$i" = 600 ] && [ -n "$helper" ]; then
        "$helper" "$wid" || true
    fi
    sleep 0.5
done
[ -n "$status" ] || fail "the game did not end within 10 minutes of the Exit click (see $work/valgrind.log)"
if [ "$status" = 99 ]; then
    grep -E "^==[0-9]+== (Invalid|Conditional|Use of|Syscall|Mismatched|.* lost in loss record)" \
        "$work/valgrind.log" | head -n 20 >&2 || true
    fail "valgrind found errors (see $work/valgrind.log)"
fi
[ "$status" = 0 ] || fail "the game ended with status $status under valgrind (see $work/stderr.txt)"
grep -q "ERROR SUMMARY: 0 errors" "$work/valgrind.log" || fail "no clean error summary in $work/valgrind.log"
echo "valgrind: no invalid access and no leak of the game's own; $(grep 'total heap usage' "$work/valgrind.log" | tail -n1 | sed 's/^==[0-9]*== *//')"
