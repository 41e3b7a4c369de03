#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a while, side by side, each from its seed corpus.
#
#   tools/run-fuzz.sh [build-dir] [seconds]      defaults: build/fuzz 60
#
# Targets are the executables <build-dir>/fuzz/fuzz_<name> (cmake --preset fuzz builds them there).
# Seeds: the file fuzz/<area>/<name>.seeds lists one glob per line ("**" crosses folders; "#" starts a
# comment). A glob is taken relative to the top of the repository, or relative to the build folder when
# it starts with "build:" (for data the build bakes, e.g. "build:data/**/*.txt"). A target without a
# .seeds file starts from an empty corpus.
#
# The corpus of each target grows in <build-dir>/fuzz-corpus/<name>/ from run to run; crashes, leaks and
# timeouts are written to <build-dir>/fuzz-artifacts/ and make the script fail after all targets ran, as
# does any undefined behaviour (UBSAN_OPTIONS halt_on_error=1 for every target).
set -euo pipefail
shopt -s globstar nullglob

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/fuzz}
seconds=${2:-60}
case $build in /*) ;; *) build=$repo/$build ;; esac

targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
    echo "run-fuzz: no fuzz targets in $build/fuzz (build them with: cmake --preset fuzz && cmake --build --preset fuzz)" >&2
    exit 1
fi

# Copies the seeds a .seeds file names into the corpus folder.
gather_seeds() {
    local list=$1 corpus=$2 line base pattern file
    while IFS= read -r line || [ -n "$line" ]; do
        line=${line%%#*}
        line=$(echo "$line" | xargs)
        [ -z "$line" ] && continue
        base=$repo
        pattern=$line
        if [[ $line == build:* ]]; then
            base=$build
            pattern=${line#build:}
        fi
        for file in "$base"/$pattern; do
            [ -f "$file" ] && cp "$file" "$corpus/seed-$(basename "$file")"
        done
    done <"$list"
}

# Undefined behaviour fails a run: the fuzz build's checks would only print and go on otherwise.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# The targets run side by side, one core each: the whole run takes about as long as one target.
run_target() {
    local target=$1 name=$2 corpus=$3
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-artifacts/$name-" "$corpus" 2>"$build/fuzz-artifacts/$name.log"; then
        return 1
    fi
}

mkdir -p "$build/fuzz-artifacts"
names=()
pids=()
for target in "${targets[@]}"; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    name=${name#fuzz_}
    corpus=$build/fuzz-corpus/$name
    mkdir -p "$corpus"
    seeds=("$repo"/fuzz/*/"$name".seeds)
    if [ ${#seeds[@]} -gt 0 ]; then
        gather_seeds "${seeds[0]}" "$corpus"
    fi
    echo "=== fuzz_$name: ${seconds} s from $(ls "$corpus" | wc -l) inputs"
    run_target "$target" "$name" "$corpus" &
    names+=("$name")
    pids+=($!)
done

failed=()
for i in "${!pids[@]}"; do
    name=${names[$i]}
    if ! wait "${pids[$i]}"; then
        echo "=== fuzz_$name failed:" >&2
        tail -n 40 "$build/fuzz-artifacts/$name.log" >&2
        failed+=("$name")
    else
        echo "=== fuzz_$name: $(grep -E "^stat::number_of_executed_units" "$build/fuzz-artifacts/$name.log" || echo done)"
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "run-fuzz: failed: ${failed[*]} (reproducers in $build/fuzz-artifacts/)" >&2
    exit 1
fi
echo "run-fuzz: all ${#targets[@]} targets ran ${seconds} s without a fault"
