// Fuzz target of the saved game loader: any bytes are read and checked; an accepted file must
// save back to its own layout, names and forts and leave a board its seats can play on.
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
    Require(n >= 2 && n <= GameBoard::MaxPlayers && size <= MaxSavedFileBytes);
    const auto layout =
        static_cast<std::size_t>(SavedGameSize(n, game.Header.Columns, game.Header.Rows));
    Require(game.Names.has_value() == (size > layout));
    // A game that can go on or is won: the current seat holds land.
    Require(game.Board.GetPlayerLand(game.Header.CurrentSeat) > 0);

    SeatArray players;
    for (int i = 0; i < n; ++i) {
        players[i] = MakeSavedPlayer(game.Seats[i]);
        if (game.Names) {
            players[i]->SetName((*game.Names)[static_cast<std::size_t>(i)]);
        }
    }
    // Saved again, the layout is the same but for unknown type codes, which were read as human,
    // and a tail follows whether the file had one or not. A file whose tail it was, and whose
    // type codes were all known, comes back byte for byte.
    std::string expected(bytes.substr(0, layout));
    for (int i = 0; i < n; ++i) {
        const std::size_t at = 32 + 20 * static_cast<std::size_t>(i);
        if (expected.compare(at, 4, std::string("\1\0\0\0", 4)) != 0) {
            expected.replace(at, 4, std::string(4, '\0'));
        }
    }
    const std::string again = EncodeSavedGame(game.Header, players, game.Board);
    Require(again.substr(0, layout) == expected);
    if (game.Names && expected == bytes.substr(0, layout)) {
        Require(again == bytes);
    }
    const std::optional<SavedGame> reloaded = DecodeSavedGame(again);
    Require(reloaded.has_value() && reloaded->Names.has_value());
    for (int i = 0; i < n; ++i) {
        Require((*reloaded->Names)[static_cast<std::size_t>(i)] ==
                players[static_cast<std::size_t>(i)]->GetName());
    }
    for (int x = 0; x < game.Board.GetWidth(); ++x) {
        for (int y = 0; y < game.Board.GetHeight(); ++y) {
            Require(reloaded->Board.IsFort(x, y) == game.Board.IsFort(x, y));
        }
    }

    // The loaded game goes on at once: the current seat plans, and its move keeps the board whole.
    Player& current = *players[static_cast<std::size_t>(game.Header.CurrentSeat)];
    if (const std::optional<Move> move = current.TakeTurn(game.Board)) {
        game.Board.MoveUnits(move->From.X, move->From.Y, move->To.X, move->To.Y, move->Count);
        Require(game.Board.CheckInvariants());
    }
    return 0;
}
