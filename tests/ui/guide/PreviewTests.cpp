// Move previews: the same cells as the move itself, and the words for each kind of outcome.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/BoardText.h"
#include "common/RandomBoards.h"
#include "ui/guide/Hints.h"
#include "ui/guide/MovePreview.h"

namespace {

// Holds PreviewMove to the game's own MoveUnits: on random boards the preview is taken first, then
// the move is made and both results are compared. CopyBoard is checked to give back every layer
// and total of a board. A table of one-row boards then fixes the sentence OutcomeText makes of
// each kind of outcome, including the numbers in it.
TEST(MovePreview, AgreesWithTheMoveItselfOnRandomBoardsAndLeavesTheBoardAlone) {
    // The fixed seed repeats the same sequence on every run, so a failure can be reproduced.
    std::mt19937 rng(16);
    auto pick = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    // One counter for each MoveResult, which is used directly as the index. A new kind of result
    // needs a larger array and a higher limit in the last loop.
    int kinds[7] = {};
    for (int round = 0; round < 3000; ++round) {
        // At least two columns, so even on a board one row high each cell has a neighbour to move
        // to.
        const int width = pick(2, 6);
        const int height = pick(1, 6);
        const int players = pick(2, 4);
        const auto board = MakeBoard(RandomPosition(rng, width, height, players));
        std::vector<std::pair<int, int>> owned;
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                // Seats are numbered from 1 on the board; 0 is land nobody owns, and a move cannot
                // start there.
                if (board->GetOwner(x, y) > 0) {
                    owned.emplace_back(x, y);
                }
            }
        }
        if (owned.empty()) {
            continue;
        }
        // The range of pick includes both ends, hence the size less one.
        const auto [x1, y1] = owned[static_cast<std::size_t>(pick(0, int(owned.size()) - 1))];
        std::vector<std::pair<int, int>> targets;
        // The four neighbours, of which those beyond the edge are dropped below: a corner cell
        // keeps two, or one on a board a single row high.
        for (const auto& [x2, y2] : std::vector<std::pair<int, int>>{
                 {x1 - 1, y1}, {x1 + 1, y1}, {x1, y1 - 1}, {x1, y1 + 1}}) {
            if (x2 >= 0 && x2 < width && y2 >= 0 && y2 < height) {
                targets.emplace_back(x2, y2);
            }
        }
        if (targets.empty()) {
            continue;
        }
        const auto [x2, y2] = targets[static_cast<std::size_t>(pick(0, int(targets.size()) - 1))];
        // Counts of 0 and of more than the cell holds are wanted too, so that refusals are
        // compared as well as moves that succeed.
        const int n = pick(0, 10);
        const std::string before = Snapshot(*board);
        SCOPED_TRACE(BoardToText(*board) + " move " + std::to_string(n));

        // The preview has to come before MoveUnits, which changes the board. For the same reason
        // the snapshot is compared between the two calls.
        const MoveEffect preview = PreviewMove(*board, x1, y1, x2, y2, n);
        ASSERT_EQ(Snapshot(*board), before) << "the preview touched the board";
        const MoveOutcome result = board->MoveUnits(x1, y1, x2, y2, n);
        ASSERT_EQ(preview.Result, result.Result);
        ASSERT_EQ(preview.Why, result.Why);
        // From here the board shows the state after the move, and the preview must have foretold
        // it for both cells.
        ASSERT_EQ(preview.SourceAfter, board->GetUnits(x1, y1));
        ASSERT_EQ(preview.TargetAfter, board->GetUnits(x2, y2));
        ASSERT_EQ(preview.TargetOwnerAfter, board->GetOwner(x2, y2));
        ASSERT_FALSE(OutcomeText(preview).empty());
        ++kinds[static_cast<int>(preview.Result)];
    }
    // Agreement proves little for a kind that never occurred, so each of the seven must have come
    // up at least once in the 3000 rounds.
    for (int kind = 0; kind < 7; ++kind) {
        EXPECT_GT(kinds[kind], 0) << "kind " << kind << " never came up";
    }
}

TEST(MovePreview, CopyBoardKeepsEveryLayerAndTotalForts) {
    // Holds a bit of everything a copy could lose: owned and neutral land, water, a fort on each
    // of these two sorts of land, and an owned cell with no units.
    const auto board = BoardFromText("a5 b2* ~ | .0 .3* a0");
    const auto copy = CopyBoard(*board);
    EXPECT_EQ(Snapshot(*copy), Snapshot(*board));
    EXPECT_EQ(TotalsText(*copy), TotalsText(*board));
    EXPECT_TRUE(copy->CheckInvariants());
}

// One move from the cell at the left to its right-hand neighbour, and what the line says.
TEST(MovePreview, EachOutcomeIsPutInWords) {
    struct Case {
        const char* Board;
        int Sent;
        MoveResult Kind;
        const char* Said;
    };
    // A captor keeps the difference plus 2, so 7 against 5 leaves 4. For 9 against 1 that makes
    // 10, of which 9 fit and 1 stays behind. A fort takes 2 more from the attacker: 9 against a
    // fort of 1 leaves 8. Merging stops at 9, and the text gives the sent units that did not fit:
    // of 9 sent to a cell of 6, 3 fit and 6 stay.
    const Case cases[] = {
        {"a9 b5", 7, MoveResult::Captured,
         "Attack 7 against 5: captures, 4 hold it, 2 stay behind"},
        {"a7 b5", 7, MoveResult::Captured, "Attack 7 against 5: captures, 4 hold it"},
        {"a9 b1", 9, MoveResult::Captured,
         "Attack 9 against 1: captures, 9 hold it, 1 stays behind"},
        {"a9 c1*", 9, MoveResult::Captured, "Attack the fort of 1 with 9: captures, 8 hold it"},
        {"a9 b5*", 4, MoveResult::Repelled,
         "Attack the fort of 5 with 4: repelled, 4 lost, 5 stay behind"},
        {"a4 b5", 2, MoveResult::Repelled, "Attack 2 against 5: repelled, 2 lost, 2 stay behind"},
        {"a1 .9", 1, MoveResult::Repelled, "Attack 1 against 9: repelled, 1 lost"},
        {"a7 b3", 3, MoveResult::Tie, "Attack 3 against 3: a tie, one survives on each side"},
        {"a5 a3", 5, MoveResult::Merged, "Merge: the cell grows to 8"},
        {"a9 a6", 9, MoveResult::Merged, "Merge: the cell fills to 9, 6 stay"},
        {"a9 a8", 2, MoveResult::Merged, "Merge: the cell fills to 9, 1 stays"},
        {"a4 .0", 3, MoveResult::WalkedIn,
         "Move in: the empty cell becomes yours with 3, 1 stays behind"},
        {"a9 ~", 9, MoveResult::Reclaimed,
         "Reclaim: all 9 units are used up and the water becomes your land"},
        {"a9 a9", 1, MoveResult::Refused, "That cell is full: 9 units already"},
        {"a8 ~", 8, MoveResult::Refused, "Only a full stack of 9 can reclaim water"},
        {"a3 b1", 5, MoveResult::Refused, "Only 3 units are there"},
        {"a1 b1", 2, MoveResult::Refused, "Only 1 unit is there"},
        {"a3 b1", 0, MoveResult::Refused, "No units to move: the cell was let go"},
    };
    for (const Case& c : cases) {
        const auto board = BoardFromText(c.Board, 3);
        const MoveEffect outcome = PreviewMove(*board, 0, 0, 1, 0, c.Sent);
        // The kind is checked apart from the words, which shows whether a failure lies in the
        // preview or in its wording.
        EXPECT_EQ(outcome.Result, c.Kind) << c.Board << " with " << c.Sent;
        EXPECT_EQ(OutcomeText(outcome), c.Said) << c.Board << " with " << c.Sent;
    }
}

}  // namespace
