// Cell names and the move list's lines, and outcomes read off real moves on small boards.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/BoardText.h"
#include "ui/follow/MoveText.h"

TEST(CellNames, ColumnsAreLetteredPastZAndRowsNumberedFromOne) {
    const struct {
        int X;
        const char* Name;
    } columns[] = {{0, "A"},   {2, "C"},   {25, "Z"},  {26, "AA"},
                   {27, "AB"}, {51, "AZ"}, {52, "BA"}, {59, "BH"}};
    for (const auto& c : columns) {
        EXPECT_EQ(ColumnName(c.X), c.Name) << "column " << c.X;
    }
    EXPECT_EQ(RowName(0), "1");
    EXPECT_EQ(RowName(59), "60");
    EXPECT_EQ(CellName(2, 3), "C4");
    EXPECT_EQ(CellName(59, 59), "BH60");
    EXPECT_EQ(ColumnName(-1), "?");
}

TEST(CellNames, EveryCellOfTheLargestBoardHasItsOwnName) {
    std::set<std::string> names;
    for (int x = 0; x < 60; ++x) {
        for (int y = 0; y < 60; ++y) {
            names.insert(CellName(x, y));
        }
    }
    EXPECT_EQ(names.size(), 3600u);
}

TEST(MoveLines, MovesAndFortsReadAsAPlayerWouldSayThem) {
    MoveEntry move;
    move.Round = 12;
    move.SeatName = "Red";
    move.Made = {{2, 3}, {3, 3}, 7};
    move.Outcome = MoveResult::Captured;
    EXPECT_EQ(MoveLine(move), "Turn 12  Red  C4 to D4  7 units  captured");

    move.Made.Count = 1;
    move.Outcome = MoveResult::Repelled;
    EXPECT_EQ(MoveLine(move), "Turn 12  Red  C4 to D4  1 unit  repelled");

    MoveEntry fort = move;
    fort.Made.Type = MoveType::Fort;
    EXPECT_EQ(MoveLine(fort), "Turn 12  Red  fort at C4");
}

// The outcome is the preview's reading of a real move on a drawn board: seat 0 moves from the
// left cell to the right one.
TEST(MoveLines, OutcomesFollowWhatTheMoveDidToTheDestination) {
    const struct {
        const char* Board;
        int Count;
        MoveResult Expected;
        const char* Word;
    } cases[] = {
        {"a5 a2", 3, MoveResult::Merged, "joined"},
        {"a5 a9", 3, MoveResult::Refused, "refused"},  // full
        {"a5 .0", 3, MoveResult::WalkedIn, "walked in"},
        {"a5 b0", 3, MoveResult::WalkedIn, "walked in"},
        {"a5 b2", 5, MoveResult::Captured, "captured"},
        {"a5 .2", 5, MoveResult::Captured, "captured"},
        {"a5 b6", 3, MoveResult::Repelled, "repelled"},
        {"a5 b3", 3, MoveResult::Tie, "repelled"},        // a tie keeps the defender's cell
        {"a5 b1*", 2, MoveResult::Repelled, "repelled"},  // the fort adds to the defence
        {"a9 ~", 9, MoveResult::Reclaimed, "reclaimed"},
        {"a5 ~", 5, MoveResult::Refused, "refused"},
        {"a5 b2", 6, MoveResult::Refused, "refused"},  // more than the source holds
    };
    for (const auto& c : cases) {
        const MoveResult outcome = BoardFromText(c.Board)->CheckMove(0, 0, 1, 0, c.Count).Result;
        EXPECT_EQ(outcome, c.Expected) << c.Board << " sending " << c.Count;
        MoveEntry entry;
        entry.Made.Count = c.Count;
        entry.Outcome = outcome;
        const std::string line = MoveLine(entry);
        EXPECT_EQ(line.substr(line.size() - std::string(c.Word).size()), c.Word) << line;
    }
}
