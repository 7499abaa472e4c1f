// How the move list writes a move: cell names (columns by letter, rows by number) and its lines.
#pragma once

#include <string>

#include "board/GameBoard.h"

// Columns are lettered like a spreadsheet's, so every width up to 60 keeps short names: A..Z,
// then AA..AZ, BA..BH. Rows are numbered from 1 at the top, the way the board is read.
std::string ColumnName(int x);
std::string RowName(int y);
std::string CellName(int x, int y);  // "C4": column 2, row 3

// What became of a move, as a player would say it.
enum class MoveOutcome {
    Joined,     // onto the seat's own cell
    WalkedIn,   // onto land nobody defended
    Captured,   // taken in a fight
    Reclaimed,  // water became land
    Repelled,   // the defender kept the cell
    Refused,    // the rules did not allow it; nothing changed
};

// One line of the list: a move, or a fort (whose cell is both From and To).
struct MoveEntry {
    enum class Kind { Move, Fort };
    Kind What = Kind::Move;
    int Round = 0;  // the round count the status bar showed when the move was made
    int Seat = 0;
    std::string SeatName;
    int Colour = 0;  // the seat's colour index, for the list's mark and the board's arrow
    int FromX = 0;
    int FromY = 0;
    int ToX = 0;
    int ToY = 0;
    int Count = 0;  // units sent
    MoveOutcome Outcome = MoveOutcome::Joined;
};

// The outcome of a move from the board's answer and the destination's owner code before and after
// it (mover is the moving seat's code).
MoveOutcome OutcomeOf(MoveResult result, int ownerBefore, int ownerAfter, int mover);

// "Round 12  Red  C4 to D4  7 units  captured"; a fort: "Round 12  Red  fort at C4".
std::string MoveLine(const MoveEntry& entry);
