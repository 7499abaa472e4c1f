#!/usr/bin/env bash
# The layers below the window stay standard C++: each folder includes only its own headers and
# those of the folders beneath it, none includes a Qt header, and the headless runner loads no Qt
# library. The platform layer knows nothing of the game, and keeps Qt out of its public headers.
# Usage: check-layers.sh SOURCE_DIR [QUORVANE_SIM]
set -u
root=$1
sim=${2:-}
status=0

# files: the project folders whose headers they may include, and whether Qt's are allowed
layers=(
    "board/*:board:no"
    "players/*:board players:no"
    "game/*:board players game:no"
    "sim/*:board players game sim:no"
    "vcl/*.cpp vcl/Vcl_p.h:vcl:yes"
    "vcl/[A-UW-Z]*.h:vcl:no"
)

for entry in "${layers[@]}"; do
    files=${entry%%:*}
    rest=${entry#*:}
    may=" ${rest%%:*} "
    qt=${rest#*:}
    folder=${files%%/*}
    paths=()
    for pattern in $files; do
        for path in "$root"/$pattern; do
            [[ -f $path && $path =~ \.(h|cpp)$ ]] && paths+=("$path")
        done
    done
    [ ${#paths[@]} -gt 0 ] || continue
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        text=${rest#*:}
        if [[ $qt == no && $text =~ \#include[[:space:]]*\<Q[A-Za-z]*[/\>] ]]; then
            echo "${file#$root/}:$line: a Qt header where none may be: $text"
            status=1
        elif [[ $text =~ \#include[[:space:]]*\"([a-z]+)/ ]]; then
            used=${BASH_REMATCH[1]}
            if [[ $may != *" $used "* ]]; then
                echo "${file#$root/}:$line: $folder/ may not include $used/: $text"
                status=1
            fi
        fi
    done < <(grep -n -H '#include' "${paths[@]}")
done

if [ -n "$sim" ]; then
    if ! command -v ldd >/dev/null; then
        echo "ldd is not installed: the runner's libraries are not checked"
    elif ldd "$sim" | grep -i 'libQt'; then
        echo "quorvane-sim loads a Qt library"
        status=1
    fi
fi

[ $status -eq 0 ] && echo "the layers below the window are free of Qt and of the layers above"
exit $status
