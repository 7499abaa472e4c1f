# Sourced by real-window.sh once the window is up and checked: a newcomer's game with the hints
# on. The pointer goes over cells and the hint line and the marks over the board follow; F1 opens
# the rules; Options > Hints turns it all off. Leaves screenshots in the output folder.
here=$(dirname "${BASH_SOURCE[0]}")
board() { python3 "$here/board-cells.py" "$@"; }
press() { xclient xdotool key --delay 80 "$@"; }
shoot() { xclient import -window root "$1" 2>/dev/null; }
window_named() { xclient xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
no_window_named() { ! window_named "$1"; }
# Keys go to the active window: after a dialog the window manager hands the focus back later.
main_active() { [ "$(xclient xdotool getactivewindow 2>/dev/null)" = "$window" ]; }
# The screen is checked when it shows what is asked, however long the program takes under load:
# until_shown NAME WHAT CHECK... takes screenshots into NAME.png in the output folder ($shot)
# until CHECK holds on one, and fails with WHAT at a deadline only a fault reaches.
shot=""
seen() {
    alive
    shoot "$shot" && "$@"
}
until_shown() {
    shot="$out/$1.png"
    local what=$2
    shift 2
    wait_for 60 seen "$@" || fail "$what"
}
# The screenshot agrees with the one before it: the window has finished drawing.
last_sum=""
steady() {
    local sum
    sum=$(convert "$shot" rgb:- | cksum)
    [ "$sum" = "$last_sum" ] && return 0
    last_sum=$sum
    return 1
}

columns=24
rows=20
board_left=$x
board_top=$((board_fill - 1))
cell=$(((h - menu_height - 50) / rows))
# Moves the pointer to the middle of a cell; what the window makes of it is waited for.
point() {
    xclient xdotool mousemove --sync $((board_left + $1 * cell + cell / 2)) \
        $((board_top + $2 * cell + cell / 2))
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

# Checks on $shot.
hint_not() { [ "$(hint_of "$shot")" != "$1" ]; }
hint_shown() { [ "$(hint_ink "$shot")" -gt 50 ]; }
# colour_at_least COLOUR MIN CX0 CY0 CX1 CY1: more than MIN pixels of it in those cells.
colour_at_least() { [ "$(colour_in "$shot" "$1" "${@:3}")" -gt "$2" ]; }

until_shown hints-no-game "no hint line before a game" hint_shown
no_game=$(hint_of "$shot")

press F10 Down Return
wait_for 60 window_named "New Game Set Up" || fail "File > New did not open its dialog"
press Tab space
wait_for 60 no_window_named "New Game Set Up" || fail "the New Game dialog did not take Ok"
wait_for 60 main_active || fail "the window did not become active again after the dialog"
# The pointer off the board, so that the cells are read off the game's own picture.
xclient xdotool mousemove --sync $((x + 600)) $((y + 5))
placing_drawn() { hint_not "$no_game" && steady; }
until_shown hints-placing "the hint line did not change when the game was set up" placing_drawn
placing=$(hint_of "$shot")
board cells "$shot" "$board_left" "$board_top" "$cell" $columns $rows >"$out/cells.txt"
read -r x0 y0 < <(board start "$out/cells.txt") || fail "no free land for a start cross"

# An edge cell: crossed out, and the line says why; a free cross: outlined in the seat's yellow.
point 0 "$y0"
edge_shown() { hint_not "$placing" && colour_at_least '#FFFF00' 20 0 $((y0 - 1)) 1 $((y0 + 1)); }
until_shown hints-edge "pointing at the edge did not change the hint line and outline a cross" \
    edge_shown
edge=$(hint_of "$shot")
point "$x0" "$y0"
cross_shown() {
    hint_not "$edge" &&
        colour_at_least '#FFFF00' 50 $((x0 - 1)) $((y0 - 1)) $((x0 + 1)) $((y0 + 1))
}
until_shown hints-cross "pointing at a free cross at $x0,$y0 did not say so and outline it" \
    cross_shown
free=$(hint_of "$shot")
log "placement hints: the edge and a free cross at $x0,$y0"

# The clicks reach the window in order after the pointer's moves: what they made is seen below.
xclient xdotool click 1
taken=()
for d in "0 0" "-1 0" "0 -1" "1 0" "0 1"; do
    set -- $d
    taken+=("$((x0 + $1)),$((y0 + $2))")
done
read -r x1 y1 < <(board start "$out/cells.txt" "${taken[@]}") || fail "no land for a second cross"
point "$x1" "$y1"
xclient xdotool click 1

# The first cross's right arm as the source, its right-hand neighbour previewed.
point $((x0 + 1)) "$y0"
xclient xdotool click 1
point $((x0 + 2)) "$y0"
preview_shown() { hint_not "$free" && colour_at_least '#FF8C00' 20 $((x0 + 2)) "$y0" $((x0 + 2)) "$y0"; }
until_shown hints-preview "the hint line shows no preview, or the pointed neighbour is not marked" \
    preview_shown
log "a move's preview at $((x0 + 2)),$y0"

press F1
wait_for 60 window_named "How to Play" || fail "F1 did not open the rules"
until_shown hints-rules "the rules window does not settle" steady
rules_sum=$last_sum
press Down Down Down Down
page_turned() { steady && [ "$last_sum" != "$rules_sum" ]; }
until_shown hints-rules-attacking "Down did not turn the rules' page" page_turned
press Escape
wait_for 60 no_window_named "How to Play" || fail "Escape did not close the rules"
log "the rules window opened by F1 and closed by Escape"

# Options > Hints off by keys: the line goes and the board is the game's picture alone.
wait_for 60 main_active || fail "the window did not become active again after the rules"
press F10 Right Right h
hints_off() { grep -qx 'Hints=false' "$XDG_CONFIG_HOME/Quorvane/Quorvane.conf"; }
wait_for 60 hints_off || fail "Options > Hints did not turn the hints off from the keyboard"
point $((x0 + 2)) "$y0"
nothing_over() {
    [ "$(colour_in "$shot" '#FF8C00' $((x0 + 2)) "$y0" $((x0 + 2)) "$y0")" -eq 0 ] &&
        [ "$(hint_ink "$shot")" -eq 0 ]
}
until_shown hints-off "marks on the board or the hint line shown with the hints off" nothing_over
log "hints off"
