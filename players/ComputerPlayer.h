// ComputerPlayer: the seat the program plays: plans one move per go from cell scores.
#pragma once

#include <algorithm>
#include <cstdint>

#include "board/Grid.h"
#include "players/MoveSearch.h"
#include "players/Player.h"

class ComputerPlayer : public Player {
public:
    // Scores overflow 32 bits in ordinary positions (up to about 1.8e17), so scores, the score
    // grid and the search thresholds are 64-bit.
    using Score = std::int64_t;
    using ScoreGrid = GridLayer<Score>;

    // Both constructors draw the temper from the program's random source: one draw each.
    ComputerPlayer();
    ComputerPlayer(int index, int colour, const std::string& name);

    PlayerType GetType() const override { return PlayerType::Computer; }
    // Plans one move from the board, which it only reads: always the whole stack of an own cell
    // onto one of its orthogonal neighbours, or none when it finds no move.
    std::optional<Move> TakeTurn(const GameBoard& board) override;

    // 0 merges, 1 attacks, 2 only weighs; fixed for the life of the player.
    int GetTemper() const { return Temper; }

    // Cell scoring. These read the board only, and of the player only its owner code and
    // temper. (x, y) is an own cell; (nx, ny) one of its neighbours; u the units of the cell.
    Score CellScore(const GameBoard& board, int x, int y) const;
    Score NeighbourProduct(const GameBoard& board, int x, int y) const;
    int NeighbourValue(const GameBoard& board, int nx, int ny, int u) const;
    int StackFactor(const GameBoard& board, int x, int y) const;
    Score MoveProduct(const GameBoard& board, int x, int y) const;
    // emptyOwn is what an own neighbour without units is worth: 0 for scoring, 1 for targeting.
    int MoveValue(const GameBoard& board, int nx, int ny, int u, int emptyOwn) const;

protected:
    // Replaces the temper drawn at construction; the game never calls it. Tests use it to try
    // each temper on a fixed position.
    void SetTemper(int temper) { Temper = static_cast<std::uint8_t>(std::clamp(temper, 0, 2)); }

private:
    // The search's move, kept between turns as the search expects it.
    SeatMove Planned;
    std::uint8_t Temper = 0;
};
