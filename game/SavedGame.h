// The saved game file: a game's bytes, and reading them back, checked whole, into a staging copy.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/GameBoard.h"
#include "game/GameState.h"
#include "game/SavedTail.h"
#include "players/Player.h"

class Game;

// The file's parts, in fields (FieldBytes each): the header, one record per seat (its type code,
// then the player's own record), and the board's stream form.
inline constexpr std::int64_t SavedHeaderFields = 8;
inline constexpr std::int64_t SavedSeatFields = 1 + Player::RecordFields;

// The length of a file of numPlayers seats on width x height: 92 + 20 N + 12 W H bytes. In 64
// bits, so that any header read from a file gives the true figure.
constexpr std::int64_t SavedGameSize(std::int64_t numPlayers, std::int64_t width,
                                     std::int64_t height) {
    return static_cast<std::int64_t>(FieldBytes) *
           (SavedHeaderFields + SavedSeatFields * numPlayers +
            GameBoard::StreamFields(width, height));
}

// The layout of four seats on 60 x 60: no layout is longer.
inline constexpr std::size_t MaxSavedGameBytes = static_cast<std::size_t>(
    SavedGameSize(GameBoard::MaxPlayers, BoardLayer::MaxSide, BoardLayer::MaxSide));
// That layout and the longest tail after it: no valid file is longer.
inline constexpr std::size_t MaxSavedFileBytes = MaxSavedGameBytes + MaxSavedTailBytes;

// The game's fields at the head of the file, in file order.
struct SavedHeader {
    int Round = 0;  // completed rounds
    int Rows = 0;
    int Columns = 0;
    GameState State = GameState::NoGame;
    int SelX = 0;  // the selected source
    int SelY = 0;
    int SeatCount = 0;
    int CurrentSeat = 0;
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
    std::array<SavedSeat, GameBoard::MaxPlayers> Seats{};  // the first Header.SeatCount are stored
    GameBoard Board{1, 1, 2};                              // with the forts of the tail
    // The seats' names from the tail; none for a file without one, whose seats are "Player N".
    std::optional<std::vector<std::string>> Names;
};

using SeatArray = std::array<std::unique_ptr<Player>, GameBoard::MaxPlayers>;

// The whole file: the header, each of the first SeatCount seats as its type code and its own
// record, the board without its forts, then the tail with the seats' names and the forts.
std::string EncodeSavedGame(const SavedHeader& header, const SeatArray& players,
                            const GameBoard& board);
// The game as it stands, whatever its state.
std::string EncodeSavedGame(const Game& game);

// The file when bytes are exactly one this game can continue or show as won: every size, code
// and total within what a game can hold, the board consistent with its totals, the current seat
// holding land, and no tail or a sound one; otherwise none. Nothing is drawn from the random
// source.
std::optional<SavedGame> DecodeSavedGame(std::string_view bytes);

// A saved game read from its file for loading, or why it could not be.
struct LoadedFile {
    enum class Fault { None, CannotOpen, NotASavedGame };
    Fault Failure = Fault::None;
    std::string Reason;             // with CannotOpen, the system's ("No such file or directory")
    std::optional<SavedGame> Game;  // with None
};
// Every loader's sequence: the file at path read whole, one longer than any valid file refused
// unread, then checked whole by DecodeSavedGame, so that a running game changes only once it is
// known to be good.
LoadedFile ReadGameFile(const std::string& path);
// "'PATH' is not a saved game that can be loaded."
std::string NotASavedGameText(const std::string& path);

// The player of a stored seat, filled by its own Load: a ComputerPlayer for type code 1 (which
// draws its temper from random), a HumanPlayer for any other code.
std::unique_ptr<Player> MakeSavedPlayer(const SavedSeat& seat,
                                        RandomSource& random = ProgramRandom());
