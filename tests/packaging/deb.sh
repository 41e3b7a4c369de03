#!/usr/bin/env bash
# The Debian package cpack makes: its control fields, the library dependencies dpkg-shlibdeps found, and a
# stripped game under /usr with its copyright file.
# Usage: deb.sh BUILD_DIR VERSION
set -uo pipefail

[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR VERSION" >&2; exit 2; }
build=$1 version=$2
status=0
fail() { echo "deb: $*" >&2; status=1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) ||
    { cat "$out/cpack.log" >&2; echo "deb: cpack failed" >&2; exit 1; }
debs=("$out"/vorpelund_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "deb: cpack made no single vorpelund_*.deb" >&2; exit 1; }
deb=${debs[0]}

while read -r name expected; do
    got=$(dpkg-deb -f "$deb" "$name")
    [ "$got" = "$expected" ] || fail "$name is \"$got\", expected \"$expected\""
done <<FIELDS
Package vorpelund
Version $version-1
Architecture $(dpkg --print-architecture)
Section games
Priority optional
FIELDS
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "there is no Maintainer"

# What the game links, as dpkg-shlibdeps names it on Debian 12, and the OpenGL libraries SDL opens at run time.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libstdc++6 libsdl2-2.0-0 libpng16-16 libvorbisfile3 liblua5.4-0 libgl1 libegl1; do
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
        fail "Depends lacks $package: $depends"
done
# The sounds go through SDL's own audio and libvorbisfile: no mixer library and its codec tree.
[[ ", $depends," != *"libsdl2-mixer"* ]] || fail "Depends still names SDL2_mixer: $depends"
# Images are decoded with libpng itself; SDL2_image is no longer linked.
[[ "$depends" != *libsdl2-image* ]] || fail "Depends still names SDL2_image: $depends"

dpkg-deb -x "$deb" "$out/root"
outside=$(find "$out/root" -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "the package puts files outside /usr: $outside"
game=$out/root/usr/bin/vorpelund
if [ -f "$game" ]; then
    [ "$(stat -c %a "$game")" = 755 ] || fail "/usr/bin/vorpelund has mode $(stat -c %a "$game"), not 755"
    file -b "$game" | grep -q ', stripped' || fail "/usr/bin/vorpelund is not stripped: $(file -b "$game")"
else
    fail "the package holds no /usr/bin/vorpelund"
fi
[ -f "$out/root/usr/share/doc/vorpelund/copyright" ] || fail "the package holds no /usr/share/doc/vorpelund/copyright"

exit $status
