#!/usr/bin/env bash
# The Debian package on this machine, as a player gets it: build it, install it with apt, start the installed
# game from elsewhere on a virtual display, then remove it and check nothing of it is left.
# Usage (as root, on Debian 12): packaging/smoke-test.sh BUILD_DIR
# The screenshot stays in BUILD_DIR/smoke-test/ for a person to look at. The machine is left with the packages
# it had: what the install pulled in (libraries, recommended packages) goes again with the game.
set -euo pipefail

step() { printf '\n== %s\n' "$*"; }
fail() { echo "smoke-test: $*" >&2; exit 1; }
installed() {
    dpkg-query -W -f='${Status}\t${binary:Package}\n' | awk -F'\t' '$1 == "install ok installed" { print $2 }' | sort
}
# Removes what came after the list in $before; quiet and unchecked when a failed run is cleaning up.
restore() {
    local pulled
    pulled=$(installed | comm -13 "$before" -)
    [ -z "$pulled" ] || DEBIAN_FRONTEND=noninteractive apt-get remove -y $pulled
}

[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || fail "installing a package needs root"
build=$(cd "$1" && pwd) || fail "$1: no such build folder"
here=$(cd "$(dirname "$0")" && pwd)
out=$build/smoke-test
mkdir -p "$out"

step "building the game and its package"
cmake --build "$build" || fail "the build failed"
rm -f "$out"/vorpelund_*.deb
(cd "$build" && cpack -G DEB -B "$out") || fail "cpack failed"
debs=("$out"/vorpelund_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one vorpelund_*.deb in $out"
deb=${debs[0]}
echo "$deb"

step "installing $(basename "$deb")"
dpkg-query -W -f='${Status}' vorpelund 2>/dev/null | grep -q "install ok installed" &&
    fail "vorpelund is installed already: remove it first (apt-get remove vorpelund)"
before=$(mktemp)
installed >"$before"
trap 'restore >/dev/null 2>&1 || true; rm -f "$before"' EXIT
# apt-get needs a path with a slash to take a file instead of a package name.
(cd "$out" && DEBIAN_FRONTEND=noninteractive apt-get install -y "./$(basename "$deb")") ||
    fail "apt-get install failed"
[ "$(dpkg-query -W -f='${Status}' vorpelund)" = "install ok installed" ] || fail "dpkg does not list vorpelund as installed"
for path in /usr/bin/vorpelund /usr/share/vorpelund /usr/share/applications/io.github.vorpelund.Vorpelund.desktop \
            /usr/share/doc/vorpelund/copyright; do
    [ -e "$path" ] || fail "$path is missing after the install"
done

step "starting /usr/bin/vorpelund from /tmp on a virtual display"
(cd /tmp && xvfb-run -a "$here/start-installed.sh" /usr/bin/vorpelund "$out/screenshot.png") ||
    fail "the installed game did not start and end cleanly"

step "removing the package"
DEBIAN_FRONTEND=noninteractive apt-get remove -y vorpelund || fail "apt-get remove failed"
status=$(dpkg-query -W -f='${Status}' vorpelund 2>/dev/null || true)
case "$status" in
    "" | "unknown ok not-installed" | "deinstall ok config-files" | "deinstall ok not-installed") ;;
    *) fail "vorpelund is still installed after the removal: $status" ;;
esac
for path in /usr/bin/vorpelund /usr/share/vorpelund /usr/share/metainfo/io.github.vorpelund.Vorpelund.metainfo.xml; do
    [ ! -e "$path" ] || fail "$path is left behind after the removal"
done
restore || fail "removing what the install pulled in failed"
installed | cmp -s "$before" - || fail "the installed packages differ from those before the install"

step "passed: installed, started and removed cleanly (screenshot: $out/screenshot.png)"
