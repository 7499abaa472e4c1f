// Games for the tests of the game core and the window: positions on boards drawn as text, and
// seats with fixed behaviour. Header only: each program that includes it links the game.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/BoardText.h"
#include "game/Game.h"
#include "players/ComputerPlayer.h"
#include "players/HumanPlayer.h"

// A game on the board drawn as text: human seats "Player 1".. with colours 0.. and starts
// (i + 1, i + 2), in the state given, seat current to move.
inline GamePosition GameOnBoard(const std::string& board, int seats,
                                GameState state = GameState::ChooseFrom, int current = 0,
                                int round = 0, Cell selection = {}) {
    GamePosition position;
    position.Board = *BoardFromText(board, seats);
    for (int i = 0; i < MaxSeats; ++i) {
        auto seat = std::make_unique<HumanPlayer>(i, i, "Player " + std::to_string(i + 1));
        seat->SetStart(i + 1, i + 2);
        position.Seats[static_cast<std::size_t>(i)] = std::move(seat);
    }
    position.SeatCount = seats;
    position.State = state;
    position.CurrentSeat = current;
    position.Round = round;
    position.Selection = selection;
    return position;
}

// The count a click on a destination reads.
inline std::function<int()> Count(int n) {
    return [n] { return n; };
}

// A computer seat whose temper is chosen, so that its plans do not depend on the random source.
class TemperedComputer : public ComputerPlayer {
public:
    TemperedComputer(int index, int temper) : ComputerPlayer(index, index, SeatName(index)) {
        SetTemper(temper);
    }
    static std::string SeatName(int index) { return "Player " + std::to_string(index + 1); }
};

// Two computer seats of the given tempers on the board drawn as text, seat 0 to move.
inline GamePosition ComputersOnBoard(const std::string& board, int temper0, int temper1) {
    GamePosition position = GameOnBoard(board, 2);
    position.Seats[0] = std::make_unique<TemperedComputer>(0, temper0);
    position.Seats[1] = std::make_unique<TemperedComputer>(1, temper1);
    return position;
}

// A board on which two computer seats, tempers 1 and 2, play a whole game in some hundred moves.
inline const char* const ShortWholeGame =
    "a9 a9 .0 .0 .1 |"
    "a9 .1 .0 .3 b4 |"
    ".0 .2 ~  b2 b5";

// A computer seat that plans the same move every go and counts its goes.
class ScriptedComputer : public Player {
public:
    ScriptedComputer(int index, Move move) : Player(index, index, "Script"), Planned(move) {}

    PlayerType GetType() const override { return PlayerType::Computer; }
    std::optional<Move> TakeTurn(const GameBoard&) override {
        ++Goes;
        return Planned;
    }

    Move Planned;
    int Goes = 0;
};
