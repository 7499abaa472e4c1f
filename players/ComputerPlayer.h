// ComputerPlayer: the seat the program plays: plans one move per go from cell scores.
#pragma once

#include <algorithm>
#include <cstdint>

#include "board/Random.h"
#include "players/CellValues.h"
#include "players/MoveSearch.h"
#include "players/Player.h"

class ComputerPlayer : public Player {
public:
    using Score = CellScorer::Score;

    // These draw the temper from the given random source, one draw each.
    explicit ComputerPlayer(RandomSource& random = ProgramRandom());
    ComputerPlayer(int index, int colour, const std::string& name,
                   RandomSource& random = ProgramRandom());
    // A seat of the given temper (held to 0..2), drawing nothing: the runner's arena seats.
    struct FixedTemper {
        int Value = 0;
    };
    ComputerPlayer(int index, int colour, const std::string& name, FixedTemper temper);
    // A seat of the temper given (0..2), for a game played again from its history; it draws
    // from the random source as the constructors do.
    static std::unique_ptr<ComputerPlayer> WithTemper(int index, int colour,
                                                      const std::string& name, int temper);

    PlayerType GetType() const override { return PlayerType::Computer; }
    // The copy keeps the temper and the plan kept between turns, and draws nothing.
    std::unique_ptr<Player> Clone() const override {
        return std::unique_ptr<Player>(new ComputerPlayer(*this));
    }
    // Plans one move from the board, which it only reads: always the whole stack of an own cell
    // onto one of its orthogonal neighbours, or none when it finds no move.
    std::optional<Move> TakeTurn(const GameBoard& board) override;

    // 0 merges, 1 attacks, 2 only weighs; fixed for the life of the player.
    int GetTemper() const { return Temper; }

    // The seat's cell scoring, which reads the board only, and of the player only its owner
    // code and temper.
    CellScorer Scorer() const { return CellScorer(Index + 1, Temper); }

protected:
    ComputerPlayer(const ComputerPlayer&) = default;
    // Replaces the temper drawn at construction; the game never calls it. Tests use it to try
    // each temper on a fixed position.
    void SetTemper(int temper) { Temper = static_cast<std::uint8_t>(std::clamp(temper, 0, 2)); }

private:
    // The search's move, kept between turns as the search expects it.
    SeatMove Planned;
    std::uint8_t Temper = 0;
};
