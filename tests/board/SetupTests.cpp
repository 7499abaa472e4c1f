// Board set-up: construction, terrain, start crosses, neutral garrisons, status, forts and the
// consistency check.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "board/GameBoard.h"
#include "board/Random.h"
#include "common/BoardText.h"

namespace {

// Checks the steps that bring a board into play, from construction and terrain to starts,
// garrisons and forts, and then the consistency check itself. Where a step draws random numbers,
// the test copies the program's source beforehand, replays the draws in the same order and
// compares the final states, which catches a draw too many or too few. States that a drawn board
// cannot hold are made by loading hand-made or patched saved bytes. Range includes both ends and
// is empty when last is below first.
std::set<int> Range(int first, int last) {
    std::set<int> values;
    for (int v = first; v <= last; ++v) {
        values.insert(v);
    }
    return values;
}

TEST(GameBoard, DefaultBoardIsEmptyLandForTwo) {
    GameBoard board;
    EXPECT_EQ(board.GetWidth(), 20);
    EXPECT_EQ(board.GetHeight(), 20);
    EXPECT_EQ(board.GetNumPlayers(), 2);
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 20; ++y) {
            ASSERT_EQ(board.GetTerrain(x, y), Terrain::Land);
        }
    }
    // Construction does not count its land: all 400 cells read as Land, yet the total stays 0.
    EXPECT_EQ(board.GetLandCells(), 0);
    EXPECT_EQ(board.GetFreeLand(), 0);
}

// Out-of-range arguments are clamped rather than refused: 9 seats become MaxPlayers, -1 becomes 0,
// and each side stops at 60.
TEST(GameBoard, SeatCountStaysWithinTheTotals) {
    EXPECT_EQ(GameBoard(3, 3, 9).GetNumPlayers(), GameBoard::MaxPlayers);
    EXPECT_EQ(GameBoard(3, 3, -1).GetNumPlayers(), 0);
    GameBoard big(70, 61, 2);
    EXPECT_EQ(big.GetWidth(), 60);
    EXPECT_EQ(big.GetHeight(), 60);
}

TEST(GenerateTerrain, DrawsEachCellWithItsLandChance) {
    // The middle columns listed lie strictly between width / 3 and twice that, in whole-number
    // division: 20 gives 6 and 12, so 7 to 11. Rows follow height likewise, and sides of 1 to 3
    // have no middle. Small boards are repeated more often, since each pass draws few cells.
    const struct {
        int width, height;
        std::set<int> middleColumns, middleRows;
        int repeats;
    } kBoards[] = {
        {1, 1, {}, {}, 40},
        {2, 2, {}, {}, 40},
        {3, 3, {}, {}, 5},
        {6, 4, {3}, {}, 5},
        {9, 7, {4, 5}, {3}, 5},
        {20, 20, Range(7, 11), Range(7, 11), 3},
        {60, 60, Range(21, 39), Range(21, 39), 1},
    };
    for (const auto& b : kBoards) {
        SCOPED_TRACE(testing::Message() << b.width << " x " << b.height);
        GameBoard board(b.width, b.height, 2);
        for (int repeat = 0; repeat < b.repeats; ++repeat) {
            // The copy must be taken before the call, so that it starts from the same state as the
            // board's own draws.
            RandomSource copy = ProgramRandom();
            board.GenerateTerrain();

            // Replay the draws: one per cell, column by column, chance in thousandths.
            std::vector<std::vector<bool>> land(b.width, std::vector<bool>(b.height));
            int landCells = 0;
            for (int x = 0; x < b.width; ++x) {
                for (int y = 0; y < b.height; ++y) {
                    // Column by column, the left and upper neighbours are already settled when a
                    // cell is drawn. On the 9 x 7 board, cell (4,3) is in the middle both ways, so
                    // with land on both those sides its chance is 300 + 4 * 150 = 900; a corner
                    // cell (0,0) has 300.
                    const int chance = 300 + 150 * static_cast<int>(b.middleColumns.count(x)) +
                                       150 * static_cast<int>(b.middleRows.count(y)) +
                                       (x > 0 && land[x - 1][y] ? 150 : 0) +
                                       (y > 0 && land[x][y - 1] ? 150 : 0);
                    land[x][y] = copy.Next() % 1000 < chance;
                    landCells += land[x][y];
                    ASSERT_EQ(board.GetTerrain(x, y), land[x][y] ? Terrain::Land : Terrain::Water)
                        << "cell " << x << "," << y;
                }
            }
            EXPECT_EQ(board.GetLandCells(), landCells);
            EXPECT_EQ(ProgramRandom().State(), copy.State());
        }
    }
}

// New terrain replaces only the terrain and the land count. It may put water under the cross, so
// the invariants are not asked for here.
TEST(GenerateTerrain, LeavesOwnersUnitsFortsAndTotals) {
    GameBoard board(10, 10, 2);
    board.PlaceStart(4, 4, 1);
    board.SetFort(4, 4, 1);
    board.GenerateTerrain();
    // Owner codes are the seat number plus one, as 0 means nobody: seat 1 is stored as 2.
    EXPECT_EQ(board.GetOwner(4, 4), 2);
    EXPECT_EQ(board.GetUnits(4, 5), 9);
    EXPECT_TRUE(board.IsFort(4, 4));
    EXPECT_EQ(board.GetPlayerUnits(1), 45);
    EXPECT_EQ(board.GetPlayerLand(1), 5);
}

TEST(PlaceStart, PutsACrossOfNinesAndAssignsTheTotals) {
    GameBoard board(20, 20, 3);
    board.PlaceStart(12, 12, 1);
    // A second start for the same seat sets its totals afresh: they read 45 units and 5 cells, not
    // 90 and 10, although the first cross is still on the board.
    board.PlaceStart(5, 5, 1);
    const int cross[5][2] = {{5, 5}, {4, 5}, {5, 4}, {6, 5}, {5, 6}};
    for (const auto& cell : cross) {
        EXPECT_EQ(board.GetOwner(cell[0], cell[1]), 2);
        EXPECT_EQ(board.GetUnits(cell[0], cell[1]), 9);
    }
    // The diagonal neighbours are not part of the cross.
    EXPECT_EQ(board.GetOwner(4, 4), 0);
    EXPECT_EQ(board.GetUnits(6, 6), 0);
    EXPECT_EQ(board.GetPlayerUnits(1), 45);
    EXPECT_EQ(board.GetPlayerLand(1), 5);
    EXPECT_EQ(board.GetPlayerUnits(0), 0);
}

TEST(PlaceStart, FreeLandCountsWhatNobodyHolds) {
    GameBoard board;
    board.GenerateTerrain();
    board.PlaceStart(3, 3, 0);
    board.PlaceStart(15, 15, 1);
    // Each start takes 5 cells, so two of them leave 10 fewer free.
    EXPECT_EQ(board.GetFreeLand(), board.GetLandCells() - 10);
}

TEST(FillNeutral, DrawsOnceForEachUnownedLandCell) {
    // Six cells are unowned land. Walked by columns they come as (0,1), (0,3), (1,0), (1,2),
    // (1,3), (2,1), and their old counts are replaced.
    auto board = BoardFromText("a9 .5 ~ | .0 b3 .7 | ~ .2 a9* | .9 .9 ~");
    board->SetUnits(2, 0, 4);  // a stray count on water is cleared
    const std::string owned = TotalsText(*board);
    RandomSource copy = ProgramRandom();
    board->FillNeutral();
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 4; ++y) {
            SCOPED_TRACE(testing::Message() << "cell " << x << "," << y);
            if (board->GetTerrain(x, y) == Terrain::Water) {
                // Water takes no draw; calling copy.Next() here would shift every later cell.
                EXPECT_EQ(board->GetUnits(x, y), 0);
            } else if (board->GetOwner(x, y) == 0) {
                EXPECT_EQ(board->GetUnits(x, y), copy.Next() % 10);
            }
        }
    }
    EXPECT_EQ(ProgramRandom().State(), copy.State());
    EXPECT_EQ(board->GetUnits(0, 0), 9);
    EXPECT_EQ(board->GetUnits(1, 1), 3);
    EXPECT_EQ(board->GetUnits(2, 2), 9);
    EXPECT_EQ(TotalsText(*board), owned);
    EXPECT_TRUE(board->CheckInvariants());
}

// Terrain and forts stay, and so do the totals: seat a is still credited with 9 units and seat b
// with 3 while the layers hold none.
TEST(ClearBoard, EmptiesOwnersAndUnitsOnly) {
    auto board = BoardFromText("a9 b3* | ~ .4");
    const std::string totals = TotalsText(*board);
    board->ClearBoard();
    EXPECT_EQ(BoardToText(*board), ".0 .0* | ~ .0");
    EXPECT_EQ(TotalsText(*board), totals);
}

TEST(PlayerStatus, TestsLandBeforeUnits) {
    auto board = BoardFromText("a0 b3 .4", 3);
    EXPECT_EQ(board->PlayerStatus(0), SeatStatus::NoUnits);
    EXPECT_EQ(board->PlayerStatus(1), SeatStatus::CanMove);
    // Seat c has neither land nor units, so NoLand here shows which test comes first.
    EXPECT_EQ(board->PlayerStatus(2), SeatStatus::NoLand);

    // Seat a holds units but no land: the totals say so, whatever the layers hold.
    const std::string bytes =
        LittleEndian({1, 1, 0, 1, 1, 0, 1, 1, 0, 1, /*units*/ 7, 0, 0, 0, /*land*/ 0, 0, 0, 0});
    // The record is three layers of height, width and one value, then LandCells, four unit totals
    // and four land totals. Only seat a's 7 units are out of the ordinary.
    FieldReader in(bytes);
    GameBoard stray(1, 1, 2);
    stray.Load(in);
    EXPECT_EQ(stray.PlayerStatus(0), SeatStatus::NoLand);
}

TEST(Forts, OnlyTheValueOneIsAFort) {
    GameBoard board(2, 1, 2);
    // 0x101 has 1 as its low byte, so a value cut down to a byte would wrongly pass for a fort.
    for (const int value : {0, 2, -1, 0x101}) {
        board.SetFort(0, 0, value);
        EXPECT_FALSE(board.IsFort(0, 0)) << value;
    }
    board.SetFort(0, 0, 1);
    EXPECT_TRUE(board.IsFort(0, 0));
}

TEST(Forts, BuildingOneSpendsEightOfTheOwnersUnits) {
    auto board = BoardFromText("a9 b8 .9");
    EXPECT_EQ(board->BuildFort(0, 0), (MoveOutcome{MoveResult::FortBuilt, Refusal::None, 1, 1, 1}));
    // Exactly 8 units are enough. The cell drops to 0 but keeps its owner, so seat b's land total
    // stays 1.
    EXPECT_EQ(board->BuildFort(1, 0), (MoveOutcome{MoveResult::FortBuilt, Refusal::None, 0, 0, 2}));
    EXPECT_EQ(BoardToText(*board), "a1* b0* .9");
    EXPECT_EQ(TotalsText(*board), "units 1 0 land 1 1 cells 3");
    EXPECT_TRUE(board->CheckInvariants());
}

// The board is one row of four cells, so x = 4 is just past its edge. The a7 is one unit short of
// the price, while a9* could pay and is refused for its fort alone.
TEST(Forts, RefusalsSayWhyAndChangeNothing) {
    const struct {
        int x;
        Refusal why;
    } cases[] = {
        {0, Refusal::FortAlready},    // a9*: however many units
        {1, Refusal::FortPrice},      // a7
        {2, Refusal::SourceNeutral},  // .9: nobody's total to charge
        {3, Refusal::SourceWater},   {4, Refusal::OffBoard},
    };
    auto board = BoardFromText("a9* a7 .9 ~");
    const std::string before = SavedBytes(*board);
    for (const auto& c : cases) {
        EXPECT_EQ(board->CheckFort(c.x, 0), MoveOutcome::Refuse(c.why)) << c.x;
        EXPECT_EQ(board->BuildFort(c.x, 0), MoveOutcome::Refuse(c.why)) << c.x;
    }
    EXPECT_EQ(SavedBytes(*board), before);
    EXPECT_EQ(BoardToText(*board), "a9* a7 .9 ~");
}

// Each fault is a set of (field index, new value) patches to a valid record. Where one change
// would upset a total as well, the total is patched to agree, so that one rule alone is broken:
// owner code 3 on the neutral cell (0,1) comes with seat c's 2 units and 1 cell. The shape faults
// turn 2 x 2 into 1 x 4, which keeps four values a layer and the record's length.
TEST(CheckInvariants, FindsEveryKindOfFault) {
    // "a5 b3 | .2 ~" saved: three layers of 6 values (height, width, 4 cells column by column),
    // LandCells at 18, units of the seats at 19..22, their land at 23..26.
    auto valid = BoardFromText("a5 b3 | .2 ~");
    ASSERT_TRUE(valid->CheckInvariants());
    const std::string saved = SavedBytes(*valid);

    const struct {
        const char* name;
        std::vector<std::pair<int, std::int32_t>> patches;
    } kFaults[] = {
        {"owner code above the seats", {{3, 3}, {21, 2}, {25, 1}}},
        {"negative owner code", {{3, -1}}},
        {"more than 9 units", {{9, 10}}},
        {"negative units", {{9, -1}}},
        {"terrain neither land nor water", {{14, 1}}},
        {"owned water", {{5, 1}, {23, 2}}},
        {"units on water", {{11, 4}}},
        {"LandCells off", {{18, 4}}},
        {"unit total off", {{19, 6}}},
        {"land total off", {{24, 2}}},
        {"total of a seat not playing", {{21, 1}}},
        {"owner layer of another shape", {{0, 1}, {1, 4}}},
        {"layers unlike the fort layer", {{0, 1}, {1, 4}, {6, 1}, {7, 4}, {12, 1}, {13, 4}}},
    };
    for (const auto& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        std::string bytes = saved;
        for (const auto& [index, value] : fault.patches) {
            // Fields are 4 bytes wide, so LandCells, field 18, starts at byte 72.
            bytes.replace(4 * index, 4, LittleEndian({value}));
        }
        FieldReader in(bytes);
        GameBoard board(2, 2, 2);
        board.Load(in);
        // Loading must succeed with the bad values in place; otherwise the check below would be
        // judging a board that was never filled.
        ASSERT_FALSE(in.Failed());
        EXPECT_FALSE(board.CheckInvariants());
    }

    GameBoard fortOnWater(2, 2, 2);
    FieldReader in(saved);
    fortOnWater.Load(in);
    // Forts are not in the saved bytes, so this one is set after loading, on the water cell (1,1).
    fortOnWater.SetFort(1, 1, 1);
    EXPECT_FALSE(fortOnWater.CheckInvariants());

    // Seat b's cell on a board of one seat; loaded, since a drawn board is always one a game holds.
    GameBoard oneSeat(2, 2, 1);
    FieldReader oneSeatIn(saved);
    oneSeat.Load(oneSeatIn);
    ASSERT_FALSE(oneSeatIn.Failed());
    // The record carries no seat count, so the board keeps its single seat while cell (1,0) has
    // owner code 2.
    EXPECT_FALSE(oneSeat.CheckInvariants());
}

}  // namespace
