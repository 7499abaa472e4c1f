// The saved game file: a game's bytes, and reading them back, checked whole, into a staging copy.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "board/Units.h"
#include "players/Player.h"

// Four seats on 60 x 60: no valid file is longer.
inline constexpr std::size_t MaxSavedGameBytes = 43372;

// The main window's fields at the head of the file, in file order.
struct SavedHeader {
    int Turn = 0;
    int MapHeight = 0;
    int MapWidth = 0;
    int GameState = 0;
    int SelX = 0;
    int SelY = 0;
    int NumPlayers = 0;
    int CurrentPlayer = 0;
};

// One seat as stored: the type code, then the player's own record.
struct SavedSeat {
    int Type = 0;
    int Index = 0;
    int Colour = 0;
    int StartX = 0;
    int StartY = 0;
};

// A file read and checked, not yet part of any game.
struct SavedGame {
    SavedHeader Header;
    std::array<SavedSeat, Units::MaxPlayers> Seats{};  // the first Header.NumPlayers are stored
    std::unique_ptr<Units> Board;
};

using SeatArray = std::array<std::unique_ptr<Player>, Units::MaxPlayers>;

// 92 + 20 N + 12 W H, in 64 bits so that any header read from a file gives the true figure.
std::int64_t SavedGameSize(std::int64_t numPlayers, std::int64_t width, std::int64_t height);

// The whole file: the header, each of the first NumPlayers seats as its type code and its own
// record, then the board without its forts.
std::string EncodeSavedGame(const SavedHeader& header, const SeatArray& players,
                            const Units& board);

// True when bytes are exactly a file this game can continue: every size, code and total within
// what a game can hold and the board consistent with its totals. Only game is written, and only
// on success; nothing is drawn from the random source.
bool DecodeSavedGame(std::string_view bytes, SavedGame& game);

// The player of a stored seat, filled by its own Load: a ComputerPlayer for type code 1 (which
// draws its temper), a HumanPlayer for any other code.
std::unique_ptr<Player> MakeSavedPlayer(const SavedSeat& seat);
