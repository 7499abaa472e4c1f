// What a move would do, found by making it on a copy of the board before the player clicks.
#pragma once

#include <memory>

#include "board/GameBoard.h"

// The whole board, forts included, as a board of its own.
std::unique_ptr<GameBoard> CopyBoard(const GameBoard& board);

enum class MoveKind {
    Refused,   // the board said no; Result tells why
    Merge,     // onto the mover's own cell
    WalkIn,    // an empty, unfortified cell taken without a fight
    Capture,   // taken in a fight
    Repelled,  // the attackers are lost
    Tie,       // one survivor on each side
    Reclaim,   // water made land
};

// The cells before and after the move, as the board's own rules left them on the copy.
struct MoveEffect {
    MoveKind Kind = MoveKind::Refused;
    MoveResult Result = MoveResult::BadCount;  // what MoveUnits returned
    int Sent = 0;                              // the count asked for
    int SourceBefore = 0;
    int SourceAfter = 0;
    int TargetBefore = 0;
    int TargetAfter = 0;
    bool TargetFort = false;
    bool TargetWater = false;
    int TargetOwnerBefore = 0;  // owner codes: 0 nobody, seat + 1
    int TargetOwnerAfter = 0;
};

// Reads what the move of n units from (x1, y1) to (x2, y2) did: result is what MoveUnits
// returned on a board that was before and became after.
MoveEffect DescribeMove(const GameBoard& before, int x1, int y1, int x2, int y2, int n,
                        MoveResult result, const GameBoard& after);

// Makes the move of n units from (x1, y1) to (x2, y2) on a copy of the board; the board itself is
// not touched. The caller passes what the window would pass to the move: a source of the seat
// whose go it is and one of its orthogonal neighbours.
MoveEffect PreviewMove(const GameBoard& board, int x1, int y1, int x2, int y2, int n);
