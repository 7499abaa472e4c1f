// HumanPlayer: a go that waits for the mouse.
#include "players/HumanPlayer.h"

#include "players/GameState.h"

int HumanPlayer::TakeTurn(Units*) {
    return gsChooseFrom;
}
