// The saved game file: writing a game's bytes, and reading and checking them before any use.
#include "ui/SavedGameFile.h"

#include <sstream>

#include "board/Stream.h"
#include "players/ComputerPlayer.h"
#include "players/GameState.h"
#include "players/HumanPlayer.h"

namespace {

// Turns a game into one string of bytes and back. The bytes are a header of eight int32 fields,
// one record of five int32 fields per seat, then the board. Decoding checks header, length, seats
// and layer sizes at fixed offsets before the board parses its own part, and keeps results in
// locals until all has passed. Seats come out as plain numbers, which MakeSavedPlayer later turns
// into players.
constexpr std::int64_t HeaderBytes = 32;
constexpr std::int64_t SeatBytes = 20;
constexpr int ColourCount = 5;

// Little-endian int32 at a byte offset the caller has checked lies inside bytes.
std::int32_t Int32At(std::string_view bytes, std::int64_t offset) {
    // Going through unsigned char makes a byte such as 0xFF widen to 255; a negative char would
    // sign-extend and spoil the higher bytes in the OR.
    const auto byte = [&](std::int64_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + k]));
    };
    return static_cast<std::int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24);
}

bool PlayableState(int state) {
    return state == gsChooseFrom || state == gsChooseTo || state == gsComputerFrom ||
           state == gsComputerTo;
}

}  // namespace

// The 92 covers the 32-byte header, three 8-byte layer size pairs and 36 further board bytes; each
// cell takes 4 bytes in each of three layers. Four seats on 60 x 60 give 92 + 80 + 43200 = 43372.
std::int64_t SavedGameSize(std::int64_t numPlayers, std::int64_t width, std::int64_t height) {
    return 92 + SeatBytes * numPlayers + 12 * width * height;
}

std::string EncodeSavedGame(const SavedHeader& header, const SeatArray& players,
                            const Units& board) {
    std::ostringstream out(std::ios::binary);
    for (const int field : {header.Turn, header.MapHeight, header.MapWidth, header.GameState,
                            header.SelX, header.SelY, header.NumPlayers, header.CurrentPlayer}) {
        WriteInt32(out, field);
    }
    for (int i = 0; i < header.NumPlayers && i < Units::MaxPlayers; ++i) {
        WriteInt32(out, players[i]->GetType());
        players[i]->Save(out);
    }
    board.Save(out);
    return std::move(out).str();
}

bool DecodeSavedGame(std::string_view bytes, SavedGame& game) {
    const auto size = static_cast<std::int64_t>(bytes.size());
    if (size < HeaderBytes) {
        return false;
    }
    SavedHeader header;
    header.Turn = Int32At(bytes, 0);
    header.MapHeight = Int32At(bytes, 4);
    header.MapWidth = Int32At(bytes, 8);
    header.GameState = Int32At(bytes, 12);
    header.SelX = Int32At(bytes, 16);
    header.SelY = Int32At(bytes, 20);
    header.NumPlayers = Int32At(bytes, 24);
    header.CurrentPlayer = Int32At(bytes, 28);

    const int n = header.NumPlayers;
    const int w = header.MapWidth;
    const int h = header.MapHeight;
    // A round count below 0 is no count of completed rounds.
    if (header.Turn < 0 || n < 2 || n > Units::MaxPlayers || header.CurrentPlayer < 0 ||
        header.CurrentPlayer >= n || w < 1 || w > QVMap::MaxSide || h < 1 || h > QVMap::MaxSide ||
        !PlayableState(header.GameState)) {
        return false;
    }
    // Exact length: a file that ends early or runs on is not one this game wrote.
    if (size != SavedGameSize(n, w, h)) {
        return false;
    }

    // The exact length checked above keeps the fixed offsets read below inside bytes, and the
    // bound on n keeps i inside seats.
    std::array<SavedSeat, Units::MaxPlayers> seats{};
    for (int i = 0; i < n; ++i) {
        const std::int64_t at = HeaderBytes + SeatBytes * i;
        SavedSeat& seat = seats[i];
        seat.Type = Int32At(bytes, at);
        seat.Index = Int32At(bytes, at + 4);
        seat.Colour = Int32At(bytes, at + 8);
        seat.StartX = Int32At(bytes, at + 12);
        seat.StartY = Int32At(bytes, at + 16);
        // A seat's index must equal its place in the file. Type is not tested, because
        // MakeSavedPlayer makes a human of any code but ptComputer.
        if (seat.Index != i || seat.Colour < 0 || seat.Colour >= ColourCount) {
            return false;
        }
    }

    // Every layer must carry the header's size before the board reads it.
    const std::int64_t boardAt = HeaderBytes + SeatBytes * n;
    // Height and width, then 4 bytes a cell: 24 x 20 gives 1928, so with two seats the layers
    // start at 72, 2000 and 3928.
    const std::int64_t layerBytes = 8 + 4 * std::int64_t{w} * h;
    for (int layer = 0; layer < 3; ++layer) {
        const std::int64_t at = boardAt + layer * layerBytes;
        if (Int32At(bytes, at) != h || Int32At(bytes, at + 4) != w) {
            return false;
        }
    }

    auto board = std::make_unique<Units>(w, h, n);
    std::istringstream in(std::string(bytes.substr(static_cast<std::size_t>(boardAt))),
                          std::ios::binary);
    board->Load(in);
    // Load must have succeeded and also stopped exactly at the end: peek gives eof only when no
    // byte is left.
    if (!in || in.peek() != std::istringstream::traits_type::eof()) {
        return false;
    }
    if (board->GetWidth() != w || board->GetHeight() != h || board->GetNumPlayers() != n ||
        !board->CheckInvariants()) {
        return false;
    }

    game.Header = header;
    game.Seats = seats;
    game.Board = std::move(board);
    return true;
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
    // The type code has already chosen the class and is not part of the player's own record, so
    // only the four fields after it are rebuilt, in file order.
    for (const int field : {seat.Index, seat.Colour, seat.StartX, seat.StartY}) {
        WriteInt32(record, field);
    }
    std::istringstream in(std::move(record).str(), std::ios::binary);
    player->Load(in);
    return player;
}
