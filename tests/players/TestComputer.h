// A computer seat whose temper the test chooses, and the plan it makes, for the players' tests.
#pragma once

#include <ostream>
#include <string>

#include "board/Units.h"
#include "players/ComputerPlayer.h"

class TestComputer : public ComputerPlayer {
public:
    TestComputer(int index, int temper) : ComputerPlayer(index, 0, "Computer") {
        SetTemper(temper);
    }
};

struct Plan {
    int State = 0;
    int FromX = 0;
    int FromY = 0;
    int ToX = 0;
    int ToY = 0;
    int Count = 0;
    bool operator==(const Plan&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Plan& p) {
    return out << "{state " << p.State << ", (" << p.FromX << "," << p.FromY << ") -> (" << p.ToX
               << "," << p.ToY << ") x" << p.Count << "}";
}

inline Plan PlanOf(ComputerPlayer& player, Units& board) {
    Plan p;
    p.State = player.TakeTurn(&board);
    player.GetFrom(p.FromX, p.FromY);
    player.GetTo(p.ToX, p.ToY);
    p.Count = player.GetMoveCount();
    return p;
}
