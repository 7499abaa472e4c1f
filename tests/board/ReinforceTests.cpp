// Reinforcement: how many units each seat gets and which of its cells receive them.
#include <gtest/gtest.h>

#include <string>

#include "board/GameBoard.h"
#include "common/BoardText.h"
#include "common/RandomBoards.h"

namespace {

struct ReinforceCase {
    const char* name;
    const char* before;
    const char* after;
};

// Four seats play; a seat with no cells gets its one unit and places nothing.
const ReinforceCase kReinforcements[] = {
    // One unit for four cells: it goes to the seat's first corner.
    {"seat a starts bottom right", "a0 a0 | a0 a0", "a0 a0 | a0 a1"},
    {"seat b starts top left", "b0 b0 | b0 b0", "b1 b0 | b0 b0"},
    {"seat c starts bottom left", "c0 c0 | c0 c0", "c0 c0 | c1 c0"},
    {"seat d starts top right", "d0 d0 | d0 d0", "d0 d1 | d0 d0"},
    // With the corner taken, the next cell is the corner's column neighbour: columns go outside.
    {"seat a scans its column first", "a0 a0 | a0 a1", "a0 a1 | a0 a1"},
    {"seat b scans its column first", "b1 b0 | b0 b0", "b1 b0 | b1 b0"},
    {"seat c scans its column first", "c0 c0 | c1 c0", "c1 c0 | c1 c0"},
    {"seat d scans its column first", "d0 d1 | d0 d0", "d0 d1 | d0 d1"},
    {"every seat in turn", "a0 b0 | c0 d0", "a1 b1 | c1 d1"},

    // Three cells get one unit, on the first empty cell in scan order.
    {"seat b finds (0,1) first", "b2 b0 | b0 .0", "b2 b0 | b1 .0"},
    {"seat a finds (1,0) first", "a2 a0 | a0 .0", "a2 a1 | a0 .0"},

    // Ten cells get 3 units: level 0, then level 1 twice; the 8 waits for level 8.
    {"levels fill the weakest first", "b0 b8 b9 b9 b9 | b1 b9 b9 b9 b9",
     "b2 b8 b9 b9 b9 | b2 b9 b9 b9 b9"},
    // Five cells get 2 units: the pass at level 1 stops part-way, in scan order.
    {"seat b's pass stops part-way", "b1 b1 b1 b9 b9", "b2 b2 b1 b9 b9"},
    {"seat a's pass stops part-way", "a9 a9 a1 a1 a1", "a9 a9 a1 a2 a2"},
    {"a cell may gain several units", "c3 c9 c9 c9 c9 | c9 c9 c9 c9 c9 | c9 c9 c9 c9 c9",
     "c7 c9 c9 c9 c9 | c9 c9 c9 c9 c9 | c9 c9 c9 c9 c9"},
    // What finds no stack below 9 is lost; the total grows only by what was placed.
    {"units beyond 9 are lost", "a8 a9 a9 a9 a9 | a9 a9 a9 a9 a9",
     "a9 a9 a9 a9 a9 | a9 a9 a9 a9 a9"},
    {"full cells take nothing", "c9 c9 c9 c9 c9 | .0 ~ .0 ~ .0", "c9 c9 c9 c9 c9 | .0 ~ .0 ~ .0"},
    {"neutral and enemy cells take nothing", "b5 .0 a9 | .0 ~ .0", "b6 .0 a9 | .0 ~ .0"},
};

TEST(Reinforce, PlacesUnitsInEachSeatsScanOrder) {
    for (const ReinforceCase& c : kReinforcements) {
        SCOPED_TRACE(c.name);
        auto board = BoardFromText(c.before, 4);
        auto expected = BoardFromText(c.after, 4);

        EXPECT_EQ(board->Reinforce(), 0);
        EXPECT_EQ(BoardToText(*board), BoardToText(*expected));
        // Totals grow by exactly what was placed, and land does not move.
        EXPECT_EQ(TotalsText(*board), TotalsText(*expected));
        EXPECT_TRUE(board->CheckInvariants());
    }
}

// The order itself, which the runner's default starts walk too: every cell once, columns outside,
// from each seat's corner; a visit that answers false ends the walk there.
TEST(Reinforce, ScanOrderWalksEveryCellFromTheSeatsCorner) {
    const GameBoard board(3, 2, 4);
    const char* const expected[] = {
        "2,1 2,0 1,1 1,0 0,1 0,0 ",
        "0,0 0,1 1,0 1,1 2,0 2,1 ",
        "0,1 0,0 1,1 1,0 2,1 2,0 ",
        "2,0 2,1 1,0 1,1 0,0 0,1 ",
    };
    for (int seat = 0; seat < 4; ++seat) {
        std::string cells;
        EXPECT_TRUE(board.ScanInSeatOrder(seat, [&](int x, int y) {
            cells += std::to_string(x) + "," + std::to_string(y) + " ";
            return true;
        }));
        EXPECT_EQ(cells, expected[seat]) << "seat " << seat;
    }
    int visited = 0;
    EXPECT_FALSE(board.ScanInSeatOrder(1, [&](int, int) { return ++visited < 3; }));
    EXPECT_EQ(visited, 3);
}

TEST(Reinforce, GivesOneUnitPerFiveCellsPlusOne) {
    const struct {
        int cells;
        int units;
    } kSizes[] = {{0, 1}, {1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {23, 5}, {25, 6}};
    for (const auto& size : kSizes) {
        SCOPED_TRACE(size.cells);
        // The seat's cells are empty and plentiful, so every unit is placed.
        std::string text;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                text += x * 5 + y < size.cells ? "a0 " : ".0 ";
            }
            text += '|';
        }
        auto board = BoardFromText(text);
        board->Reinforce();
        const int placed = size.cells == 0 ? 0 : size.units;
        EXPECT_EQ(board->GetPlayerUnits(0), placed);
        EXPECT_EQ(board->GetPlayerLand(0), size.cells);
        EXPECT_TRUE(board->CheckInvariants());
    }
}

// Reinforcement as the rules tell it, pass after pass over each seat's scan order, one level at
// a time: what the one-count reinforcement must match on every board.
void ReinforceLevelByLevel(Position& pos) {
    constexpr bool kColumnsDown[] = {true, false, false, true};
    constexpr bool kRowsDown[] = {true, false, true, false};
    for (int i = 0; i < pos.Players; ++i) {
        int land = 0;
        for (const CellContent& cell : pos.Cells) {
            land += cell.Owner == i + 1 ? 1 : 0;
        }
        int n = land / 5 + 1;
        for (int level = 0; n > 0 && level < GameBoard::MaxUnits; ++level) {
            for (int cx = 0; cx < pos.Width && n > 0; ++cx) {
                const int x = kColumnsDown[i] ? pos.Width - 1 - cx : cx;
                for (int cy = 0; cy < pos.Height && n > 0; ++cy) {
                    CellContent& cell = pos.At(x, kRowsDown[i] ? pos.Height - 1 - cy : cy);
                    if (cell.Owner == i + 1 && cell.Count == level) {
                        ++cell.Count;
                        --n;
                    }
                }
            }
        }
    }
}

TEST(Reinforce, MatchesLevelByLevelPassesOnRandomBoards) {
    std::mt19937 rng(28);
    std::uniform_int_distribution<int> side(1, 12);
    std::uniform_int_distribution<int> seats(2, 4);
    for (int trial = 0; trial < 3000; ++trial) {
        Position pos = RandomPosition(rng, side(rng), side(rng), seats(rng));
        // Full stacks now and then, so that units run out of cells below 9 and are lost.
        if (trial % 3 == 0) {
            for (CellContent& cell : pos.Cells) {
                cell.Count = cell.Owner != 0 && rng() % 4 != 0 ? GameBoard::MaxUnits : cell.Count;
            }
        }
        auto board = MakeBoard(pos);
        board->Reinforce();
        ReinforceLevelByLevel(pos);
        const auto expected = MakeBoard(pos);
        ASSERT_EQ(BoardToText(*board), BoardToText(*expected)) << "trial " << trial;
        ASSERT_EQ(TotalsText(*board), TotalsText(*expected)) << "trial " << trial;
    }
}

}  // namespace
