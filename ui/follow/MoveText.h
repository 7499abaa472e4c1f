// How the move list writes a move: cell names (columns by letter, rows by number) and its lines.
#pragma once

#include <string>

#include "board/Move.h"
#include "ui/guide/MovePreview.h"

// Columns are lettered like a spreadsheet's, so every width up to 60 keeps short names: A..Z,
// then AA..AZ, BA..BH. Rows are numbered from 1 at the top, the way the board is read.
std::string ColumnName(int x);
std::string RowName(int y);
std::string CellName(int x, int y);  // "C4": column 2, row 3

// One line of the list: a move, or a fort (whose cell is both From and To).
struct MoveEntry {
    int Round = 0;  // the round count the status bar showed when the move was made
    int Seat = 0;
    std::string SeatName;
    int Colour = 0;  // the seat's colour index, for the list's mark and the board's arrow
    Move Made;
    // What the move did, as the preview of the same move reads it; the list says a tie was
    // repelled, since the defender keeps the cell.
    MoveResult Outcome = MoveResult::Merged;
    int Entry = -1;  // its index in the game's history, where it came from there
};

// "Turn 12  Red  C4 to D4  7 units  captured"; a fort: "Turn 12  Red  fort at C4".
std::string MoveLine(const MoveEntry& entry);
