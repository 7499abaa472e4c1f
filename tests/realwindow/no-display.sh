#!/usr/bin/env bash
# The program started where no display can be reached says so in one line and exits with 1.
# Usage: no-display.sh PROGRAM
set -u
program=$1

fail() {
    echo "no-display: $*" >&2
    exit 1
}

# A display number nothing listens on.
n=99
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do
    n=$((n + 1))
done

check() {
    local what=$1
    shift
    local err status lines
    err=$(env -u WAYLAND_DISPLAY "$@" timeout 30 "$program" 2>&1 >/dev/null)
    status=$?
    lines=$(printf '%s\n' "$err" | grep -c .)
    [ "$status" -eq 1 ] || fail "$what: exit status $status, output: $err"
    [ "$lines" -eq 1 ] || fail "$what: $lines lines on stderr: $err"
    case "$err" in
        quorvane:*display*) ;;
        *) fail "$what: unexpected message: $err" ;;
    esac
    echo "$what: $err"
}

check "DISPLAY=:$n" -u QT_QPA_PLATFORM DISPLAY=":$n"
check "DISPLAY=:$n with the xcb platform" QT_QPA_PLATFORM=xcb DISPLAY=":$n"
check "no DISPLAY" -u QT_QPA_PLATFORM -u DISPLAY
echo "no-display: ok"
