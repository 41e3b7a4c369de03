#!/usr/bin/env bash
# Installs what building, playing and testing Vorpelund need on Debian 12. Uses sudo when not root.
set -euo pipefail

packages=(
    # build
    build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
    # engine libraries
    libsdl2-dev libpng-dev liblua5.4-dev libgl-dev libegl-dev
    # asset recipes (font, images, sounds) and the sound decoder
    libfreetype-dev fonts-dejavu-core libvorbis-dev libogg-dev librsvg2-bin sox vorbis-tools
    # tests and figures
    googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick
    libxtst-dev libxdamage-dev
    libgl1-mesa-dri mesa-utils sound-theme-freedesktop valgrind sox openbox python3 strace
    # a Wayland compositor for the window test on Wayland (nested on Xvfb)
    weston
    # packaging checks
    desktop-file-utils appstream dpkg-dev debhelper lintian file man-db
    # the number reader is tested under a locale with a decimal comma
    locales
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    $sudo sed -i 's/^# *de_DE.UTF-8/de_DE.UTF-8/' /etc/locale.gen
    $sudo locale-gen >/dev/null
fi
