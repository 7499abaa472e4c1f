#!/usr/bin/env bash
# Runs every unit-test program of a build folder at once, side by side (the load a shared CI
# machine sees), offscreen as ctest runs them, with the gtest flags given; prints each program's
# failed passes and the tests that failed. By hand only: with many repeats it takes minutes.
#
# Usage: tests/tools/repeat-all.sh BUILD_FOLDER [GTEST_FLAG...]
#   e.g. tests/tools/repeat-all.sh build/test --gtest_repeat=20 --gtest_shuffle
# Exits 0 when every pass of every program passed.
set -uo pipefail
if [ $# -lt 1 ] || [ ! -d "$1/tests" ]; then
    echo "usage: $0 BUILD_FOLDER [GTEST_FLAG...]" >&2
    exit 2
fi
build=$1
shift
export QT_QPA_PLATFORM=offscreen
# As scripts/test runs the sanitizer build; harmless in the plain one.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

logs=$(mktemp -d "${TMPDIR:-/tmp}/qv-repeat-all-XXXXXX")
programs=()
for program in "$build"/tests/*_tests; do
    [ -x "$program" ] && programs+=("$program")
done
if [ ${#programs[@]} -eq 0 ]; then
    echo "no test programs under $build/tests" >&2
    exit 2
fi

pids=()
for program in "${programs[@]}"; do
    "$program" "$@" >"$logs/$(basename "$program").log" 2>&1 &
    pids+=($!)
done

bad=0
for i in "${!programs[@]}"; do
    wait "${pids[$i]}"
    status=$?
    name=$(basename "${programs[$i]}")
    log="$logs/$name.log"
    passes=$(grep -c '^\[==========\] [0-9]* tests\? from .* ran\.' "$log")
    failed=$(grep -c '^\[  FAILED  \] [0-9]* tests\?, listed below' "$log")
    line=$(printf '%-22s %3d passes, %3d failed' "$name" "$passes" "$failed")
    if [ "$failed" -ne 0 ] || [ "$status" -ne 0 ]; then
        bad=1
        [ "$status" -ne 0 ] && line+=" (exit status $status)"
        echo "$line"
        # The failed tests, once each, with how many passes each failed.
        sed -n 's/^\[  FAILED  \] \([^ ,]*\).* ([0-9]* ms)$/\1/p' "$log" | sort | uniq -c |
            sed 's/^/    /'
    else
        echo "$line"
    fi
done
if [ "$bad" -eq 0 ]; then
    rm -rf "$logs"
    echo "all ${#programs[@]} programs: 0 failed passes"
else
    echo "logs kept in $logs"
fi
exit "$bad"
