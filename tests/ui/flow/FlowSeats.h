// Seats with fixed behaviour for the game flow tests.
#pragma once

#include <string>
#include <tuple>
#include <utility>

#include "players/ComputerPlayer.h"
#include "players/Player.h"

// A computer seat whose temper is chosen, so that its plans do not depend on the random source.
class TemperedComputer : public ComputerPlayer {
public:
    TemperedComputer(int index, int temper) : ComputerPlayer(index, index, SeatName(index)) {
        SetTemper(temper);
    }
    static std::string SeatName(int index) { return "Player " + std::to_string(index + 1); }
};

// A computer seat that plans the same move every go and counts its goes.
class ScriptedComputer : public Player {
public:
    ScriptedComputer(int index, std::pair<int, int> from, std::pair<int, int> to, int count)
        : Player(index, index, "Script"), From(from), To(to), Count(count) {}

    void GetFrom(int& x, int& y) const override { std::tie(x, y) = From; }
    void GetTo(int& x, int& y) const override { std::tie(x, y) = To; }
    int GetMoveCount() const override { return Count; }
    int GetType() const override { return ptComputer; }
    int TakeTurn(Units*) override;

    std::pair<int, int> From;
    std::pair<int, int> To;
    int Count;
    int Goes = 0;
};
