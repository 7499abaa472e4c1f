#!/usr/bin/env bash
# The layers below the window stay standard C++: each folder includes only its own headers and
# those of the folders beneath it, none includes a Qt header, and the headless runner loads no Qt
# library. The platform layer knows nothing of the game, and keeps Qt out of its public headers;
# files/, beneath both, holds what they need of the disk. The window layer's rooms include only
# the rooms beneath them, and few of them read the board; no file outside the platform layer
# includes its private headers.
# Usage: check-layers.sh SOURCE_DIR [QUORVANE_SIM]
set -u
root=$1
sim=${2:-}
status=0

# files: the project folders whose headers they may include, and whether Qt's are allowed. A
# file follows the first entry that names it. The platform layer's private headers (_p.h) and
# the one header for the window's own Qt panels speak Qt; its other headers do not.
layers=(
    "files/*:files:no"
    "board/*:board:no"
    "players/*:board players:no"
    "game/*:board players game files:no"
    "sim/*:board players game sim files:no"
    "vcl/*.cpp vcl/*_p.h vcl/QtPanels.h:vcl files:yes"
    "vcl/*.h:vcl:no"
)
declare -A claimed

for entry in "${layers[@]}"; do
    files=${entry%%:*}
    rest=${entry#*:}
    may=" ${rest%%:*} "
    qt=${rest#*:}
    folder=${files%%/*}
    paths=()
    for pattern in $files; do
        for path in "$root"/$pattern; do
            [[ -f $path && $path =~ \.(h|cpp)$ && -z ${claimed[$path]:-} ]] || continue
            claimed[$path]=1
            paths+=("$path")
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

# The window layer stands in rooms, every file in one. A room includes the rooms it lists and no
# other (a room of its own is always open). Beyond the cell and the move (a move, what it did or
# why it was refused), board/ is the inside of the game: the window's own rooms may draw from it,
# the others ask the game.
rooms=(
    "board:"                             # the board's picture knows no panel
    "dialogs:"                           # the modal boxes know the game and the platform only
    "guide:board dialogs window"         # the guide is built from the window's controls
    "follow:board guide window"          # so is the follower; lines tell what a preview found
    "window:board dialogs guide follow"
)
board_rooms=" window board "
# Files of other rooms that still read the board itself, and why.
board_readers=(
    "ui/guide/RulePages.h"   # the rules' examples are played out by the board's own functions
    "ui/guide/RulePages.cpp"
    "ui/guide/MovePreview.h" # a preview's words need the cells before the move as well
    "ui/guide/Hints.cpp"
    "ui/guide/HintOverlay.cpp"
    "ui/follow/MoveText.cpp"
    "ui/follow/RoundHistory.cpp"
)

if [ -d "$root/ui" ]; then
    for path in "$root"/ui/*; do
        [[ -f $path && $path =~ \.(h|cpp)$ ]] && echo "${path#$root/}: a file of ui/ outside its rooms" &&
            status=1
    done
    known=" "
    for entry in "${rooms[@]}"; do known+="${entry%%:*} "; done
    for path in "$root"/ui/*/; do
        room=$(basename "$path")
        [[ $known == *" $room "* ]] || { echo "ui/$room/: a room the layering does not know" && status=1; }
    done
    for entry in "${rooms[@]}"; do
        room=${entry%%:*}
        may=" $room ${entry#*:} "
        [ -d "$root/ui/$room" ] || continue
        while IFS= read -r hit; do
            file=${hit%%:*}
            rest=${hit#*:}
            line=${rest%%:*}
            text=${rest#*:}
            file=${file#$root/}
            if [[ $text =~ \#include[[:space:]]*\"ui/([a-z]+)/ ]]; then
                used=${BASH_REMATCH[1]}
                if [[ $may != *" $used "* ]]; then
                    echo "$file:$line: ui/$room/ may not include ui/$used/: $text"
                    status=1
                fi
            elif [[ $text =~ \#include[[:space:]]*\"board/([A-Za-z]+)\.h ]] &&
                [[ ${BASH_REMATCH[1]} != Cell && ${BASH_REMATCH[1]} != Move ]] &&
                [[ $board_rooms != *" $room "* ]] &&
                [[ " ${board_readers[*]} " != *" $file "* ]]; then
                echo "$file:$line: ui/$room/ reads the board itself; ask the game: $text"
                status=1
            fi
        done < <(grep -n -H -r --include='*.h' --include='*.cpp' '#include' "$root/ui/$room")
    done
fi

# The platform layer's private headers are its own, and its tests' (they narrow the idle event's
# arrivals and reach the form windows).
while IFS= read -r hit; do
    case ${hit#$root/} in
        vcl/* | tests/vcl/* | tests/support/*) ;;
        *)
            echo "${hit#$root/}: a private header of vcl/ outside it"
            status=1
            ;;
    esac
done < <(grep -n -H -r --include='*.h' --include='*.cpp' -E '#include[[:space:]]*"vcl/[A-Za-z]*_p\.h"' \
    "$root" --exclude-dir=build --exclude-dir=.git)

if [ -n "$sim" ]; then
    if ! command -v ldd >/dev/null; then
        echo "ldd is not installed: the runner's libraries are not checked"
    elif ldd "$sim" | grep -i 'libQt'; then
        echo "quorvane-sim loads a Qt library"
        status=1
    fi
fi

[ $status -eq 0 ] &&
    echo "the layers below the window are free of Qt and of the layers above; the window's rooms keep to theirs"
exit $status
