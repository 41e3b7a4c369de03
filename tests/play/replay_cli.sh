#!/usr/bin/env bash
# The replay runner as a program: started from another folder it finds the game's data beside itself,
# plays a script from a file or from standard input to the same dumps, and refuses a malformed script.
# Usage: replay_cli.sh RUNNER SCRIPTS-DIR
set -euo pipefail
runner="$1"
scripts="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$runner" "$scripts/first_move.txt" >from_file.txt 2>err.txt || fail "status $? for first_move.txt: $(cat err.txt)"
[ ! -s err.txt ] || fail "stderr for a good script: $(cat err.txt)"
diff -u "$scripts/first_move.expected" from_file.txt || fail "the dumps of first_move.txt changed"

"$runner" "$scripts/undo_move.txt" >undo.txt 2>err.txt || fail "status $? for undo_move.txt: $(cat err.txt)"
diff -u "$scripts/undo_move.expected" undo.txt || fail "the dumps of undo_move.txt changed"

"$runner" <"$scripts/first_move.txt" >from_stdin.txt || fail "status $? reading standard input"
cmp -s from_file.txt from_stdin.txt || fail "standard input played differently from the file"

printf '100 dump\n200 down 1\n300 wait\n' >bad.txt
status=0
"$runner" bad.txt >out.txt 2>err.txt || status=$?
[ "$status" = 1 ] || fail "a malformed script ended with status $status, not 1"
[ ! -s out.txt ] || fail "a malformed script was played"
grep -qx 'bad.txt:2: expected "MS down X Y"' err.txt || fail "no message for line 2: $(cat err.txt)"
grep -q '^bad.txt:3: unknown event "wait"' err.txt || fail "no message for line 3: $(cat err.txt)"

echo "replay runner: all cases passed"
