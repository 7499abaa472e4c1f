// The saved game file's bytes, and the reader's refusal of every file a game cannot hold.
#include <gtest/gtest.h>

#include "board/Random.h"
#include "common/SavedGames.h"
#include "players/ComputerPlayer.h"

namespace {

// The tests encode games to bytes, decode them and encode them again, and compare single fields,
// whole files and the state of the random source. A file is a run of four-byte integers, namely
// header, seats, three board layers and totals, followed by a tail with names and forts. Reading
// yields plain values; players are made from them in a separate step, and that is where a computer
// seat draws. The helper writes a board of one repeated cell as text, which tests then alter by
// character position.
std::string RowsOf(int w, int h, const std::string& cell) {
    std::string text;
    for (int y = 0; y < h; ++y) {
        text += y == 0 ? "" : " | ";
        for (int x = 0; x < w; ++x) {
            text += cell + " ";
        }
    }
    return text;
}

TEST(SavedGameFile, TwoSeatsOnTwentyByTwentyTake4932BytesInTheirPlacesThenTheTail) {
    std::string board = RowsOf(20, 20, ".0");
    // Seat 0 gets seven units and a fort here, the single fort the expected tail lists.
    board.replace(0, 2, "a7*");  // (0, 0)
    const std::string bytes = EncodeGame({4, 20, 20, GameState::ChooseTo, 3, 5, 2, 1},
                                         {PlayerType::Human, PlayerType::Computer}, board);
    // The header has 8 integers, each seat 5, each layer 2 + 400 and the totals 9: 8 + 10 + 1206 +
    // 9 = 1233 integers, or 4932 bytes.
    ASSERT_EQ(Layout(bytes).size(), 4932u);
    EXPECT_EQ(bytes, WithTail(Layout(bytes), Tail({"Seat0", "Seat1"}, {{0, 0}})));
    const FileLayout at{2, 20, 20};
    struct Field {
        const char* Name;
        std::size_t Offset;
        int Value;
    };
    // The layers start at 32 + 2 * 20 = 72 and take 8 + 4 * 400 = 1608 bytes each, so the totals
    // start at 72 + 3 * 1608 = 4896. The per-player totals keep four slots even with two seats,
    // which puts PlayerLand 16 bytes after PlayerUnits.
    const Field fields[] = {
        {"Turn", 0, 4},
        {"MapHeight", 4, 20},
        {"MapWidth", 8, 20},
        {"GameState", 12, 3},  // ChooseTo
        {"SelX", 16, 3},
        {"SelY", 20, 5},
        {"NumPlayers", 24, 2},
        {"CurrentPlayer", 28, 1},
        {"seat 0 type", 32, 0},
        {"seat 0 Index", 36, 0},
        {"seat 0 StartY", 48, 1},
        {"seat 1 type", 52, 1},
        {"seat 1 Colour", 60, 1},
        {"seat 1 StartX", 64, 1},
        {"owner layer Height", 72, 20},
        {"owner layer Width", 76, 20},
        {"owner of (0, 0)", 80, 1},
        {"unit layer Height", at.Layer(1), 20},
        {"units of (0, 0)", at.Cell(1, 0, 0), 7},
        {"terrain layer Width", at.Layer(2) + 4, 20},
        {"LandCells", 4896, 400},
        {"PlayerUnits[0]", 4900, 7},
        {"PlayerLand[0]", 4916, 1},
        {"PlayerLand[3]", 4928, 0},
    };
    for (const Field& f : fields) {
        EXPECT_EQ(FieldAt(bytes, f.Offset), f.Value) << f.Name << " at byte " << f.Offset;
    }
}

TEST(SavedGameFile, StoresRowsBeforeColumnsAndCellsColumnByColumn) {
    // Width and height differ so that swapping them would show. The first six characters, two
    // cells, are replaced by a1 and a2 below.
    std::string board = RowsOf(20, 10, ".0");
    const std::string bytes =
        EncodeGame({0, 10, 20, GameState::ChooseFrom, 0, 0, 2, 0},
                   {PlayerType::Human, PlayerType::Human}, "a1 a2 " + board.substr(6));
    // Columns come before rows in this call, whereas the header and each layer store rows first.
    const FileLayout at{2, 20, 10};
    ASSERT_EQ(Layout(bytes).size(), SavedGameSize(2, 20, 10));
    EXPECT_EQ(FieldAt(bytes, 4), 10);
    EXPECT_EQ(FieldAt(bytes, 8), 20);
    for (int layer = 0; layer < 3; ++layer) {
        EXPECT_EQ(FieldAt(bytes, at.Layer(layer)), 10) << "layer " << layer;
        EXPECT_EQ(FieldAt(bytes, at.Layer(layer) + 4), 20) << "layer " << layer;
    }
    // (1, 0) is the eleventh value of the layer: all of column 0 comes first.
    EXPECT_EQ(FieldAt(bytes, at.Layer(1) + 8), 1);
    // The 8 bytes skipped are the layer's own height and width; then (x, y) is value x * 10 + y,
    // so (1, 0) is value 10 counted from zero.
    EXPECT_EQ(FieldAt(bytes, at.Layer(1) + 8 + 4 * 10), 2);
}

TEST(SavedGameFile, ReadsBackTheGameWithoutDrawingFromTheRandomSource) {
    const std::string bytes = ThreeSeatGame();
    // The game has a computer seat, and making a computer player draws once; decoding alone must
    // not.
    const std::uint32_t before = ProgramRandom().State();
    const std::optional<SavedGame> game = DecodeSavedGame(bytes);
    ASSERT_TRUE(game);
    EXPECT_EQ(ProgramRandom().State(), before);

    const SavedHeader& h = game->Header;
    EXPECT_EQ((std::vector<int>{h.Round, h.Rows, h.Columns, static_cast<int>(h.State), h.SelX,
                                h.SelY, h.SeatCount, h.CurrentSeat}),
              (std::vector<int>{12, 3, 4, static_cast<int>(GameState::ComputerFrom), 1, 2, 3, 2}));
    EXPECT_EQ(game->Seats[2].Type, static_cast<int>(PlayerType::Computer));
    EXPECT_EQ(game->Seats[1].StartX, 1);
    EXPECT_EQ(game->Seats[1].StartY, 2);
    EXPECT_EQ(BoardToText(game->Board), "a5 a9 .3 ~ | ~ b1 .0 c7 | .9 b0 ~ c9");
    EXPECT_EQ(game->Board.GetNumPlayers(), 3);
    // Seat 2 holds c7 and c9, 16 units in all.
    EXPECT_EQ(game->Board.GetPlayerUnits(2), 16);
}

TEST(SavedGameFile, RefusesEveryDamagedFileWithoutDrawing) {
    for (const DamagedFile& file : DamagedFiles()) {
        // Taken afresh for each file, so a draw is reported against the file that caused it.
        const std::uint32_t before = ProgramRandom().State();
        EXPECT_FALSE(DecodeSavedGame(file.Bytes)) << file.Fault;
        EXPECT_EQ(ProgramRandom().State(), before) << file.Fault;
    }
}

TEST(SavedGameFile, EveryAcceptedFileSavesBackToTheSameBytes) {
    for (const std::string& bytes : AcceptedFiles()) {
        const std::optional<SavedGame> game = DecodeSavedGame(bytes);
        ASSERT_TRUE(game) << bytes.size() << " bytes";
        SeatArray seats;
        for (std::size_t i = 0; i < static_cast<std::size_t>(game->Header.SeatCount); ++i) {
            seats[i] = MakeSavedPlayer(game->Seats[i]);
            // Names are optional in a decoded game. Without them the players keep the names made
            // from their index, and those are what gets encoded.
            if (game->Names) {
                seats[i]->SetName((*game->Names)[i]);
            }
        }
        EXPECT_EQ(EncodeSavedGame(game->Header, seats, game->Board), SavedBack(bytes))
            << bytes.size() << " bytes";
    }
}

TEST(SavedGameFile, TheLargestGameIsTheLargestFile) {
    EXPECT_EQ(SavedGameSize(4, 60, 60), static_cast<std::int64_t>(MaxSavedGameBytes));
    // The fixed part is 32 bytes of header, 24 of layer sizes and 36 of totals, 92 in all; four
    // seats add 80, and each of the 2^32 cells adds 4 bytes in three layers. The sum needs 64-bit
    // arithmetic throughout.
    EXPECT_EQ(SavedGameSize(4, 65536, 65536), 92 + 80 + 12 * (std::int64_t{1} << 32));
}

TEST(SavedGameFile, SeatsAreMadeByTypeCodeNamedByIndexAndOnlyComputersDraw) {
    struct Case {
        int Type;
        PlayerType ExpectedType;
        std::uint32_t Draws;
    };
    // Code 1 alone makes a computer here; the unknown codes 2, -1 and 1000 give a human instead of
    // failing.
    for (const Case c : {Case{0, PlayerType::Human, 0}, Case{1, PlayerType::Computer, 1},
                         Case{2, PlayerType::Human, 0}, Case{-1, PlayerType::Human, 0},
                         Case{1000, PlayerType::Human, 0}}) {
        RandomSource expected = ProgramRandom();
        for (std::uint32_t k = 0; k < c.Draws; ++k) {
            expected.Next();
        }
        // The values are type, index, colour and start cell. Names count from one, so index 2
        // becomes "Player 3".
        const auto player = MakeSavedPlayer({c.Type, 2, 4, 7, 8});
        EXPECT_EQ(player->GetType(), c.ExpectedType) << "type code " << c.Type;
        EXPECT_EQ(ProgramRandom().State(), expected.State()) << "type code " << c.Type;
        EXPECT_EQ(player->GetName(), "Player 3");
        EXPECT_EQ(player->GetColour(), 4);
        EXPECT_EQ(player->GetStartX(), 7);
        EXPECT_EQ(player->GetStartY(), 8);
    }
}

}  // namespace
