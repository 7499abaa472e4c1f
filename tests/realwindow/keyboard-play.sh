# Sourced by real-window.sh once the window is up and checked: a new game set up, both start
# crosses placed and four moves played with the keyboard alone, then the seat marks turned on
# from the menu. Leaves screenshots in the output folder.
here=$(dirname "${BASH_SOURCE[0]}")
board() { python3 "$here/board-cells.py" "$@"; }
press() {
    xclient xdotool key --delay 60 "$@"
}
shoot() { xclient import -window root "$1" 2>/dev/null; }
# Waits until the check holds on a fresh screenshot in $shot; fails with what when it does not.
seen() {
    alive
    shoot "$shot" && "$@"
}
until_seen() {
    local what=$1
    shift
    wait_for 60 seen "$@" || fail "$what"
}
window_named() { xclient xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
no_window_named() { ! window_named "$1"; }
# Keys go to the active window: after a dialog the window manager hands the focus back later.
main_active() { [ "$(xclient xdotool getactivewindow 2>/dev/null)" = "$window" ]; }

columns=24
rows=20
board_left=$x
board_top=$((board_fill - 1))
board_height=$((h - menu_height - 50))
cell=$((board_height / rows))
log "board at $board_left,$board_top, cells of $cell pixels"

# File > New from the menu bar's key, the dialog's Ok by Tab and Space.
wait_for 60 main_active || fail "the window is not active"
press F10 Down Return
wait_for 60 window_named "New Game Set Up" ||
    fail "File > New did not open its dialog from the keyboard"
press Tab space
wait_for 60 no_window_named "New Game Set Up" ||
    fail "the New Game dialog did not take Ok from the keyboard"
wait_for 60 main_active || fail "the window did not become active again after the dialog"
log "new game set up by keys"

# The cells are read off the board's own picture: the hints, which draw a start cross or a move's
# marks at the cursor, go off first, by the Options menu's key.
press alt+o h
hints_off() { grep -qx 'Hints=false' "$XDG_CONFIG_HOME/Quorvane/Quorvane.conf"; }
wait_for 60 hints_off || fail "Options > Hints did not turn the hints off from the keyboard"
log "hints turned off by keys"

shot="$out/keyboard-shot.png"
read_cells() { board cells "$shot" "$board_left" "$board_top" "$cell" $columns $rows >"$out/cells.txt"; }
# The whole cross at (cx, cy) in the seat's letter.
cross_is() {
    local letter=$1 cx=$2 cy=$3 d
    read_cells
    for d in "0 0" "-1 0" "0 -1" "1 0" "0 1"; do
        set -- $d
        [ "$(sed -n "$((cy + $2 + 1))p" "$out/cells.txt" | cut -c$((cx + $1 + 1)))" = "$letter" ] ||
            return 1
    done
}
marker_x=$((board_left + columns * cell + (w - columns * cell - (w - columns * cell) / 2) / 2 + cell / 2))
marker_y=$((board_top + board_height - cell / 2))
marker_is() { [ "$(board colour "$shot" $marker_x $marker_y)" = "$1" ]; }

# The cursor shows at the grid's middle on the first arrow; then each arrow moves it a cell.
cursor_x=$((columns / 2))
cursor_y=$((rows / 2))
press Right
go_to() {
    local keys=()
    while [ "$cursor_x" -lt "$1" ]; do keys+=(Right); cursor_x=$((cursor_x + 1)); done
    while [ "$cursor_x" -gt "$1" ]; do keys+=(Left); cursor_x=$((cursor_x - 1)); done
    while [ "$cursor_y" -lt "$2" ]; do keys+=(Down); cursor_y=$((cursor_y + 1)); done
    while [ "$cursor_y" -gt "$2" ]; do keys+=(Up); cursor_y=$((cursor_y - 1)); done
    [ ${#keys[@]} -eq 0 ] || press "${keys[@]}"
}

shoot "$shot"
read_cells
read -r x0 y0 < <(board start "$out/cells.txt") || fail "no free land for the first cross"
go_to "$x0" "$y0"
press Return
until_seen "Return did not place the first start cross at $x0,$y0" cross_is a "$x0" "$y0"
read_cells
taken=()
for d in "0 0" "-1 0" "0 -1" "1 0" "0 1"; do
    set -- $d
    taken+=("$((x0 + $1)),$((y0 + $2))")
done
read -r x1 y1 < <(board start "$out/cells.txt" "${taken[@]}") ||
    fail "no free land for the second cross"
go_to "$x1" "$y1"
press space
until_seen "Space did not place the second start cross at $x1,$y1" cross_is b "$x1" "$y1"
log "start crosses at $x0,$y0 and $x1,$y1 placed by keys"
shoot "$out/keyboard-placed.png"

# Each move: the source by one key, the count typed, the destination next to it by an arrow and
# the same key; nine units from a full cell are never refused, so the go passes on.
# The terrain, and so where the starts go, depends on how many idle calls came before File > New.
# An arm at the grid's edge sends its units sideways instead: that cell is beside the centre,
# never its own full cell.
inside_arrow() {
    local fx=$1 fy=$2 arrow=$3
    case $arrow in
        Right) if [ $((fx + 1)) -lt $columns ]; then echo Right; else echo Up; fi ;;
        Down) if [ $((fy + 1)) -lt $rows ]; then echo Down; else echo Left; fi ;;
    esac
}
follow_arrow() {
    case $1 in
        Right) cursor_x=$((cursor_x + 1)) ;;
        Left) cursor_x=$((cursor_x - 1)) ;;
        Down) cursor_y=$((cursor_y + 1)) ;;
        Up) cursor_y=$((cursor_y - 1)) ;;
    esac
}
move() {
    local choose=$1 fx=$2 fy=$3 next=$5 arrow
    arrow=$(inside_arrow "$fx" "$fy" "$4")
    go_to "$fx" "$fy"
    press "$choose" 9 "$arrow" "$choose"
    follow_arrow "$arrow"
    until_seen "the move from $fx,$fy ($arrow, by $choose) did not hand the go on" marker_is "$next"
}
until_seen "the first seat's go does not show" marker_is a
move Return $((x0 + 1)) "$y0" Right b
move space $((x1 + 1)) "$y1" Right a
move KP_Enter "$x0" $((y0 + 1)) Down b
# The source is chosen, let go with Escape and chosen again before the move.
arrow=$(inside_arrow "$x1" $((y1 + 1)) Down)
go_to "$x1" $((y1 + 1))
press space Escape space 9 "$arrow" space
follow_arrow "$arrow"
until_seen "the move after Escape did not hand the go on" marker_is a
log "four moves played by keys"
shoot "$out/keyboard-moves.png"

# Options > Seat Marks by the menu bar's key and the entry's mnemonic, with a source selected.
marked() {
    # The first cross's left arm, left of its number, is plain yellow in the design's picture;
    # the first seat's stripes put black there.
    convert "$shot" -crop "$((cell / 5))x$((cell / 3))+$((board_left + (x0 - 1) * cell + 2))+$((board_top + y0 * cell + cell / 3))" \
        +repage -format %c histogram:info:- | grep -qi " #000000 "
}
shoot "$shot"
marked && fail "marks on the board before Options > Seat Marks"
press F10 Right Right Down m
go_to "$x0" "$y0"
press Return
until_seen "Options > Seat Marks did not put marks on the board" marked
shoot "$out/keyboard-marks.png"
log "seat marks on from the keyboard"
