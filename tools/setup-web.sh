#!/usr/bin/env bash
# Installs the browser build's tools (emscripten, Chromium, node) and builds its six libraries with emcc, once,
# into a prefix that is kept and reused while the versions match. Prints the prefix on its last line;
# <cache>/current points at it.
# Uses sudo when not root. VORPELUND_WEB_CACHE (default ~/.cache/vorpelund-web) holds the prefixes.
set -Eeuo pipefail
here=$(cd "$(dirname "$0")" && pwd)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# Debian's emscripten (its "ports" download and cannot be used), Debian's Chromium for the tests,
# dpkg-dev for apt-get source.
packages=(emscripten chromium dpkg-dev patch cmake ninja-build pkg-config)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The libraries come from Debian's own source packages at these versions, built unpatched.
sources=(libsdl2=2.26.5+dfsg-1 zlib=1:1.2.13.dfsg-1 libpng1.6=1.6.39-2+deb12u5 libogg=1.3.5-3 libvorbis=1.3.7-1
         lua5.4=5.4.4-3+deb12u1)
recipe=1 # raise when the way the libraries are built changes
emver=$(dpkg-query -W -f='${Version}' emscripten)
key=$(printf '%s\n' "$emver" "${sources[@]}" "$recipe" | sha256sum | cut -c1-12)
cache=${VORPELUND_WEB_CACHE:-$HOME/.cache/vorpelund-web}
prefix=$cache/emscripten-${emver%%~*}-$key
mkdir -p "$cache"
# One build at a time: a second run waits for the first and then finds its prefix.
exec 9>"$cache/.lock"
flock 9
# The browser tests' driver, pinned by its lock file.
(cd "$here/../tests/web" && { [ -d node_modules ] || npm ci --no-audit --no-fund --silent; })

if [ -f "$prefix/.complete" ]; then
    ln -sfn "$prefix" "$cache/current" # where the web preset looks
    echo "$prefix"
    exit 0
fi

# Debian's emcc runs its JS optimiser with node, which must find acorn from node-acorn.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)
work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix/lib/pkgconfig" "$prefix/include"
log=$work/build.log
trap 'echo "setup-web: failed; the log is $log" >&2' ERR

if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    # The archive of the binary packages, with its source packages.
    uri=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    uri=${uri:-http://deb.debian.org/debian}
    printf 'Types: deb-src\nURIs: %s\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: %s\n' \
        "$uri" /usr/share/keyrings/debian-archive-keyring.gpg | $sudo tee /etc/apt/sources.list.d/vorpelund-web-src.sources >/dev/null
    $sudo apt-get update -qq
fi
(cd "$work/src" && apt-get source -qq "${sources[@]}" >>"$log" 2>&1)
src() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1*" | head -n1; }

t0=$(date +%s)
cmake_lib() { # name source-dir cmake-args...
    local name=$1 dir=$2; shift 2
    emcmake cmake -S "$dir" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
    cmake --build "$work/build-$name" -j "$jobs" >>"$log" 2>&1
    cmake --install "$work/build-$name" >>"$log" 2>&1
}

sdl2() {
    cmake_lib sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
zlib() {
    # Its CMake file wants a Windows resource that Debian's tarball drops: its configure script instead.
    cp -a "$(src zlib)" "$work/build-zlib"
    (cd "$work/build-zlib" && emconfigure ./configure --static --prefix="$prefix" &&
        emmake make -j "$jobs" libz.a && make install-libs && cp zlib.h zconf.h "$prefix/include/") >>"$log" 2>&1
}
png() {
    cmake_lib png "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DM_LIBRARY=
}
ogg() {
    # Its type-size probes read nonsense under emcmake: the sizes of wasm32 are given instead.
    local s=() t
    for t in INT16:2 UINT16:2 U_INT16:2 INT32:4 UINT32:4 U_INT32:4 INT64:8 SHORT:2 INT:4 LONG:4 LONG_LONG:8; do
        s+=("-DHAVE_${t%%:*}_SIZE=TRUE" "-D${t%%:*}_SIZE=${t##*:}")
    done
    cmake_lib ogg "$(src libogg)" -DINSTALL_DOCS=OFF "${s[@]}"
}
vorbis() {
    cmake_lib vorbis "$(src libvorbis)" -DOGG_LIBRARY="$prefix/lib/libogg.a" -DOGG_INCLUDE_DIR="$prefix/include"
}
lua() {
    # Only the library (lua.c and luac.c are programs); Debian's luaconf.h includes a header its build writes.
    local dir obj f
    dir=$(src lua5.4)
    obj=$work/build-lua
    mkdir -p "$obj" "$prefix/include/lua5.4"
    echo '#define DEB_HOST_MULTIARCH "wasm32-emscripten"' >"$dir/src/lua5.4-deb-multiarch.h"
    for f in "$dir"/src/*.c; do
        case $(basename "$f") in lua.c | luac.c) ;; *) echo "$f" ;; esac
    done | xargs -P "$jobs" -I{} sh -c 'emcc -O2 -DLUA_COMPAT_5_3 -c "$1" -o "$2/$(basename "$1" .c).o"' _ {} "$obj"
    emar rcs "$prefix/lib/liblua5.4.a" "$obj"/*.o
    cp "$dir"/src/{lua.h,lua.hpp,luaconf.h,lualib.h,lauxlib.h,lua5.4-deb-multiarch.h} "$prefix/include/lua5.4/"
    printf 'prefix=%s\nName: lua5.4\nDescription: Lua 5.4 built with emcc\nVersion: 5.4.4\nLibs: -L${prefix}/lib -llua5.4\nCflags: -I${prefix}/include/lua5.4\n' \
        "$prefix" >"$prefix/lib/pkgconfig/lua5.4.pc"
}

# SDL2 is by far the longest: the others build beside it. A failure waits for both to end.
sdl2 &
sdl_pid=$!
(zlib; png; ogg; vorbis; lua) &
others_pid=$!
status=0
wait "$others_pid" || status=$?
wait "$sdl_pid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "setup-web: a library did not build; the log is $log" >&2
    exit 1
fi
echo "setup-web: libraries built in $(($(date +%s) - t0)) s" >&2
rm -rf "$work"
touch "$prefix/.complete"
ln -sfn "$prefix" "$cache/current" # where the web preset looks
echo "$prefix"
