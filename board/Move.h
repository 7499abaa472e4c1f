// Move, and what the rules make of one: its result, or the reason it was refused.
#pragma once

#include <array>
#include <cstdint>

#include "board/Cell.h"

// A move's destination is one of its source's orthogonal neighbours.
constexpr bool Adjacent(Cell a, Cell b) {
    const int dx = a.X > b.X ? a.X - b.X : b.X - a.X;
    const int dy = a.Y > b.Y ? a.Y - b.Y : b.Y - a.Y;
    return dx + dy == 1;
}
// Left, right, up and down of the cell; some may lie off the grid.
constexpr std::array<Cell, 4> NeighbourCells(Cell c) {
    return {{{c.X - 1, c.Y}, {c.X + 1, c.Y}, {c.X, c.Y - 1}, {c.X, c.Y + 1}}};
}

enum class MoveType : std::uint8_t {
    Units,  // Count units from From to its neighbour To
    Fort,   // a fort on From (To is From, Count 0)
};

struct Move {
    Cell From;
    Cell To;
    int Count = 0;
    MoveType Type = MoveType::Units;

    static constexpr Move FortAt(Cell cell) { return {cell, cell, 0, MoveType::Fort}; }
    bool operator==(const Move&) const = default;
};

// What a move did.
enum class MoveResult : std::uint8_t {
    Refused,    // nothing changed; MoveOutcome::Why says why
    Merged,     // onto the mover's own cell
    WalkedIn,   // an empty, unfortified cell taken without a fight
    Captured,   // taken in a fight
    Tie,        // one survivor on each side; the defender keeps the cell
    Repelled,   // the attackers are lost
    Reclaimed,  // water became the mover's land, the whole stack used up
    FortBuilt,  // the cell paid for a fort
};

// Why a move, a start or a source was refused: every refusal the rules and the turn order know.
enum class Refusal : std::uint8_t {
    None,
    NotYourGo,       // nothing of the kind is awaited now, or no seat is to move
    OffBoard,        // a cell outside the grid
    StartNearEdge,   // the start cross would reach past the grid's edge
    StartOnWater,    // a cell of the start cross is water
    StartTaken,      // a cell of the start cross belongs to a seat
    SourceWater,     // the source is water
    SourceNeutral,   // the source belongs to nobody
    SourceEnemy,     // the source belongs to another seat
    NotNeighbour,    // the destination is not an orthogonal neighbour of the source
    CountBelowOne,   // fewer than one unit sent: the source is let go
    TooFewUnits,     // more units sent than the source holds
    Full,            // the own destination holds nine already
    TooFewForWater,  // fewer than nine units sent into water
    NoSource,        // a fort needs a source chosen by the mouse
    FortAlready,     // the cell has a fort
    FortPrice,       // the cell holds fewer units than a fort costs
};

// A refusal by the rules of the move itself, as against the turn's (whose go, which cells).
constexpr bool BoardRefusal(Refusal why) {
    return why == Refusal::TooFewUnits || why == Refusal::Full || why == Refusal::TooFewForWater;
}

// A move's result and, after an accepted one, the cells as it leaves them.
struct MoveOutcome {
    MoveResult Result = MoveResult::Refused;
    Refusal Why = Refusal::None;
    std::uint8_t SourceUnits = 0;  // units left on the source (on the fort's cell)
    std::uint8_t TargetUnits = 0;  // units on the destination
    std::uint8_t TargetOwner = 0;  // the destination's owner code: 0 nobody, seat + 1

    static constexpr MoveOutcome Refuse(Refusal why) { return {MoveResult::Refused, why}; }
    constexpr bool Accepted() const { return Result != MoveResult::Refused; }
    bool operator==(const MoveOutcome&) const = default;
};
