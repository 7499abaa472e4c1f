#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks the files laid out there and their metadata.
# Usage: install-layout.sh <cmake> <build folder> <version> <expected file>...
set -euo pipefail
cmake=$1 build=$2 version=$3
shift 3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

# An optional program that does not exist reaches us as an empty argument.
expected=$(for f in "$@"; do [ -n "$f" ] && echo "$f"; done | LC_ALL=C sort)
actual=$(cd "$prefix" && find . -mindepth 1 ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [ "$expected" != "$actual" ]; then
    echo "installed files differ from the expected list (< expected, > installed):"
    diff <(echo "$expected") <(echo "$actual") || true
    exit 1
fi

fail() { echo "$*"; exit 1; }
for f in "$prefix"/games/* "$prefix"/bin/*; do
    [ -e "$f" ] || continue
    [ -x "$f" ] || fail "${f#"$prefix"/} is not executable"
done

desktop=$(find "$prefix" -path '*/applications/*.desktop')
metainfo=$(find "$prefix" -path '*/metainfo/*.metainfo.xml')
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"

# The three files name each other; a rename in one place breaks the menu entry or the listing.
id=$(basename "$desktop" .desktop)
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = "$id" ] || fail "desktop entry names icon '$icon', expected '$id'"
[ -n "$(find "$prefix" -path "*/icons/hicolor/*/apps/$icon.*")" ] || fail "no icon $icon installed"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $id.desktop"
# The entry names the program by the path it was installed at.
exec_path=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ $exec_path == "$prefix"/* && -x $exec_path ]] ||
    fail "desktop entry runs '$exec_path', which is not installed under $prefix"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"

# The screenshots the metadata lists are those in the source, at the sizes it gives, and the
# README shows each.
source=$(cd "$(dirname "$0")/../.." && pwd)
shots=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/<]*\)</image>.*|\1 \2 \3|p' \
    "$metainfo")
[ -n "$shots" ] || fail "metainfo lists no screenshots"
while read -r width height name; do
    picture=$source/packaging/screenshots/$name
    [ -f "$picture" ] || fail "metainfo lists $name, which packaging/screenshots lacks"
    size=$(identify -format '%w %h' "$picture")
    [ "$size" = "$width $height" ] || fail "$name is $size, metainfo says $width $height"
    grep -q "packaging/screenshots/$name" "$source/README.md" || fail "the README does not show $name"
done <<<"$shots"
echo "install layout and metadata are valid"
