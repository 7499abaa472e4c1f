#!/usr/bin/env bash
# The window's command line without a display: --help and --version answer, anything unknown is
# refused with one line and exit status 2, and none of them opens a window or needs one.
# Usage: command-line.sh <quorvane> <version>
set -u
program=$1 version=$2
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
status=0
fail() { echo "$*"; status=1; }
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$out" 2>"$err"; }

for args in --help -h -help --version -v "--version -platform offscreen"; do
    # shellcheck disable=SC2086
    run $args
    code=$?
    [ $code -eq 0 ] || fail "$args: exit status $code: $(cat "$err")"
    [ ! -s "$err" ] || fail "$args: wrote to standard error: $(cat "$err")"
done
run --version
[ "$(cat "$out")" = "quorvane $version" ] || fail "--version printed: $(cat "$out")"
run --help
head -n 1 "$out" | grep -qx 'Usage: quorvane \[options\]' || fail "--help begins: $(head -n 1 "$out")"
# The toolkit's options that the manual page names are in the help too.
for option in help version platform display style geometry reverse; do
    grep -q -- "--$option\b" "$out" || fail "--help does not name --$option"
done

refused=("--frobnicate" "-x" "stray" "-platform" "--style=Fusion" "-display=:0" "--help=1"
         "-- --help")
for args in "${refused[@]}"; do
    # shellcheck disable=SC2086
    run $args
    code=$?
    [ $code -eq 2 ] || fail "$args: exit status $code, not 2"
    [ ! -s "$out" ] || fail "$args: wrote to standard output: $(cat "$out")"
    [ "$(wc -l <"$err")" -eq 1 ] && grep -q '^quorvane: .*--help' "$err" ||
        fail "$args: not one line that points to --help: $(cat "$err")"
done
[ $status -eq 0 ] && echo "the command line answers as it should"
exit $status
