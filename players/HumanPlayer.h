// HumanPlayer: the seat of a person at the mouse; it plans nothing.
#pragma once

#include "players/Player.h"

class HumanPlayer : public Player {
public:
    HumanPlayer() = default;
    HumanPlayer(int index, int colour, const std::string& name) : Player(index, colour, name) {}

    PlayerType GetType() const override { return PlayerType::Human; }
    std::unique_ptr<Player> Clone() const override {
        return std::unique_ptr<Player>(new HumanPlayer(*this));
    }
    // The go waits for clicks; the board is not looked at.
    std::optional<Move> TakeTurn(const GameBoard& board) override;

protected:
    HumanPlayer(const HumanPlayer&) = default;
};
