#!/usr/bin/env bash
# The real game's own audio output, captured by SDL's disk driver, during two removals 80 ms apart and
# the landing of their points: there is sound, and no sample reaches full scale. The capture stays in
# the artefact folder as a WAV file for a person to listen to, beside the screenshots.
# Usage: sound_capture_test.sh GAME-BINARY ARTIFACT-DIR
set -euo pipefail
game="$(realpath "$1")"
work="$(realpath -m "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
board() { python3 "$here/../game/board_picture.py" "$@"; }
rm -rf "$work" && mkdir -p "$work"
. "$here/xvfb_session.sh"
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/output.f32"
start_xvfb "$work"

start_game_window "$game" "$work"
shot() { shot_rgb "$work" "$1"; }

# Close the help, read the board, and plan two moves: the biggest group, then the biggest one left.
close_help
shot before
board read "$work/before.rgb" >"$work/before.txt" || fail "no board to read (see $work/before.png)"
read -r c1 r1 < <(board group "$work/before.txt")
board after "$work/before.txt" "$c1" "$r1" >"$work/middle.txt"
read -r c2 r2 < <(board group "$work/middle.txt")
board after "$work/middle.txt" "$c2" "$r2" >"$work/expected.txt"
# The capture starts counting here: everything before is the start's silence.
start_bytes=$(stat -c %s "$SDL_DISKAUDIOFILE")
xdotool mousemove --window "$wid" $((37 + 25 * c1)) $((27 + 25 * r1)) click 1 sleep 0.08 \
    mousemove --window "$wid" $((37 + 25 * c2)) $((27 + 25 * r2)) click 1 mousemove --window "$wid" 630 470
# Both numbers land 1.5 s later with the pick sound; then everything has died away.
sleep 3
shot after
board read "$work/after.rgb" >"$work/after.txt" || fail "no board after the moves (see $work/after.png)"
cmp -s "$work/after.txt" "$work/expected.txt" ||
    fail "the two moves did not happen as the rules say (see $work/after.png, $work/expected.txt)"

xdotool mousemove --window "$wid" 533 315 click 1
wait_for_exit 10 || fail "still running 10 s after the Exit click"
[ "$APP_STATUS" = 0 ] || fail "ended with status $APP_STATUS (stderr: $(head -c 300 "$work/stderr.txt"))"

# The device was opened as 48 kHz stereo float, which the disk driver writes as it is.
sox -t f32 -r 48000 -c 2 "$SDL_DISKAUDIOFILE" "$work/output.wav" 2>/dev/null || true
python3 - "$SDL_DISKAUDIOFILE" "$start_bytes" <<'PY' || fail "the captured sound is wrong (listen to $work/output.wav)"
import array, math, sys
samples = array.array("f")
with open(sys.argv[1], "rb") as f:
    f.seek(int(sys.argv[2]) // 8 * 8)
    data = f.read()
samples.frombytes(data[: len(data) // 4 * 4])
if len(samples) < 2 * 48000 * 2:
    sys.exit(f"only {len(samples) / 96000:.2f} s captured after the clicks")
peak = max(map(abs, samples))
full = sum(1 for s in samples if abs(s) >= 1.0)
loud = sum(1 for s in samples if abs(s) >= 0.01)
print(f"captured {len(samples) / 96000:.2f} s: peak {20 * math.log10(max(peak, 1e-9)):.2f} dBFS, "
      f"{full} samples at full scale, {loud / 2 / 48:.0f} ms above -40 dBFS")
if peak < 0.05:
    sys.exit("no sound after the clicks")
if full or not math.isfinite(peak):
    sys.exit("the output clips")
# Stereo, not mono: the blasts come from the board on the left, the landings from the panel's top right.
left, right = samples[0::2], samples[1::2]
apart = max(abs(l - r) for l, r in zip(left, right))
print(f"left and right differ by up to {20 * math.log10(max(apart, 1e-9)):.2f} dBFS")
if apart < 0.01:
    sys.exit("left and right are the same: the sounds are not placed")
PY
echo "sound capture: two quick removals and their points sounded in stereo without clipping"
