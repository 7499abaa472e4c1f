# Sourced by real-window.sh once the window is up and checked: the keyboard test's game (two
# people, four moves, the seat marks on), then Edit > Undo and Redo by their keys, with the
# unit count holding the focus. Leaves screenshots in the output folder.
. "$(dirname "${BASH_SOURCE[0]}")/keyboard-play.sh"

shoot "$shot"
read_cells
cp "$out/cells.txt" "$out/cells-played.txt"
cells_are() { read_cells && cmp -s "$out/cells.txt" "$1"; }
cells_differ() { read_cells && ! cmp -s "$out/cells.txt" "$1"; }

# In a game of people only, undo takes back the last move: the second seat is to move again.
press ctrl+z
until_seen "Ctrl+Z did not take the last move back" marker_is b
until_seen "Ctrl+Z left the board as it was" cells_differ "$out/cells-played.txt"
cp "$out/cells.txt" "$out/cells-undone.txt"
shoot "$out/undo-undone.png"
log "Ctrl+Z took the last move back"

press ctrl+y
until_seen "Ctrl+Y did not make the move again" marker_is a
until_seen "Ctrl+Y did not give the board back" cells_are "$out/cells-played.txt"
shoot "$out/undo-redone.png"
log "Ctrl+Y made it again"

press ctrl+z
until_seen "a second Ctrl+Z did not take the move back" cells_are "$out/cells-undone.txt"
press ctrl+shift+z
until_seen "Ctrl+Shift+Z did not make the move again" cells_are "$out/cells-played.txt"
marker_is a || fail "after Ctrl+Shift+Z the first seat is not to move"
log "Ctrl+Shift+Z made it again too"

# Review: View > Moves shows the list; a click on a line shows the board as that move
# left it, under the banner; End returns to the game as it stands.
press alt+v m
board_sum() { convert "$shot" -crop "$((w / 2))x$((h / 2))+$x+$((board_top))" +repage rgb:- | cksum; }
list_shown() { [ "$(board colour "$shot" $((x + w - 20)) $((board_top + 40)))" != "~" ]; }
until_seen "View > Moves did not show the move list" list_shown
sleep_until_still() {
    local before
    shoot "$shot"
    before=$(board_sum)
    wait_for 10 eval 'shoot "$shot"; [ "$(board_sum)" = "$before" ] || { before=$(board_sum); false; }'
    wait_for 10 eval 'shoot "$shot"; [ "$(board_sum)" = "$before" ]'
}
sleep_until_still
present=$(board_sum)
shoot "$out/review-present.png"
# A line of the list near its top (the second, as the list stands).
xclient xdotool mousemove $((x + w - 150)) $((y + menu_height + 45)) click 1
banner_shown() {
    convert "$shot" -crop "200x12+$((x + 4))+$((board_top + 4))" +repage -format %c histogram:info:- |
        grep -qi " #FFFFFF "
}
until_seen "a click on a line of the move list showed no review banner" banner_shown
shoot "$out/review-first-move.png"
[ "$(board_sum)" != "$present" ] || fail "the review shows the board as it stands"
log "a click on a line of the list shows the board after its move"
press End
until_seen "End did not return to the game" eval '[ "$(board_sum)" = "$present" ]'
log "End returned to the game as it stands"
