// GameHistory: what was done in a game since it began, in order: starts, moves and forts with
// their outcomes, and the seat commands; with the game as it stood when the history began.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/GameBoard.h"
#include "board/Move.h"
#include "game/GameState.h"
#include "players/Player.h"

enum class HistoryKind : std::uint8_t {
    Start,     // a start cross placed on From
    Move,      // a move or a fort given to the game, with what it did
    Rename,    // the seat renamed: GameHistory::NameOf gives the name
    Recolour,  // Value is the colour
    SeatType,  // the seat became Value's PlayerType; a computer seat drew Temper
};

// One entry: a few bytes, no text (a rename's name is kept beside the entries).
struct HistoryEntry {
    HistoryKind Kind = HistoryKind::Move;
    std::uint8_t Seat = 0;
    MoveType Type = MoveType::Units;
    std::uint8_t Temper = 0;
    // Cells as far as -128..127 (a grid is at most 60 wide); a refused move's cell beyond them is
    // kept at the nearest end.
    std::int8_t FromX = 0;
    std::int8_t FromY = 0;
    std::int8_t ToX = 0;
    std::int8_t ToY = 0;
    MoveOutcome Outcome;
    std::int32_t Value = 0;  // a move's count, a colour, a seat type, a name's index
    std::int32_t Round = 0;  // completed rounds when it was done

    Move GetMove() const { return {{FromX, FromY}, {ToX, ToY}, Value, Type}; }
    bool operator==(const HistoryEntry&) const = default;
};

class GameHistory {
public:
    // How the game stood when the history began: enough, with the entries, to play it again
    // (review, undo) and to check that two machines hold the same game.
    struct Beginning {
        GameBoard Board{1, 1, 2};
        GameState State = GameState::NoGame;
        int SeatCount = 0;
        int CurrentSeat = 0;
        int Round = 0;
        Cell Selection;
        struct Seat {
            bool Held = false;  // the seat holds a player
            std::string Name;
            int Colour = 0;
            PlayerType Type = PlayerType::Human;
            int Temper = 0;  // a computer seat's
            Cell Start;
        };
        std::array<Seat, GameBoard::MaxPlayers> Seats;
        std::uint32_t Random = 1;  // the program's random source
    };

    // Forgets every entry; the history begins again from the game as it now stands.
    void Begin(Beginning beginning);
    const Beginning& Start() const { return Start_; }

    std::size_t Size() const { return Entries_.size(); }
    bool Empty() const { return Entries_.empty(); }
    const HistoryEntry& operator[](std::size_t i) const { return Entries_[i]; }
    const std::vector<HistoryEntry>& Entries() const { return Entries_; }
    // A rename's name; empty for any other entry.
    const std::string& NameOf(const HistoryEntry& entry) const;

    // The entries from one on, with the names of their renames: taken off by undo, given back
    // by redo.
    struct Part {
        std::vector<HistoryEntry> Entries;
        std::vector<std::string> Names;
    };
    // Takes off the entries from size on (none where the history is no longer).
    Part Cut(std::size_t size);
    // Gives back what the last Cut took off, at the length it was cut at.
    void Append(Part part);

    void AddStart(int seat, Cell cell);
    void AddMove(int seat, int round, const Move& move, const MoveOutcome& outcome);
    void AddRename(int seat, int round, const std::string& name);
    void AddRecolour(int seat, int round, int colour);
    void AddSeatType(int seat, int round, int type, int temper);

private:
    HistoryEntry& Add(HistoryKind kind, int seat, int round);

    Beginning Start_;
    std::vector<HistoryEntry> Entries_;
    std::vector<std::string> Names_;
};
