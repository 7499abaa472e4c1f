// PreviewMove: the board's MoveUnits on a copy, read back cell by cell.
#include "ui/guide/MovePreview.h"

std::unique_ptr<GameBoard> CopyBoard(const GameBoard& board) {
    return std::make_unique<GameBoard>(board);
}

MoveEffect DescribeMove(const GameBoard& board, int x1, int y1, int x2, int y2, int n,
                        MoveResult result, const GameBoard& after) {
    MoveEffect out;
    out.Sent = n;
    out.SourceBefore = board.GetUnits(x1, y1);
    out.TargetBefore = board.GetUnits(x2, y2);
    out.TargetFort = board.IsFort(x2, y2);
    out.TargetWater = board.GetTerrain(x2, y2) == Terrain::Water;
    out.TargetOwnerBefore = board.GetOwner(x2, y2);
    out.Result = result;
    out.SourceAfter = after.GetUnits(x1, y1);
    out.TargetAfter = after.GetUnits(x2, y2);
    out.TargetOwnerAfter = after.GetOwner(x2, y2);

    const int mover = board.GetOwner(x1, y1);
    if (!Accepted(out.Result)) {
        out.Kind = MoveKind::Refused;
    } else if (out.Result == MoveResult::Reclaimed) {
        out.Kind = MoveKind::Reclaim;
    } else if (out.Result == MoveResult::Captured) {
        out.Kind = MoveKind::Capture;
    } else if (out.TargetOwnerBefore == mover) {
        out.Kind = MoveKind::Merge;
    } else if (out.TargetOwnerAfter == mover) {
        out.Kind = MoveKind::WalkIn;
    } else if (out.SourceAfter > out.SourceBefore - n) {
        out.Kind = MoveKind::Tie;  // the survivor went back to the source
    } else {
        out.Kind = MoveKind::Repelled;
    }
    return out;
}

MoveEffect PreviewMove(const GameBoard& board, int x1, int y1, int x2, int y2, int n) {
    const std::unique_ptr<GameBoard> copy = CopyBoard(board);
    const MoveResult result = copy->MoveUnits(x1, y1, x2, y2, n);
    return DescribeMove(board, x1, y1, x2, y2, n, result, *copy);
}
