#!/usr/bin/env bash
# Builds the Debian package of a build folder with cpack and judges it as Debian would: lintian
# finds no error and no warning, the programs are where a game's go, the manual pages, the
# copyright and the changelog are there, and the versions agree.
# Usage: debian-package.sh <build folder> <version> <programs' folder under /usr>
set -euo pipefail
build=$1 version=$2 gamesdir=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "$*"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The package is made in a folder of its own, so that test runs side by side do not meet.
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(find "$work" -maxdepth 1 -name 'quorvane_*.deb')
[ -n "$deb" ] || fail "cpack made no package"

# Informational and pedantic tags are shown but do not fail the package.
lintian --fail-on error,warning --display-info --pedantic "$deb" ||
    fail "lintian found errors or warnings in $(basename "$deb")"

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./|/|')
for path in "/usr/$gamesdir/quorvane" "/usr/$gamesdir/quorvane-sim" \
    /usr/share/man/man6/quorvane.6.gz /usr/share/man/man6/quorvane-sim.6.gz \
    /usr/share/doc/quorvane/copyright /usr/share/doc/quorvane/changelog.gz; do
    grep -qx "$path" <<<"$contents" || fail "the package lacks $path"
done

dpkg-deb --extract "$deb" "$work/root"
exec_line=$(sed -n 's/^Exec=//p' "$work/root/usr/share/applications/org.quorvane.Quorvane.desktop")
[ "$exec_line" = "/usr/$gamesdir/quorvane" ] || fail "the menu entry runs '$exec_line'"
# The changelog's newest entry is this version, as dpkg reads it.
gunzip -c "$work/root/usr/share/doc/quorvane/changelog.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$changelog_version" = "$version" ] || fail "the changelog's newest entry is $changelog_version"
# The pages render without a complaint from man.
for page in "$work"/root/usr/share/man/man6/*.6.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done
echo "the Debian package is clean"
