#!/usr/bin/env bash
# Builds the browser site (the web preset; the data comes from build/release) and plays it in Debian's
# headless Chromium by real input events (tests/web). tools/setup-web.sh installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
[ -d tests/web/node_modules ] || (cd tests/web && npm ci --no-audit --no-fund --silent)
# Each test starts its own Chromium; a few at a time keep a busy machine responsive.
node --test --test-concurrency=4 tests/web/
