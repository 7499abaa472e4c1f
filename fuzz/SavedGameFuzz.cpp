// Fuzz target of the saved game loader: any bytes are read and checked; an accepted file must
// save back to the same bytes and leave a board its seats can play on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "players/GameState.h"
#include "ui/SavedGameFile.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SavedGame game;
    if (!DecodeSavedGame(bytes, game)) {
        return 0;
    }
    const int n = game.Header.NumPlayers;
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
    const std::string again = EncodeSavedGame(game.Header, players, *game.Board);
    Require(again == expected);
    SavedGame reloaded;
    Require(DecodeSavedGame(again, reloaded));

    // The loaded game goes on at once: the current seat plans, and its move keeps the board whole.
    Player& current = *players[game.Header.CurrentPlayer];
    if (current.TakeTurn(game.Board.get()) == gsComputerFrom) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        current.GetFrom(x1, y1);
        current.GetTo(x2, y2);
        game.Board->MoveUnits(x1, y1, x2, y2, current.GetMoveCount());
        Require(game.Board->CheckInvariants());
    }
    return 0;
}
