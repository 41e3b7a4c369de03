#!/usr/bin/env bash
# The desktop entry, the software-centre entry and the manual page pass their checkers, and the entries agree
# with each other and with the game's version.
# Usage: validate.sh DESKTOP_FILE METAINFO_FILE MAN_PAGE VERSION
set -uo pipefail

[ $# -eq 4 ] || { echo "usage: $0 DESKTOP_FILE METAINFO_FILE MAN_PAGE VERSION" >&2; exit 2; }
desktop=$1 metainfo=$2 man_page=$3 version=$4
status=0
fail() { echo "validate: $*" >&2; status=1; }

desktop-file-validate "$desktop" || fail "$desktop: desktop-file-validate reports the errors above"
appstreamcli validate --no-net --explain "$metainfo" || fail "$metainfo: appstreamcli reports the issues above"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "$man_page: $warnings"

# The first element of that name in the metainfo file, and a key of the desktop entry.
element() { sed -n "s|^[[:space:]]*<$1[^>]*>\(.*\)</$1>[[:space:]]*$|\1|p" "$metainfo" | head -n 1; }
key() { sed -n "s|^$1=||p" "$desktop"; }

id=$(basename "$desktop" .desktop)
[ "$(element id)" = "$id" ] || fail "the metainfo id is \"$(element id)\", the desktop entry is $id.desktop"
[ "$(element launchable)" = "$id.desktop" ] ||
    fail "the metainfo launches \"$(element launchable)\", the desktop entry is $id.desktop"
[ "$(key Icon)" = "$id" ] || fail "the desktop entry's icon is \"$(key Icon)\", the icons are installed as $id"
[ "$(key Exec)" = "$(element binary)" ] ||
    fail "the desktop entry runs \"$(key Exec)\", the metainfo provides the binary \"$(element binary)\""

# Releases are listed newest first.
release=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -n 1)
[ "$release" = "$version" ] ||
    fail "the newest release in the metainfo is \"$release\" but the game is $version: add a <release> for it"

exit $status
