// The computer seat's values of a neighbouring cell, on plain numbers: what its cell scores and
// its choice of target are built from.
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
