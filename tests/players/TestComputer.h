// A computer seat whose temper the test chooses, and the plan it makes, for the players' tests.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "board/GameBoard.h"
#include "players/ComputerPlayer.h"

class TestComputer : public ComputerPlayer {
public:
    TestComputer(int index, int temper) : ComputerPlayer(index, 0, "Computer") {
        SetTemper(temper);
    }
};

struct Plan {
    bool Planned = false;  // false: the seat found no move, and the rest is 0
    int FromX = 0;
    int FromY = 0;
    int ToX = 0;
    int ToY = 0;
    int Count = 0;
    bool operator==(const Plan&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Plan& p) {
    return out << "{" << (p.Planned ? "move" : "none") << ", (" << p.FromX << "," << p.FromY
               << ") -> (" << p.ToX << "," << p.ToY << ") x" << p.Count << "}";
}

inline Plan PlanOf(ComputerPlayer& player, const GameBoard& board) {
    const std::optional<Move> move = player.TakeTurn(board);
    if (!move) {
        return {};
    }
    return {true, move->From.X, move->From.Y, move->To.X, move->To.Y, move->Count};
}
