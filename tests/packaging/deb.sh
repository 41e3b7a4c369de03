#!/usr/bin/env bash
# The Debian packages dpkg-buildpackage made: their control fields, the library dependencies dpkg-shlibdeps
# found, stripped programs in /usr/games with their debug symbols split off, and the copyright files.
# Usage: deb.sh PACKAGE_DIR VERSION   (PACKAGE_DIR holds vorpelund_VERSION_ARCH.deb and its siblings)
set -uo pipefail

[ $# -eq 2 ] || { echo "usage: $0 PACKAGE_DIR VERSION" >&2; exit 2; }
dir=$1 version=$2
status=0
fail() { echo "deb: $*" >&2; status=1; }

arch=$(dpkg --print-architecture)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
deb() { echo "$dir/$1_${version}_$arch.deb"; }
for package in vorpelund vorpelund-tools vorpelund-dbgsym vorpelund-tools-dbgsym; do
    [ -f "$(deb $package)" ] || { echo "deb: there is no $(deb $package)" >&2; exit 1; }
    dpkg-deb -x "$(deb $package)" "$out/$package"
    outside=$(find "$out/$package" -mindepth 1 -maxdepth 1 ! -name usr)
    [ -z "$outside" ] || fail "$package puts files outside /usr: $outside"
done

for package in vorpelund vorpelund-tools; do
    while read -r name expected; do
        got=$(dpkg-deb -f "$(deb $package)" "$name")
        [ "$got" = "$expected" ] || fail "$package: $name is \"$got\", expected \"$expected\""
    done <<FIELDS
Package $package
Version $version
Architecture $arch
Section games
Priority optional
FIELDS
    [ -n "$(dpkg-deb -f "$(deb $package)" Maintainer)" ] || fail "$package has no Maintainer"
    [ -f "$out/$package/usr/share/doc/$package/copyright" ] || fail "$package holds no /usr/share/doc/$package/copyright"
done

# What the game links, as dpkg-shlibdeps names it on Debian 12, and the OpenGL libraries SDL opens at run time.
depends=$(dpkg-deb -f "$(deb vorpelund)" Depends)
for package in libc6 libstdc++6 libsdl2-2.0-0 libpng16-16 libvorbisfile3 liblua5.4-0 libgl1 libegl1; do
    [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
        fail "Depends lacks $package: $depends"
done
# The sounds go through SDL's own audio and libvorbisfile: no mixer library and its codec tree.
[[ ", $depends," != *"libsdl2-mixer"* ]] || fail "Depends still names SDL2_mixer: $depends"
# Images are decoded with libpng itself; SDL2_image is no longer linked.
[[ "$depends" != *libsdl2-image* ]] || fail "Depends still names SDL2_image: $depends"
# On Wayland the title bar comes from the libdecor plugin.
recommends=$(dpkg-deb -f "$(deb vorpelund)" Recommends)
[[ ", $recommends," == *", libdecor-0-plugin-1-cairo,"* ]] || fail "Recommends lacks libdecor-0-plugin-1-cairo: $recommends"
tools_depends=$(dpkg-deb -f "$(deb vorpelund-tools)" Depends)
[[ ", $tools_depends," == *", vorpelund (= $version),"* ]] ||
    fail "vorpelund-tools does not depend on the vorpelund of its own version: $tools_depends"

# Each program is stripped, and its debug package holds the symbols under the program's build id.
for pair in vorpelund:vorpelund vorpelund-tools:vorpelund-check; do
    package=${pair%%:*} program=/usr/games/${pair#*:}
    exe=$out/$package$program
    if [ ! -f "$exe" ]; then
        fail "$package holds no $program"
        continue
    fi
    [ "$(stat -c %a "$exe")" = 755 ] || fail "$program has mode $(stat -c %a "$exe"), not 755"
    file -b "$exe" | grep -q ', stripped' || fail "$program is not stripped: $(file -b "$exe")"
    id=$(file -b "$exe" | sed -n 's/.*BuildID\[sha1\]=\([0-9a-f]*\).*/\1/p')
    debug=$out/$package-dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
    [ -n "$id" ] && [ -f "$debug" ] || fail "$package-dbgsym holds no symbols for $program (build id \"$id\")"
done

exit $status
