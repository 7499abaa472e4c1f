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
