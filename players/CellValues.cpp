// The computer seat's values of a neighbouring cell, and its cell scoring read from the board.
#include "players/CellValues.h"

#include <cstdlib>

// Each branch falls as the cell matters less, with integer division grouping units by threes: for
// an own cell, u = 1 and n = 1 give 4 * 3 = 12, while u = 9 and n = 9 give 1 * 0 = 0, which the
// last line raises to 1.
int NeighbourValueOf(const CellView& neighbour, int u) {
    const int n = neighbour.Count;
    int value;
    if (neighbour.Owner == Side::Own) {
        value = (4 - u / 3) * (3 - n / 3);
    } else if (neighbour.Owner == Side::Neutral) {
        if (neighbour.Water) {
            value = u / 3 + 1;
        } else {
            // Peaks at 72 for a full stack beside empty land (4 * 4 * 9 / 2); equal counts give 0,
            // raised to 1 below.
            value = ((4 - n / 3) * (u / 3 + 1) * std::abs(u - n)) / 2;
        }
    } else if (neighbour.Defence() <= u) {
        value = 2;
    } else {
        // The fort lifts the defence but the difference counts the units alone.
        value = std::abs(u - n);
    }
    // The values are multiplied together, so a 0 here would wipe out what the other neighbours
    // contribute.
    return value < 1 ? 1 : value;
}

// Worth depends on the case: water, own cell, then land to take. The target choice accepts only
// values above 0, so 0 and -1 both rule a move out.
int MoveValueOf(const CellView& neighbour, int u, int emptyOwn, int temper) {
    if (neighbour.Water) {
        return u == 9 ? 2 : 0;
    }
    const int n = neighbour.Count;
    if (neighbour.Owner == Side::Own) {
        if (n == 9) {
            return -1;
        }
        if (n == 0) {
            return emptyOwn;
        }
        int base = 1;
        // Two single units give 4 + 1 + 1 = 6; a single unit joining 8 gives 3 + 9 = 12, still
        // within the limit of 9.
        if (u == 1 && n == 1) {
            base = 4;
        } else if ((u == 1 || n == 1) && u + n >= 2 && u + n <= 9) {
            base = 3;
        }
        return u == 9 ? base : base + u + n;
    }
    const int m = neighbour.Defence();
    // An equal defence passes for stacks of 2 or more, but a single unit may only enter undefended
    // land.
    if (m > u || (u == 1 && m > 0)) {
        return 0;
    }
    int base = 1;
    if (u >= 2 && m == 0) {
        base = 3 * u;
    } else if (u >= 2 && m == 1) {
        base = 5 * u;
    } else if (u >= 3 && m == 2) {
        base = 4 * u;
    }
    // The temper indexes this table unchecked, so it must be 0 to 2. The largest result is 900:
    // nine units against an enemy defence of 1 at temper 1, 45 * 4 * 5.
    static constexpr int TemperFactor[3] = {2, 4, 1};
    const int ownerFactor = neighbour.Owner == Side::Neutral ? 1 : 5;
    return base * TemperFactor[temper] * ownerFactor;
}

int StackFactorOf(int u) {
    if (u <= 0) {
        return 0;
    }
    switch (u) {
        case 1:
            return 5;
        case 2:
            return 4;
        case 3:
        case 4:
        case 5:
            return 3;
        case 6:
        case 7:
        case 8:
            return 2;
        default:  // a full stack: the only one that can reclaim water
            return 10;
    }
}

Neighbours NeighboursOf(const GameBoard& board, int x, int y) {
    Neighbours n;
    // Each of the four edge tests below adds at most one cell, so the arrays of four cannot
    // overflow; a corner of a larger board yields two.
    auto add = [&n](int nx, int ny) {
        n.X[n.Count] = nx;
        n.Y[n.Count] = ny;
        ++n.Count;
    };
    if (x > 0) {
        add(x - 1, y);
    }
    if (x < board.GetWidth() - 1) {
        add(x + 1, y);
    }
    if (y > 0) {
        add(x, y - 1);
    }
    if (y < board.GetHeight() - 1) {
        add(x, y + 1);
    }
    return n;
}

CellScorer::Score CellScorer::CellScore(const GameBoard& board, int x, int y) const {
    const Score s =
        NeighbourProduct(board, x, y) * StackFactor(board, x, y) * MoveProduct(board, x, y);
    // An empty cell has a stack factor of 0, so its score ends up as 1.
    return s < 1 ? 1 : s;
}

CellScorer::Score CellScorer::NeighbourProduct(const GameBoard& board, int x, int y) const {
    const int u = board.GetUnits(x, y);
    const Neighbours n = NeighboursOf(board, x, y);
    Score product = 1;
    for (int i = 0; i < n.Count; ++i) {
        product *= NeighbourValue(board, n.X[i], n.Y[i], u);
    }
    return product;
}

int CellScorer::NeighbourValue(const GameBoard& board, int nx, int ny, int u) const {
    return NeighbourValueOf(ViewOf(board, nx, ny, OwnCode), u);
}

int CellScorer::StackFactor(const GameBoard& board, int x, int y) const {
    return StackFactorOf(board.GetUnits(x, y));
}

CellScorer::Score CellScorer::MoveProduct(const GameBoard& board, int x, int y) const {
    const int u = board.GetUnits(x, y);
    const Neighbours n = NeighboursOf(board, x, y);
    Score product = 1;
    for (int i = 0; i < n.Count; ++i) {
        product *= MoveValue(board, n.X[i], n.Y[i], u, 0);
    }
    // One neighbour worth 0, such as an empty own cell or water beside a stack below 9, zeroes the
    // whole product, which then counts as 1.
    return product < 1 ? 1 : product;
}

int CellScorer::MoveValue(const GameBoard& board, int nx, int ny, int u, int emptyOwn) const {
    return MoveValueOf(ViewOf(board, nx, ny, OwnCode), u, emptyOwn, Temper);
}
