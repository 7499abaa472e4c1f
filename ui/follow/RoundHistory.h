// Each seat's land and units at the end of every round, for the game's chart.
#pragma once

#include <array>
#include <vector>

class GameBoard;

struct RoundSample {
    int Round = 0;
    std::array<int, 4> Land{};
    std::array<int, 4> Units{};
};

class RoundHistory {
public:
    // A new or loaded game of seats seats: what came before belongs to another game.
    void Start(int seats);
    // The board's totals as they stand at round; a second sample of the same round (the end of
    // the game within it) replaces the first.
    void Record(int round, const GameBoard& board);
    // Moves taken back: the samples of the rounds after round go.
    void Rewind(int round);
    int Seats() const { return Seats_; }
    const std::vector<RoundSample>& Samples() const { return Samples_; }

private:
    int Seats_ = 0;
    std::vector<RoundSample> Samples_;
};
