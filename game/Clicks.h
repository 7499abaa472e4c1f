// ClickCell: a click on a cell as the game's commands: a start, a source, letting go of the
// source, or the destination that plays the move.
#pragma once

#include <functional>

#include "board/Cell.h"
#include "board/Move.h"
#include "game/Game.h"

struct ClickOutcome {
    ClickResult Click = ClickResult::Ignored;
    // A destination's move; for a start or a source refused, Why says why.
    MoveOutcome Outcome;
};

// A click of the mouse on the cell: a start cross while placing; a source, or a destination with
// count units, while the mouse chooses a move; nothing in any other state. count is called once,
// only when the click is a destination, and before anything changes, so an exception from it
// leaves the game whole.
ClickOutcome ClickCell(Game& game, Cell cell, const std::function<int()>& count);
