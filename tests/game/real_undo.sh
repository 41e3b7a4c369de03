#!/usr/bin/env bash
# Undo in the real game under Xvfb: a move taken back by Ctrl+Z and another by the panel's undo button
# each leave the board the screenshots show as it was before the move, and the score at 0; the button is
# dimmed while there is nothing to undo. Screenshots stay in the artifact folder for a person to look at.
# Usage: real_undo.sh GAME ARTIFACT-DIR
set -euo pipefail
. "$(dirname "$0")/../support/real_session.sh"
begin_session "$2"
start_game "$1"
close_help

start="$(shot start)"
screen cells "$start" >"$work/start.txt" || fail "the board cannot be read after closing the help"
read -r ux uy < <(control ID_UNDO)
undo_box=($((ux - 12)) $((uy - 12)) $((ux + 12)) $((uy + 12)))

# move NAME: a click on the largest group; waits until the picture is at rest (the number landed).
move() {
    read -r gx gy _ < <(screen plan "$start" "$work/$1.expected") || fail "no group on the board"
    click "$gx" "$gy"
    park_pointer
    wait_for_rest
    local after
    after="$(shot "$1")"
    screen check "$after" "$work/$1.expected" >"$work/$1.check" 2>&1 ||
        fail "the board after the click is not what the rules give (see $work/$1.check)"
    [ "$(screen changed "$start" "$after" "${SCORE_BOX[@]}")" -gt 0 ] || fail "the score did not change: $after"
}

# undone NAME: the board and the score shown are the start's again.
undone() {
    local shot_path
    shot_path="$(shot "$1")"
    screen check "$shot_path" "$work/start.txt" >"$work/$1.check" 2>&1 ||
        fail "the board after the undo is not the one before the move (see $work/$1.check)"
    local changed
    changed="$(screen changed "$start" "$shot_path" "${SCORE_BOX[@]}")"
    [ "$changed" -eq 0 ] || fail "the score shows other digits than before the move ($changed pixels): $shot_path"
}

move by_keys
# The button at the start (nothing to undo) against the button with a move to undo: its arrow lights up.
lit="$(screen changed "$start" "$work/by_keys.png" "${undo_box[@]}")"
[ "$lit" -ge 20 ] || fail "the undo button looks the same with a move to undo ($lit pixels changed)"
xdotool key --window "$wid" ctrl+z
park_pointer
wait_for_rest
undone undone_by_keys

move by_button
press ID_UNDO
park_pointer
wait_for_rest
undone undone_by_button
again="$(screen changed "$start" "$work/undone_by_button.png" "${undo_box[@]}")"
[ "$again" -eq 0 ] || fail "the undo button is not dimmed again once there is nothing to undo ($again pixels)"
expect_silence
echo "undo button: $lit pixels lit with a move to undo"
