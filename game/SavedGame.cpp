// The saved game file: writing a game's bytes, and reading and checking them before any use.
#include "game/SavedGame.h"

#include <sstream>

#include "board/Stream.h"
#include "game/Game.h"
#include "players/ComputerPlayer.h"
#include "players/HumanPlayer.h"

namespace {

constexpr std::int64_t HeaderBytes = 32;
constexpr std::int64_t SeatBytes = 20;

// Little-endian int32 at a byte offset the caller has checked lies inside bytes.
std::int32_t Int32At(std::string_view bytes, std::int64_t offset) {
    const auto byte = [&](std::int64_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + k]));
    };
    return static_cast<std::int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
}

bool PlayableState(int code) {
    const auto state = static_cast<GameState>(code);
    return state == GameState::ChooseFrom || state == GameState::ChooseTo ||
           state == GameState::ComputerFrom || state == GameState::ComputerTo;
}

template <typename SeatOf>
std::string Encode(const SavedHeader& header, SeatOf seatOf, const Units& board) {
    std::ostringstream out(std::ios::binary);
    for (const int field :
         {header.Round, header.Rows, header.Columns, static_cast<int>(header.State), header.SelX,
          header.SelY, header.SeatCount, header.CurrentSeat}) {
        WriteInt32(out, field);
    }
    for (int i = 0; i < header.SeatCount && i < Units::MaxPlayers; ++i) {
        const Player& player = *seatOf(i);
        WriteInt32(out, player.GetType());
        player.Save(out);
    }
    board.Save(out);
    return std::move(out).str();
}

}  // namespace

std::int64_t SavedGameSize(std::int64_t numPlayers, std::int64_t width, std::int64_t height) {
    return 92 + SeatBytes * numPlayers + 12 * width * height;
}

std::string EncodeSavedGame(const SavedHeader& header, const SeatArray& players,
                            const Units& board) {
    return Encode(
        header, [&](int i) { return players[static_cast<std::size_t>(i)].get(); }, board);
}

std::string EncodeSavedGame(const Game& game) {
    const Units& board = game.Board();
    const SavedHeader header{game.Round(),     board.GetHeight(),  board.GetWidth(),
                             game.State(),     game.Selection().X, game.Selection().Y,
                             game.SeatCount(), game.CurrentSeat()};
    return Encode(
        header, [&](int i) { return game.Seat(i); }, board);
}

std::optional<SavedGame> DecodeSavedGame(std::string_view bytes) {
    const auto size = static_cast<std::int64_t>(bytes.size());
    if (size < HeaderBytes) {
        return std::nullopt;
    }
    SavedHeader header;
    header.Round = Int32At(bytes, 0);
    header.Rows = Int32At(bytes, 4);
    header.Columns = Int32At(bytes, 8);
    const int state = Int32At(bytes, 12);
    header.State = static_cast<GameState>(state);
    header.SelX = Int32At(bytes, 16);
    header.SelY = Int32At(bytes, 20);
    header.SeatCount = Int32At(bytes, 24);
    header.CurrentSeat = Int32At(bytes, 28);

    const int n = header.SeatCount;
    const int w = header.Columns;
    const int h = header.Rows;
    // A round count below 0 is no count of completed rounds.
    if (header.Round < 0 || n < 2 || n > Units::MaxPlayers || header.CurrentSeat < 0 ||
        header.CurrentSeat >= n || w < 1 || w > QVMap::MaxSide || h < 1 || h > QVMap::MaxSide ||
        !PlayableState(state)) {
        return std::nullopt;
    }
    // Exact length: a file that ends early or runs on is not one this game wrote.
    if (size != SavedGameSize(n, w, h)) {
        return std::nullopt;
    }

    std::array<SavedSeat, Units::MaxPlayers> seats{};
    for (int i = 0; i < n; ++i) {
        const std::int64_t at = HeaderBytes + SeatBytes * i;
        SavedSeat& seat = seats[i];
        seat.Type = Int32At(bytes, at);
        seat.Index = Int32At(bytes, at + 4);
        seat.Colour = Int32At(bytes, at + 8);
        seat.StartX = Int32At(bytes, at + 12);
        seat.StartY = Int32At(bytes, at + 16);
        if (seat.Index != i || seat.Colour < 0 || seat.Colour >= SeatColourCount) {
            return std::nullopt;
        }
    }

    // Every layer must carry the header's size before the board reads it.
    const std::int64_t boardAt = HeaderBytes + SeatBytes * n;
    const std::int64_t layerBytes = 8 + 4 * std::int64_t{w} * h;
    for (int layer = 0; layer < 3; ++layer) {
        const std::int64_t at = boardAt + layer * layerBytes;
        if (Int32At(bytes, at) != h || Int32At(bytes, at + 4) != w) {
            return std::nullopt;
        }
    }

    SavedGame game{header, seats, Units(w, h, n)};
    std::istringstream in(std::string(bytes.substr(static_cast<std::size_t>(boardAt))),
                          std::ios::binary);
    game.Board.Load(in);
    if (!in || in.peek() != std::istringstream::traits_type::eof()) {
        return std::nullopt;
    }
    if (game.Board.GetWidth() != w || game.Board.GetHeight() != h ||
        game.Board.GetNumPlayers() != n || !game.Board.CheckInvariants()) {
        return std::nullopt;
    }
    return game;
}

std::unique_ptr<Player> MakeSavedPlayer(const SavedSeat& seat) {
    std::unique_ptr<Player> player;
    if (seat.Type == ptComputer) {
        player = std::make_unique<ComputerPlayer>();
    } else {
        player = std::make_unique<HumanPlayer>();
    }
    // The player reads its own record, which also gives it its "Player N" name.
    std::ostringstream record(std::ios::binary);
    for (const int field : {seat.Index, seat.Colour, seat.StartX, seat.StartY}) {
        WriteInt32(record, field);
    }
    std::istringstream in(std::move(record).str(), std::ios::binary);
    player->Load(in);
    return player;
}
