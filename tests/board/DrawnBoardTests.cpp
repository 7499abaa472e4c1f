// Boards drawn as text: the cells as drawn, totals that are their sums, and drawings no game holds
// refused.
#include <gtest/gtest.h>

#include "board/DrawnBoard.h"
#include "common/BoardText.h"

namespace {

TEST(DrawnBoard, ReadsTheCellsAndSumsTheTotals) {
    struct Case {
        const char* Drawing;
        int Players;
        const char* Board;  // as BoardToText writes it
        const char* Totals;
    };
    const Case cases[] = {
        {"a5 b2* ~ | .0 .3* a0", 2, "a5 b2* ~ | .0 .3* a0", "units 5 2 land 2 1 cells 5"},
        // Rows by newline as well as '|', and any blanks between cells.
        {"a9   .0\n~\t c1", 3, "a9 .0 | ~ c1", "units 9 0 1 land 1 0 1 cells 3"},
        {"|a1 d2|", 4, "a1 d2", "units 1 0 0 2 land 1 0 0 1 cells 2"},
    };
    for (const Case& c : cases) {
        const auto board = DrawnBoard(c.Drawing, c.Players);
        ASSERT_NE(board, nullptr) << c.Drawing;
        EXPECT_EQ(BoardToText(*board), c.Board) << c.Drawing;
        EXPECT_EQ(TotalsText(*board), c.Totals) << c.Drawing;
        EXPECT_TRUE(board->CheckInvariants()) << c.Drawing;
    }
}

TEST(DrawnBoard, RefusesWhatNoGameHolds) {
    // Outside the notation, ragged rows, an owner above the seat count, a seat count outside 2..4
    // and a side above 60.
    const std::string wide = [] {
        std::string row;
        for (int x = 0; x < 61; ++x) {
            row += ".0 ";
        }
        return row;
    }();
    const struct {
        std::string Drawing;
        int Players;
    } cases[] = {
        {"x5", 2},         {"a", 2},  {"a5 ~~", 2}, {"a12", 2},   {"a5*x", 2},
        {"a5 b2 | a1", 2}, {"c1", 2}, {"a1 b1", 1}, {"a1 b1", 5}, {wide, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DrawnBoard(c.Drawing, c.Players), nullptr) << c.Drawing << ", " << c.Players;
    }
    EXPECT_FALSE(ReadPosition("a5 b2 | a1").has_value());
    EXPECT_TRUE(ReadPosition("c1").has_value());  // the seat count is the board's to judge
}

}  // namespace
