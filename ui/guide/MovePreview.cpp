// DescribeMove: a move's outcome beside the cells it was made on.
#include "ui/guide/MovePreview.h"

// Puts a move's outcome together with the state of its two cells in one MoveEffect, and copies
// boards. PreviewMove asks the board for its verdict with CheckMove and hands that to
// DescribeMove. DescribeMove reads the earlier state from the board itself, so it must be given
// the board before the move is made.
std::unique_ptr<GameBoard> CopyBoard(const GameBoard& board) {
    return std::make_unique<GameBoard>(board);
}

MoveEffect DescribeMove(const GameBoard& board, const Move& move, const MoveOutcome& outcome) {
    const Cell from = move.From;
    const Cell to = move.To;
    MoveEffect out;
    out.Result = outcome.Result;
    out.Why = outcome.Why;
    out.Sent = move.Count;
    out.SourceBefore = board.GetUnits(from.X, from.Y);
    out.TargetBefore = board.GetUnits(to.X, to.Y);
    out.TargetFort = board.IsFort(to.X, to.Y);
    out.TargetWater = board.GetTerrain(to.X, to.Y) == Terrain::Water;
    out.TargetOwnerBefore = board.GetOwner(to.X, to.Y);
    // On a refusal the outcome's own numbers are passed over and the after fields repeat the
    // before fields, so readers need not check Result first.
    const bool accepted = outcome.Accepted();
    out.SourceAfter = accepted ? outcome.SourceUnits : out.SourceBefore;
    out.TargetAfter = accepted ? outcome.TargetUnits : out.TargetBefore;
    out.TargetOwnerAfter = accepted ? outcome.TargetOwner : out.TargetOwnerBefore;
    return out;
}

MoveEffect PreviewMove(const GameBoard& board, int x1, int y1, int x2, int y2, int n) {
    return DescribeMove(board, {{x1, y1}, {x2, y2}, n}, board.CheckMove(x1, y1, x2, y2, n));
}
