#!/usr/bin/env bash
# The Debian packages as a distribution makes them and a player gets them: build them and the source package
# from a copy of this tree with dpkg-buildpackage and dpkg-source, check them with lintian and deb.sh, install them with apt, start the installed game
# from its desktop entry on a virtual display, then remove them and check nothing of them is left.
# Usage (as root, on Debian 12): packaging/smoke-test.sh OUT_DIR
# The packages, the build log and the screenshot stay in OUT_DIR/smoke-test/ for a person to look at. The
# machine is left with the packages it had: what the install pulled in (libraries, recommended packages) goes
# again with the game.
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

[ $# -eq 1 ] || { echo "usage: $0 OUT_DIR" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || fail "installing a package needs root"
mkdir -p "$1/smoke-test"
out=$(cd "$1/smoke-test" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
id=io.github.vorpelund.Vorpelund
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)

step "building the packages with dpkg-buildpackage"
# dpkg-buildpackage writes beside the tree it builds: a copy of the tree's files (no build folders, no history)
# keeps both the checkout and the folder above it clean.
rm -rf "$out/packages"
source=$out/packages/vorpelund-${version%-*}
mkdir -p "$source"
git -C "$top" ls-files -z --cached --others --exclude-standard |
    (cd "$top" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
    tar -C "$top" --null -T - -cf - | tar -C "$source" -xf -
# The source package too, as an upload would carry it: the upstream tree without debian/, then debian/.
(cd "$out/packages" && tar --exclude="$(basename "$source")/debian" -czf "vorpelund_${version%-*}.orig.tar.gz" \
    "$(basename "$source")" && dpkg-source -b "$(basename "$source")") >"$out/source.log" 2>&1 ||
    { cat "$out/source.log" >&2; fail "dpkg-source could not build the source package"; }
start=$(date +%s)
(cd "$source" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 ||
    { tail -n 40 "$out/build.log" >&2; fail "dpkg-buildpackage failed (the whole log: $out/build.log)"; }
echo "built in $(($(date +%s) - start)) s (log: $out/build.log)"
rm -rf "$source"
changes=$out/packages/vorpelund_${version}_$arch.changes
dsc=$out/packages/vorpelund_$version.dsc
[ -f "$changes" ] || fail "dpkg-buildpackage wrote no $changes"
ls "$out/packages"

step "lintian: no error, warning, note or pedantic tag that is not overridden"
lintian -I -E --pedantic --fail-on error,warning,info,pedantic,experimental "$changes" "$dsc" ||
    fail "lintian reports the tags above (fix them, or override one in debian/ with a one-line reason)"

step "the packages' fields, dependencies, programs and debug symbols"
"$top/tests/packaging/deb.sh" "$out/packages" "$version" || fail "the packages are not as they should be"

step "installing them with apt"
dpkg-query -W -f='${Status}' vorpelund 2>/dev/null | grep -q "install ok installed" &&
    fail "vorpelund is installed already: remove it first (apt-get remove vorpelund)"
before=$(mktemp)
installed >"$before"
trap 'restore >/dev/null 2>&1 || true; rm -f "$before"' EXIT
# apt-get needs a path with a slash to take a file instead of a package name.
(cd "$out/packages" && DEBIAN_FRONTEND=noninteractive apt-get install -y \
    "./vorpelund_${version}_$arch.deb" "./vorpelund-tools_${version}_$arch.deb") || fail "apt-get install failed"
for package in vorpelund vorpelund-tools; do
    [ "$(dpkg-query -W -f='${Status}' $package)" = "install ok installed" ] || fail "dpkg does not list $package as installed"
done
[ "$(dpkg-query -W -f='${Status}' libdecor-0-plugin-1-cairo)" = "install ok installed" ] ||
    fail "apt did not bring the recommended libdecor plugin"
files=$(mktemp)
trap 'restore >/dev/null 2>&1 || true; rm -f "$before" "$files"' EXIT
dpkg -L vorpelund vorpelund-tools | sort -u >"$files"
for path in /usr/games/vorpelund /usr/games/vorpelund-check /usr/share/vorpelund \
            /usr/share/applications/$id.desktop /usr/share/doc/vorpelund/copyright; do
    [ -e "$path" ] || fail "$path is missing after the install"
done
/usr/games/vorpelund-check /usr/share/vorpelund || fail "the data checker finds problems in the installed data"
for page in vorpelund vorpelund-check; do
    [ "$(man -w 6 $page)" = "/usr/share/man/man6/$page.6.gz" ] || fail "man does not find the page $page(6)"
done

step "starting the game from its desktop entry, from /tmp, on a virtual display"
# The PATH of a player's session (a root shell has no /usr/games on it).
(cd /tmp && PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games \
    xvfb-run -a "$here/start-installed.sh" "/usr/share/applications/$id.desktop" "$out/screenshot.png") ||
    fail "the installed game did not start from its desktop entry and end cleanly"

step "removing the packages"
DEBIAN_FRONTEND=noninteractive apt-get remove -y vorpelund vorpelund-tools || fail "apt-get remove failed"
for package in vorpelund vorpelund-tools; do
    status=$(dpkg-query -W -f='${Status}' $package 2>/dev/null || true)
    case "$status" in
        "" | "unknown ok not-installed" | "deinstall ok config-files" | "deinstall ok not-installed") ;;
        *) fail "$package is still installed after the removal: $status" ;;
    esac
done
# Every file the packages held is gone, and so is every folder that only they used.
while read -r path; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        case "$path" in
            */vorpelund | */vorpelund-tools) fail "$path is left behind after the removal" ;;
        esac
    elif [ -e "$path" ] || [ -L "$path" ]; then
        fail "$path is left behind after the removal"
    fi
done <"$files"
restore || fail "removing what the install pulled in failed"
installed | cmp -s "$before" - || fail "the installed packages differ from those before the install"

step "passed: built, checked, installed, started from the menu entry and removed cleanly (screenshot: $out/screenshot.png)"
