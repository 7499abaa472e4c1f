// The computer seat's search for one move: the scan, the direct moves of its temper, the target
// choice and the fall-back search over cells of falling score.
#pragma once

class GameBoard;

// The move a computer seat holds between turns.
struct SeatMove {
    int FromX = 0;
    int FromY = 0;
    int ToX = 0;
    int ToY = 0;
    int Count = 0;
};

// Plans the move of the seat whose cells carry ownCode, with temper 0, 1 or 2; false when it
// finds none. The source is reset to (0, 0) first; the destination and the
// count are written only where the search weighs a source, so a seat without a stack keeps
// the ones of its last turn.
//
// The plan is the one a scan of the whole board at every threshold level of the fall-back
// search would find: scores go in a tree of maxima in scan order, so each window asks the
// tree instead of scanning. The board is read once into flat arrays with a border of cells
// off the board, so no later read needs a bounds check.
bool SearchMove(const GameBoard& board, int ownCode, int temper, SeatMove& move);
