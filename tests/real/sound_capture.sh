#!/usr/bin/env bash
# The real game's own audio output, captured by SDL's disk driver, during two removals 80 ms apart and
# the landing of their points: there is sound, and no sample reaches full scale. The capture stays in
# the artefact folder as a WAV file for a person to listen to, beside the screenshots.
# Usage: sound_capture.sh GAME-BINARY ARTIFACT-DIR
set -euo pipefail
. "$(dirname "$0")/../support/real_session.sh"
export SDL_AUDIODRIVER=disk
begin_session "$2"
export SDL_DISKAUDIOFILE="$work/output.f32"
start_game "$(realpath "$1")"

# Close the help, read the board, and plan two moves: the biggest group, then the biggest one left.
close_help
read -r x1 y1 _ < <(screen plan "$(shot before)" "$work/middle.txt") || fail "no board to read"
read -r x2 y2 _ < <(screen move "$work/middle.txt" "$work/expected.txt") || fail "no second move"
# The capture starts counting here: everything before is the start's silence.
start_bytes=$(stat -c %s "$SDL_DISKAUDIOFILE")
# Two clicks 80 ms apart, as a quick player's hand makes them.
xdotool mousemove --window "$wid" "$x1" "$y1" click 1 sleep 0.08 \
    mousemove --window "$wid" "$x2" "$y2" click 1 mousemove --window "$wid" "${PARK[@]}"
# Both numbers land with the pick sound; then everything dies away.
wait_for_rest
screen check "$(shot after)" "$work/expected.txt" || fail "the two moves did not happen as the rules say"

# Two seconds of output after the clicks, however fast the machine writes them.
wait_until 60 "less than two seconds of sound were written" \
    eval '[ "$(stat -c %s "$SDL_DISKAUDIOFILE")" -ge $((start_bytes + 2 * 48000 * 2 * 4)) ]'
press ID_EXIT
# SDL's disk driver warns on stderr that it is in use: only the status counts here.
wait_for_exit 20 || fail "still running 20 s after the Exit click"
[ "$APP_STATUS" = 0 ] || fail "ended with status $APP_STATUS: $(game_said)"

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
