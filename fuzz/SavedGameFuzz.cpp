// Fuzz target of the saved game loader: any bytes are read and checked; an accepted file must
// save back to the same bytes and leave a board its seats can play on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/SavedGame.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::optional<SavedGame> decoded = DecodeSavedGame(bytes);
    if (!decoded) {
        return 0;
    }
    SavedGame& game = *decoded;
    const int n = game.Header.SeatCount;
    Require(n >= 2 && n <= Units::MaxPlayers && size <= MaxSavedGameBytes);

    SeatArray players;
    for (int i = 0; i < n; ++i) {
        players[i] = MakeSavedPlayer(game.Seats[i]);
    }
    // Saved again, the file is the same but for unknown type codes, which were read as human.
    std::string expected(bytes);
    for (int i = 0; i < n; ++i) {
        const std::size_t at = 32 + 20 * static_cast<std::size_t>(i);
        if (expected.compare(at, 4, std::string("\1\0\0\0", 4)) != 0) {
            expected.replace(at, 4, std::string(4, '\0'));
        }
    }
    const std::string again = EncodeSavedGame(game.Header, players, game.Board);
    Require(again == expected);
    Require(DecodeSavedGame(again).has_value());

    // The loaded game goes on at once: the current seat plans, and its move keeps the board whole.
    Player& current = *players[static_cast<std::size_t>(game.Header.CurrentSeat)];
    if (const std::optional<Move> move = current.TakeTurn(game.Board)) {
        game.Board.MoveUnits(move->From.X, move->From.Y, move->To.X, move->To.Y, move->Count);
        Require(game.Board.CheckInvariants());
    }
    return 0;
}
