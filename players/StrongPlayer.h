// StrongPlayer: a computer seat that looks ahead: each likely move of its own is played on a copy
// of the board with the game's own rules, the other seats answer it as they would, and the board
// that results is weighed.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "board/GameBoard.h"
#include "players/Player.h"

// What the other seats are expected to do: a computer seat of temper 0, 1 or 2, or
// UnknownTemper, which is planned as the temper a new game draws most often.
inline constexpr int UnknownTemper = -1;
using SeatTempers = std::array<int, GameBoard::MaxPlayers>;

// A plan plays out at most this many moves of its own, each answered once by every other seat.
inline constexpr int MaxStrongPlayOuts = 64;

struct StrongPlan {
    std::optional<Move> Chosen;  // none only where no move is legal
    long long Nodes = 0;         // boards looked at: the plan's deterministic cost
};

// The plan of the seat whose cells carry ownCode on the board, which it only reads. The work is
// bounded by a count of boards, not by time, so that a plan depends on the board alone.
StrongPlan PlanStrongMove(const GameBoard& board, int ownCode, const SeatTempers& tempers);

class StrongPlayer : public Player {
public:
    StrongPlayer(int index, int colour, const std::string& name);

    PlayerType GetType() const override { return PlayerType::Computer; }
    // Any legal move of its own, not only whole stacks; none only where no move is legal.
    std::optional<Move> TakeTurn(const GameBoard& board) override;

    // The temper the seat expects of another seat (UnknownTemper when it does not know).
    void ExpectTemper(int seat, int temper);
    const SeatTempers& ExpectedTempers() const { return Tempers; }

private:
    SeatTempers Tempers{UnknownTemper, UnknownTemper, UnknownTemper, UnknownTemper};
};
