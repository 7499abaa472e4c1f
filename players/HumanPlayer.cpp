// HumanPlayer: a go that waits for the mouse.
#include "players/HumanPlayer.h"

std::optional<Move> HumanPlayer::TakeTurn(const GameBoard&) {
    return std::nullopt;
}
