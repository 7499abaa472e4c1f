// The computer seat's planning as first written; kept as the reference for the fast search.
#include "LiteralComputer.h"

namespace {

int Defence(const GameBoard& board, int x, int y) {
    return board.GetUnits(x, y) + (board.IsFort(x, y) ? 2 : 0);
}

}  // namespace

void LiteralComputer::GetFrom(int& x, int& y) const {
    x = FromX;
    y = FromY;
}

void LiteralComputer::GetTo(int& x, int& y) const {
    x = ToX;
    y = ToY;
}

int LiteralComputer::GetMoveCount() const {
    return MoveCount;
}

bool LiteralComputer::IsOwn(const GameBoard& board, int x, int y) const {
    return board.GetOwner(x, y) == Index + 1;
}

void LiteralComputer::PlanMove(int fromX, int fromY, int toX, int toY, int count) {
    FromX = fromX;
    FromY = fromY;
    ToX = toX;
    ToY = toY;
    MoveCount = count;
}

bool LiteralComputer::TakeTurn(GameBoard* boardPointer) {
    const GameBoard& board = *boardPointer;
    const int width = board.GetWidth();
    const int height = board.GetHeight();
    ScoreGrid scores(width, height);

    Score best = 0;
    MoveFound = false;
    BestX = BestY = FromX = FromY = 0;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (!IsOwn(board, x, y)) {
                scores.Set(x, y, -1);
                continue;
            }
            if (board.GetUnits(x, y) < 1) {
                continue;
            }
            const Score s = Scorer.CellScore(board, x, y);
            scores.Set(x, y, s);
            if (s > best) {
                best = s;
                BestX = x;
                BestY = y;
            }
            LookForDirectMove(board, x, y);
        }
    }
    if (MoveFound) {
        return true;
    }
    // Every own cell with units scores at least 1, so a best of 0 means there is nothing to
    // move. Going on would aim the target choice at cell (0, 0) whoever holds it, and could plan
    // a move of a neutral garrison or another seat's stack.
    if (best == 0) {
        return false;
    }

    Score threshold = best;
    FromX = ToX = BestX;
    FromY = ToY = BestY;
    ChooseTarget(board, FromX, FromY);
    for (;;) {
        if ((ToX != FromX || ToY != FromY) && MoveCount != 0) {
            return true;
        }
        if (!FindFallbackSource(board, scores, threshold)) {
            return false;
        }
        ChooseTarget(board, FromX, FromY);
    }
}

void LiteralComputer::LookForDirectMove(const GameBoard& board, int x, int y) {
    if (Temper > 1) {
        return;
    }
    const Neighbours n = NeighboursOf(board, x, y);
    for (int i = 0; i < n.Count; ++i) {
        if (Temper == 0) {
            TryMerge(board, x, y, n.X[i], n.Y[i]);
        } else {
            TryAttack(board, x, y, n.X[i], n.Y[i]);
        }
    }
}

void LiteralComputer::TryMerge(const GameBoard& board, int x, int y, int nx, int ny) {
    if (!IsOwn(board, nx, ny)) {
        return;
    }
    const int a = board.GetUnits(x, y);
    const int b = board.GetUnits(nx, ny);
    if (a >= 5 && b >= 5) {
        return;
    }
    if (a < 1 || a > 8 || b < 1 || b > 8) {
        return;
    }
    // Gather towards the cell that borders land not ours.
    if (IsFrontier(board, nx, ny)) {
        PlanMove(x, y, nx, ny, a);
    } else {
        PlanMove(nx, ny, x, y, b);
    }
    MoveFound = true;
}

void LiteralComputer::TryAttack(const GameBoard& board, int x, int y, int nx, int ny) {
    if (IsOwn(board, nx, ny)) {
        return;
    }
    const int a = board.GetUnits(x, y);
    const int m = Defence(board, nx, ny);
    if (a <= m) {
        return;
    }
    if (board.GetTerrain(nx, ny) == Terrain::Water) {
        return;
    }
    // 4 against 3, 5 against 3 and 5 against 4 win too little to be worth it.
    if (m >= 3 && a <= 5 && a - 2 <= m) {
        return;
    }
    PlanMove(x, y, nx, ny, a);
    MoveFound = true;
}

bool LiteralComputer::IsFrontier(const GameBoard& board, int x, int y) const {
    const Neighbours n = NeighboursOf(board, x, y);
    for (int i = 0; i < n.Count; ++i) {
        if (board.GetTerrain(n.X[i], n.Y[i]) != Terrain::Water && !IsOwn(board, n.X[i], n.Y[i])) {
            return true;
        }
    }
    return false;
}

void LiteralComputer::ChooseTarget(const GameBoard& board, int x, int y) {
    const int u = board.GetUnits(x, y);
    ToX = x;
    ToY = y;
    MoveCount = u;
    int bestValue = 0;
    const Neighbours n = NeighboursOf(board, x, y);
    for (int i = 0; i < n.Count; ++i) {
        const int v = Scorer.MoveValue(board, n.X[i], n.Y[i], u, 1);
        if (v > bestValue) {
            bestValue = v;
            ToX = n.X[i];
            ToY = n.Y[i];
        }
    }
}

bool LiteralComputer::FindFallbackSource(const GameBoard& board, const ScoreGrid& scores,
                                         Score& threshold) {
    const int width = scores.GetWidth();
    const int height = scores.GetHeight();
    // The first own cell in scan order whose score lies strictly inside (level, threshold).
    auto scan = [&](Score level) {
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                const Score v = scores.Get(x, y);
                if (v > level && v < threshold && IsOwn(board, x, y)) {
                    FromX = x;
                    FromY = y;
                    threshold = v;
                    return true;
                }
            }
        }
        return false;
    };

    // The window widens downwards: by about 1 % of the level above 100, about 10 % down to
    // 10, then one at a time.
    Score level = threshold - threshold / 100;
    for (; level > 100; level -= level / 100) {
        if (scan(level)) {
            return true;
        }
    }
    for (; level > 10; level -= level / 10) {
        if (scan(level)) {
            return true;
        }
    }
    for (; level > 1; --level) {
        if (scan(level)) {
            return true;
        }
    }

    // Last resort: any own cell with units that shares neither column nor row with the source
    // tried last.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (!IsOwn(board, x, y)) {
                continue;
            }
            const Score v = scores.Get(x, y) + board.GetUnits(x, y);
            if (v > 1 && x != FromX && y != FromY) {
                FromX = x;
                FromY = y;
                threshold = v;
                ChooseTarget(board, x, y);
                if (ToX != FromX || ToY != FromY) {
                    return true;
                }
            }
        }
    }
    return false;
}
