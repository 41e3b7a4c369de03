#!/usr/bin/env bash
# Builds and runs every test: the release suite (with the real-window tests under Xvfb), the browser build
# played in headless Chromium, the same suite under ASan and UBSan, the fuzz targets for a short while, and
# the data checker over the shipped data.
# Set FUZZ_SECONDS to change the time per fuzz target (default 60; 0 skips fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-60}

step() { printf '\n=== %s\n' "$*"; }

step "release build"
# The release tree also runs the real game under valgrind (about a minute, beside the other tests).
cmake --preset release -DVORPELUND_VALGRIND=ON >/dev/null
cmake --build --preset release -j "$jobs"

step "release tests"
ctest --preset release -j "$jobs"

step "browser build and tests"
# The site packs the release tree's data. Its tools and libraries are set up here rather than with the
# game's own, so a player who only builds the desktop game never waits for them (the first time takes
# minutes; then the kept prefix is reused).
tools/setup-web.sh >/dev/null
tools/test-web.sh

step "ASan + UBSan build"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"

step "ASan + UBSan tests"
# The real-window tests run the Mesa driver, whose own allocations are not ours to judge.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset asan -j "$jobs" -LE xvfb

step "ASan + UBSan real-window tests"
# A few real windows sanitised too: the size changes and fullscreen round trips, closing during a hung
# read (the game started four times, played to Exit), and hostile data; about a minute beside each
# other. Leaks of the desktop's libraries are not ours.
LSAN_OPTIONS=suppressions=$PWD/tests/real/lsan.supp:print_suppressions=0 \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset asan -j "$jobs" -L xvfb \
    -R '^(real_whole_picture|real_whole_picture_alone|real_close_never_waits|reliability_hostile_(fifo|outside_names))$'

if [ -x build/release/tools/check/vorpelund-check ]; then
    step "data checker over the shipped data"
    build/release/tools/check/vorpelund-check build/release/data
fi

if [ "$fuzz_seconds" != 0 ] && ls fuzz/*/CMakeLists.txt >/dev/null 2>&1; then
    step "fuzz targets, ${fuzz_seconds} s each"
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "$jobs"
    tools/run-fuzz.sh build/fuzz "$fuzz_seconds"
fi

if [ -x packaging/smoke-test.sh ] && [ "$(id -u)" -eq 0 ] && [ "${CI:-}" = "true" ]; then
    step "Debian package: build, install, start, remove"
    packaging/smoke-test.sh build/release
fi

step "all tests passed"
