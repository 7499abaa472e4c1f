// The computer seat's values of a neighbouring cell, on plain numbers, and its cell scoring read
// from the board cell by cell: what its cell scores and its choice of target are built from.
#pragma once

#include <cstdint>

#include "board/GameBoard.h"

// Whose a cell is, as one seat sees it.
enum class Side : std::uint8_t { Own, Neutral, Enemy };

// A cell as the values read it.
struct CellView {
    Side Owner = Side::Neutral;
    bool Water = false;
    bool Fort = false;
    int Count = 0;
    // What an attack must beat: the units, and 2 more on a fort.
    int Defence() const { return Count + (Fort ? 2 : 0); }
};

// The cell (x, y) as the seat whose cells carry ownCode sees it.
inline CellView ViewOf(const GameBoard& board, int x, int y, int ownCode) {
    CellView view;
    const int owner = board.GetOwner(x, y);
    view.Owner = owner == ownCode ? Side::Own : owner == 0 ? Side::Neutral : Side::Enemy;
    view.Water = board.GetTerrain(x, y) == Terrain::Water;
    view.Fort = board.IsFort(x, y);
    view.Count = board.GetUnits(x, y);
    return view;
}

// u is the units on the own cell next to the neighbour; temper is 0, 1 or 2.
// What lies around a stack of u, rated for the score: at least 1.
int NeighbourValueOf(const CellView& neighbour, int u);
// What moving the stack of u onto the neighbour is worth; emptyOwn is the worth of an own cell
// without units (0 for scoring, 1 for choosing the target). -1 for a full own cell.
int MoveValueOf(const CellView& neighbour, int u, int emptyOwn, int temper);
// The worth of the stack's own size: 5, 4, 3, 2 from 1 to 8 units, 10 for a full stack.
int StackFactorOf(int u);

// The orthogonal neighbours that lie on the board, in the order left, right, up, down. The
// scores depend on this order only through their factors; the target choice's tie-break on it.
struct Neighbours {
    int Count = 0;
    int X[4] = {};
    int Y[4] = {};
};
Neighbours NeighboursOf(const GameBoard& board, int x, int y);

// The cell scoring of one seat, read from the board cell by cell through its bounds-checked
// accessors: the plain form of what the search works out from its tables. (x, y) is an own
// cell; (nx, ny) one of its neighbours; u the units of the cell.
class CellScorer {
public:
    // Scores overflow 32 bits in ordinary positions (up to about 1.8e17), so scores and the
    // search thresholds are 64-bit.
    using Score = std::int64_t;

    // The seat whose cells carry ownCode, of temper 0, 1 or 2.
    CellScorer(int ownCode, int temper) : OwnCode(ownCode), Temper(temper) {}

    Score CellScore(const GameBoard& board, int x, int y) const;
    Score NeighbourProduct(const GameBoard& board, int x, int y) const;
    int NeighbourValue(const GameBoard& board, int nx, int ny, int u) const;
    int StackFactor(const GameBoard& board, int x, int y) const;
    Score MoveProduct(const GameBoard& board, int x, int y) const;
    // emptyOwn is what an own neighbour without units is worth: 0 for scoring, 1 for targeting.
    int MoveValue(const GameBoard& board, int nx, int ny, int u, int emptyOwn) const;

private:
    int OwnCode;
    int Temper;
};
