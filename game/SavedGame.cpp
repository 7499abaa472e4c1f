// The saved game file: writing a game's bytes, and reading and checking them before any use.
#include "game/SavedGame.h"

#include "files/FileStore.h"
#include "game/Game.h"
#include "players/ComputerPlayer.h"
#include "players/HumanPlayer.h"

namespace {

bool PlayableState(int code) {
    const auto state = static_cast<GameState>(code);
    return state == GameState::ChooseFrom || state == GameState::ChooseTo ||
           state == GameState::ComputerFrom || state == GameState::ComputerTo;
}

template <typename SeatOf>
std::string Encode(const SavedHeader& header, SeatOf seatOf, const GameBoard& board) {
    std::string bytes;
    FieldWriter out(bytes);
    for (const int field :
         {header.Round, header.Rows, header.Columns, static_cast<int>(header.State), header.SelX,
          header.SelY, header.SeatCount, header.CurrentSeat}) {
        out.Int32(field);
    }
    std::vector<std::string> names;
    for (int i = 0; i < header.SeatCount && i < GameBoard::MaxPlayers; ++i) {
        const Player& player = *seatOf(i);
        out.Int32(static_cast<int>(player.GetType()));
        player.Save(out);
        names.push_back(player.GetName());
    }
    board.Save(out);
    AppendSavedTail(bytes, names, board);
    return bytes;
}

}  // namespace

std::string EncodeSavedGame(const SavedHeader& header, const SeatArray& players,
                            const GameBoard& board) {
    return Encode(
        header, [&](int i) { return players[static_cast<std::size_t>(i)].get(); }, board);
}

std::string EncodeSavedGame(const Game& game) {
    const GameBoard& board = game.Board();
    const SavedHeader header{game.Round(),     board.GetHeight(),  board.GetWidth(),
                             game.State(),     game.Selection().X, game.Selection().Y,
                             game.SeatCount(), game.CurrentSeat()};
    return Encode(
        header, [&](int i) { return game.Seat(i); }, board);
}

std::optional<SavedGame> DecodeSavedGame(std::string_view bytes) {
    FieldReader in(bytes);
    SavedHeader header;
    std::int32_t state = 0;
    for (std::int32_t* field : {&header.Round, &header.Rows, &header.Columns, &state, &header.SelX,
                                &header.SelY, &header.SeatCount, &header.CurrentSeat}) {
        in.Int32(*field);
    }
    header.State = static_cast<GameState>(state);
    const int n = header.SeatCount;
    const int w = header.Columns;
    const int h = header.Rows;
    // A round count below 0 is no count of completed rounds.
    if (in.Failed() || header.Round < 0 || n < 2 || n > GameBoard::MaxPlayers ||
        header.CurrentSeat < 0 || header.CurrentSeat >= n || w < 1 || w > BoardLayer::MaxSide ||
        h < 1 || h > BoardLayer::MaxSide || !PlayableState(state)) {
        return std::nullopt;
    }
    // A file that ends early, or runs on by more than the longest tail, is not one this game
    // wrote; what runs on by less must be a sound tail.
    const auto size = static_cast<std::int64_t>(bytes.size());
    const std::int64_t layout = SavedGameSize(n, w, h);
    if (size < layout || size > layout + static_cast<std::int64_t>(MaxSavedTailBytes)) {
        return std::nullopt;
    }

    std::array<SavedSeat, GameBoard::MaxPlayers> seats{};
    for (int i = 0; i < n; ++i) {
        SavedSeat& seat = seats[static_cast<std::size_t>(i)];
        for (std::int32_t* field :
             {&seat.Type, &seat.Index, &seat.Colour, &seat.StartX, &seat.StartY}) {
            in.Int32(*field);
        }
        if (seat.Index != i || seat.Colour < 0 || seat.Colour >= SeatColourCount) {
            return std::nullopt;
        }
    }

    SavedGame game{header, seats, GameBoard(w, h, n), std::nullopt};
    game.Board.Load(in);
    // Every layer must carry the header's size; the check of the board sees to the others.
    if (in.Failed() || static_cast<std::int64_t>(in.Left()) != size - layout ||
        game.Board.GetWidth() != w || game.Board.GetHeight() != h ||
        game.Board.GetNumPlayers() != n || !game.Board.CheckInvariants()) {
        return std::nullopt;
    }
    // The seat whose go it is must hold land: no go of a seat that is out can begin, and a file
    // in which no seat holds land names no winner either.
    if (game.Board.GetPlayerLand(header.CurrentSeat) == 0) {
        return std::nullopt;
    }
    if (size > layout) {
        game.Names = ReadSavedTail(bytes, static_cast<std::size_t>(layout), game.Board);
        if (!game.Names) {
            return std::nullopt;
        }
    }
    return game;
}

std::unique_ptr<Player> MakeSavedPlayer(const SavedSeat& seat, RandomSource& random) {
    std::unique_ptr<Player> player;
    if (seat.Type == static_cast<int>(PlayerType::Computer)) {
        player = std::make_unique<ComputerPlayer>(random);
    } else {
        player = std::make_unique<HumanPlayer>();
    }
    // The player reads its own record, which also gives it its "Player N" name.
    std::string record;
    FieldWriter out(record);
    for (const int field : {seat.Index, seat.Colour, seat.StartX, seat.StartY}) {
        out.Int32(field);
    }
    FieldReader in(record);
    player->Load(in);
    return player;
}

LoadedFile ReadGameFile(const std::string& path) {
    LoadedFile file;
    std::string bytes;
    // A little room above the largest valid file, so that a longer one is refused unread.
    const ReadResult read = ReadSavedFile(path, MaxSavedFileBytes + 1, bytes, &file.Reason);
    if (read == ReadResult::CannotOpen) {
        file.Failure = LoadedFile::Fault::CannotOpen;
        return file;
    }
    file.Reason.clear();
    if (read == ReadResult::Ok) {
        file.Game = DecodeSavedGame(bytes);
    }
    if (!file.Game) {
        file.Failure = LoadedFile::Fault::NotASavedGame;
    }
    return file;
}

std::string NotASavedGameText(const std::string& path) {
    return "'" + path + "' is not a saved game that can be loaded.";
}
