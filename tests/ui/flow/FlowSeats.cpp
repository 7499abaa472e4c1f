// Fixed seats for the game flow tests.
#include "FlowSeats.h"

#include "players/GameState.h"

int ScriptedComputer::TakeTurn(Units*) {
    ++Goes;
    return gsComputerFrom;
}
