// What a move does, in the numbers its words are made of: the cells before, from the board, and
// after, from the move's outcome.
#pragma once

#include <memory>

#include "board/GameBoard.h"
#include "board/Move.h"

// The whole board, forts included, as a board of its own.
std::unique_ptr<GameBoard> CopyBoard(const GameBoard& board);

struct MoveEffect {
    MoveResult Result = MoveResult::Refused;
    Refusal Why = Refusal::None;
    int Sent = 0;  // the count asked for
    int SourceBefore = 0;
    int SourceAfter = 0;
    int TargetBefore = 0;
    int TargetAfter = 0;
    bool TargetFort = false;
    bool TargetWater = false;
    int TargetOwnerBefore = 0;  // owner codes: 0 nobody, seat + 1
    int TargetOwnerAfter = 0;
};

// The move's effect: outcome is what the game or the board said of the move on this board, before
// it was made (a refused move leaves the cells as they are).
MoveEffect DescribeMove(const GameBoard& before, const Move& move, const MoveOutcome& outcome);

// The move of n units from (x1, y1) to (x2, y2) as the board alone judges it, the board left as
// it is: for a board that no game holds (the rules pages). The caller passes an orthogonal
// neighbour.
MoveEffect PreviewMove(const GameBoard& board, int x1, int y1, int x2, int y2, int n);
