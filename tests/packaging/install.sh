#!/usr/bin/env bash
# `cmake --install` lays out a desktop game: the programs, the whole data folder, desktop and software-centre
# entries, theme icons of the right sizes, the manual page and the licences, all under the prefix.
# Usage: install.sh BUILD_DIR DESKTOP_ID "ICON_SIZES" "PROGRAMS"
set -uo pipefail

[ $# -eq 4 ] || { echo "usage: $0 BUILD_DIR DESKTOP_ID ICON_SIZES PROGRAMS" >&2; exit 2; }
build=$1 id=$2 sizes=$3 programs=$4
status=0
fail() { echo "install: $*" >&2; status=1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$stage.log" 2>&1 ||
    { cat "$stage.log" >&2; rm -f "$stage.log"; echo "install: cmake --install failed" >&2; exit 1; }
rm -f "$stage.log"
root=$stage/usr

for path in share/applications/$id.desktop \
            share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$id.svg \
            share/man/man6/vorpelund.6.gz \
            share/doc/vorpelund/copyright \
            share/vorpelund/icons/vorpelund.png; do
    [ -f "$root/$path" ] || fail "$path is not installed"
done
for program in $programs; do
    [ -x "$root/bin/$program" ] || fail "bin/$program is not installed as a program"
    [ -f "$root/share/man/man6/$program.6.gz" ] || fail "bin/$program has no manual page share/man/man6/$program.6.gz"
done
outside=$(find "$stage" -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "installed outside the prefix: $outside"

for size in $sizes; do
    png=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
    if [ ! -f "$png" ]; then
        fail "there is no ${size}x${size} theme icon"
    elif [ "$(identify -format '%wx%h' "$png")" != "${size}x${size}" ]; then
        fail "the ${size}x${size} theme icon is $(identify -format '%wx%h' "$png")"
    fi
done

# The installed data is the build's data folder, nothing more and nothing less.
diff -r "$build/data" "$root/share/vorpelund" >&2 || fail "the installed data differs from $build/data"

# Every bundled third-party file ships with its licence, in the data and in the Debian copyright file.
copyright=$root/share/doc/vorpelund/copyright
grep -q '^License: Expat$' "$copyright" || fail "the copyright file does not carry the game's licence"
if [ -f "$build/data/fonts/LICENSE-DejaVu.txt" ]; then
    grep -q '^License: Bitstream-Vera$' "$copyright" || fail "the copyright file does not carry the DejaVu licence"
else
    fail "the data folder has no fonts/LICENSE-DejaVu.txt beside the fonts drawn from DejaVu"
fi

# The installed tree as a software centre reads it: the entry finds its desktop file.
appstreamcli validate-tree --no-net "$stage" >&2 || fail "appstreamcli validate-tree reports the issues above"

exit $status
