// Boards made at random for the property tests and the benchmarks.
#pragma once

#include <random>

#include "BoardText.h"
#include "board/GameBoard.h"

// Any position a game can hold, and some it rarely does: water, every owner, 0 to 9 units,
// forts on any land.
Position RandomPosition(std::mt19937& rng, int width, int height, int players);

// Sets the board up as a new game does: fresh terrain, each seat's start cross on a free cross
// chosen at random, then the neutral garrisons. False, before the garrisons, when some seat's
// cross found no room.
bool SetUpRandomGame(GameBoard& board, std::mt19937& rng);
