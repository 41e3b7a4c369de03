#!/usr/bin/env bash
# The desktop entry, the software-centre entry and the manual pages pass their checkers, the entries agree
# with each other and with the game's version, and the game's manual page names every variable the game reads.
# Usage: validate.sh DESKTOP_FILE METAINFO_FILE VERSION SOURCE_DIR MAN_PAGE...
set -uo pipefail

[ $# -ge 5 ] || { echo "usage: $0 DESKTOP_FILE METAINFO_FILE VERSION SOURCE_DIR MAN_PAGE..." >&2; exit 2; }
desktop=$1 metainfo=$2 version=$3 source=$4
shift 4
status=0
fail() { echo "validate: $*" >&2; status=1; }

desktop-file-validate "$desktop" || fail "$desktop: desktop-file-validate reports the errors above"
# Without the network here, the addresses are checked below instead of being fetched.
appstreamcli validate --pedantic --no-net --explain "$metainfo" || fail "$metainfo: appstreamcli reports the issues above"
for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
done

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
wm_class=$(key StartupWMClass)
[ -z "$wm_class" ] || [ "$wm_class" = "$id" ] ||
    fail "the desktop entry expects the window class \"$wm_class\", the game's window class is its desktop id $id"
# A software centre fetches every address: none may lie in a domain reserved never to resolve.
reserved=$(grep -noE '[a-z0-9.-]+\.(example|invalid|test|localhost)([/:"<]|$)' "$metainfo" "$desktop")
[ -z "$reserved" ] || fail "addresses that can never resolve: $reserved"

# Releases are listed newest first.
release=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo" | head -n 1)
[ "$release" = "$version" ] ||
    fail "the newest release in the metainfo is \"$release\" but the game is $version: add a <release> for it"

# Every variable the game reads has its entry in the game's manual page (the first page given).
game_page=$1
read_names=$(grep -rhoE '(std::)?(SDL_)?getenv\("[A-Z_0-9]+"|setenv\("[A-Z_0-9]+"' \
    "$source"/app "$source"/game "$source"/menu "$source"/render "$source"/config "$source"/particles \
    "$source"/pflib --include='*.cpp' --include='*.h' | sed 's/.*("//; s/"$//' | sort -u)
for name in $read_names; do
    grep -qE "^\.(B|BR) .*\b$name\b" "$game_page" || fail "$game_page does not describe $name, which the game reads"
done

exit $status
