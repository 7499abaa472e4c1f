# Sourced by real-window.sh once the window is up and checked: a newcomer's game with the hints
# on. The pointer goes over cells and the hint line and the marks over the board follow; F1 opens
# the rules; Options > Hints turns it all off. Leaves screenshots in the output folder.
here=$(dirname "${BASH_SOURCE[0]}")
board() { python3 "$here/board-cells.py" "$@"; }
press() { xclient xdotool key --delay 80 "$@"; }
shoot() { xclient import -window root "$1"; }
window_named() { xclient xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
wait_for_window() {
    for _ in $(seq 40); do window_named "$1" && return 0; sleep 0.25; done
    return 1
}

columns=24
rows=20
board_left=$x
board_top=$((board_fill - 1))
cell=$(((h - menu_height - 50) / rows))
# Pointing at a cell, with time for the window to show what it makes of it.
point() {
    xclient xdotool mousemove --sync $((board_left + $1 * cell + cell / 2)) \
        $((board_top + $2 * cell + cell / 2))
    sleep 0.4
}
# The hint line: the row above the board, right of the unit count.
hint_of() {
    convert "$1" -crop "700x22+$((x + 256))+$((y + menu_height + 1))" +repage -threshold 50% \
        -format %# info:-
}
hint_ink() {
    convert "$1" -crop "700x22+$((x + 256))+$((y + menu_height + 1))" +repage -threshold 50% \
        -format %c histogram:info:- | awk -F: '/#000000/ {s += $1} END {print s + 0}'
}
# Pixels of a colour in the box of cells (cx0, cy0)..(cx1, cy1).
colour_in() {
    local shot=$1 colour=$2 cx0=$3 cy0=$4 cx1=$5 cy1=$6
    convert "$shot" -crop "$(((cx1 - cx0 + 1) * cell))x$(((cy1 - cy0 + 1) * cell))+$((board_left + cx0 * cell))+$((board_top + cy0 * cell))" \
        +repage -format %c histogram:info:- | grep -i " $colour " | awk -F: '{s += $1} END {print s + 0}'
}

shoot "$out/hints-no-game.png"
no_game=$(hint_of "$out/hints-no-game.png")
[ "$(hint_ink "$out/hints-no-game.png")" -gt 50 ] || fail "no hint line before a game"

press F10 Down Return
wait_for_window "New Game Set Up" || fail "File > New did not open its dialog"
press Tab space
for _ in $(seq 40); do window_named "New Game Set Up" || break; sleep 0.25; done
sleep 0.5
xclient xdotool mousemove --sync $((x + 600)) $((y + 5))
sleep 0.3
shoot "$out/hints-placing.png"
placing=$(hint_of "$out/hints-placing.png")
[ "$placing" != "$no_game" ] || fail "the hint line did not change when the game was set up"
board cells "$out/hints-placing.png" "$board_left" "$board_top" "$cell" $columns $rows >"$out/cells.txt"
read -r x0 y0 < <(board start "$out/cells.txt") || fail "no free land for a start cross"

# An edge cell: crossed out, and the line says why; a free cross: outlined in the seat's yellow.
point 0 "$y0"
shoot "$out/hints-edge.png"
edge=$(hint_of "$out/hints-edge.png")
[ "$edge" != "$placing" ] || fail "pointing at the edge did not change the hint line"
[ "$(colour_in "$out/hints-edge.png" '#FFFF00' 0 $((y0 - 1)) 1 $((y0 + 1)))" -gt 20 ] ||
    fail "no start cross outlined at the edge"
point "$x0" "$y0"
shoot "$out/hints-cross.png"
free=$(hint_of "$out/hints-cross.png")
[ "$free" != "$edge" ] || fail "pointing at a free cross said what the edge said"
[ "$(colour_in "$out/hints-cross.png" '#FFFF00' $((x0 - 1)) $((y0 - 1)) $((x0 + 1)) $((y0 + 1)))" -gt 50 ] ||
    fail "no start cross outlined at $x0,$y0"
log "placement hints: the edge and a free cross at $x0,$y0"

xclient xdotool click 1
sleep 0.4
taken=()
for d in "0 0" "-1 0" "0 -1" "1 0" "0 1"; do
    set -- $d
    taken+=("$((x0 + $1)),$((y0 + $2))")
done
read -r x1 y1 < <(board start "$out/cells.txt" "${taken[@]}") || fail "no land for a second cross"
point "$x1" "$y1"
xclient xdotool click 1
sleep 0.4

# The first cross's right arm as the source, its right-hand neighbour previewed.
point $((x0 + 1)) "$y0"
xclient xdotool click 1
sleep 0.3
point $((x0 + 2)) "$y0"
shoot "$out/hints-preview.png"
preview=$(hint_of "$out/hints-preview.png")
[ "$preview" != "$free" ] || fail "the hint line shows no preview"
[ "$(colour_in "$out/hints-preview.png" '#FF8C00' $((x0 + 2)) "$y0" $((x0 + 2)) "$y0")" -gt 20 ] ||
    fail "the pointed neighbour is not marked"
log "a move's preview at $((x0 + 2)),$y0"

press F1
wait_for_window "How to Play" || fail "F1 did not open the rules"
sleep 0.5
shoot "$out/hints-rules.png"
press Down Down Down Down
sleep 0.5
shoot "$out/hints-rules-attacking.png"
press Escape
for _ in $(seq 40); do window_named "How to Play" || break; sleep 0.25; done
window_named "How to Play" && fail "Escape did not close the rules"
log "the rules window opened by F1 and closed by Escape"

# Options > Hints off by keys: the line goes and the board is the game's picture alone.
press F10 Right h
sleep 0.5
point $((x0 + 2)) "$y0"
shoot "$out/hints-off.png"
[ "$(colour_in "$out/hints-off.png" '#FF8C00' $((x0 + 2)) "$y0" $((x0 + 2)) "$y0")" -eq 0 ] ||
    fail "marks on the board with the hints off"
[ "$(hint_ink "$out/hints-off.png")" -eq 0 ] || fail "the hint line shows with the hints off"
log "hints off"
