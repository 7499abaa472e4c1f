// Where the runner's seats start when no start is given.
#pragma once

#include <optional>

#include "board/Cell.h"

class Game;

// The first cell in the seat's reinforcement scan order that may take its start cross.
std::optional<Cell> DefaultStart(const Game& game, int seat);
