// Move resolution: every case and refusal of MoveUnits and CheckMove as one table of small boards.
#include <gtest/gtest.h>

#include "board/GameBoard.h"
#include "common/BoardText.h"

namespace {

// One move and all it must lead to. The capture rows follow one sum: the taken cell gets n - d +
// 2, where d is the defenders, plus 2 on a fort. 5 against 2 leaves 5, 6 against 3 leaves 5, and 9
// against a fortified 1 leaves 9 - 3 + 2 = 8. 9 against 1 makes 10, so 9 stay and one goes back to
// the source.
struct MoveCase {
    // Printed by SCOPED_TRACE with any failure, since all rows run in one test.
    const char* name;
    // Drawn for two seats, the default of BoardFromText, so the totals text names two seats in
    // every row.
    const char* before;
    // Source column and row, destination column and row, then the units sent; all count from 0 at
    // the top left. The row that goes off the board uses x2 = 2 on a board two cells wide.
    int x1, y1, x2, y2, n;
    // In the Repelled rows the defender ends with d - n + 2 less the fort's 2, at most 9: 1
    // against 3 leaves 4, and 4 against a fortified 5 leaves 7 - 4 + 2 = 5. The exception is one
    // unit against a fortified 7, which leaves the 7 as it was. In the Tie rows one unit returns
    // to the source and one defender stays: 3 against 3 from a cell of 7 gives 5 and 1.
    MoveResult result;
    // None for each accepted move. Where several refusals would fit, the row fixes which is told:
    // count 0 onto a full cell is CountBelowOne, and 9 out of 8 into water is TooFewUnits.
    Refusal why;
    const char* after;   // nullptr: unchanged
    // Given for refused moves as well, where they are the totals of the drawing itself. Neutral
    // units are not in them, but neutral land counts in the cells.
    const char* totals;  // after the move
};

// Seat a moves from the left cell to the right one unless the row says otherwise.
const MoveCase kMoves[] = {
    // Merging into an own cell.
    {"merge that fits", "a7 a3", 0, 0, 1, 0, 5, MoveResult::Merged, Refusal::None, "a2 a8",
     "units 10 0 land 2 0 cells 2"},
    {"merge up to 9 keeps s - (9 - d) back", "a5 a7", 0, 0, 1, 0, 5, MoveResult::Merged,
     Refusal::None, "a3 a9", "units 12 0 land 2 0 cells 2"},
    {"merge onto an own fort", "a6 a2*", 0, 0, 1, 0, 4, MoveResult::Merged, Refusal::None, "a2 a6*",
     "units 8 0 land 2 0 cells 2"},
    {"own cell of 9 is full", "a5 a9", 0, 0, 1, 0, 1, MoveResult::Refused, Refusal::Full, nullptr,
     "units 14 0 land 2 0 cells 2"},

    // Refusals, in the order they are tested.
    {"count 0", "a3 b2", 0, 0, 1, 0, 0, MoveResult::Refused, Refusal::CountBelowOne, nullptr,
     "units 3 2 land 1 1 cells 2"},
    {"negative count", "a3 b2", 0, 0, 1, 0, -1, MoveResult::Refused, Refusal::CountBelowOne,
     nullptr, "units 3 2 land 1 1 cells 2"},
    {"count above the source", "a3 b2", 0, 0, 1, 0, 4, MoveResult::Refused, Refusal::TooFewUnits,
     nullptr, "units 3 2 land 1 1 cells 2"},
    {"count above the source, own cell", "a3 a2", 0, 0, 1, 0, 4, MoveResult::Refused,
     Refusal::TooFewUnits, nullptr, "units 5 0 land 2 0 cells 2"},
    {"count 0 before full", "a5 a9", 0, 0, 1, 0, 0, MoveResult::Refused, Refusal::CountBelowOne,
     nullptr, "units 14 0 land 2 0 cells 2"},
    {"count 0 before water", "a9 ~", 0, 0, 1, 0, 0, MoveResult::Refused, Refusal::CountBelowOne,
     nullptr, "units 9 0 land 1 0 cells 1"},
    {"count above the source before water", "a8 ~", 0, 0, 1, 0, 9, MoveResult::Refused,
     Refusal::TooFewUnits, nullptr, "units 8 0 land 1 0 cells 1"},
    {"8 into water", "a9 ~", 0, 0, 1, 0, 8, MoveResult::Refused, Refusal::TooFewForWater, nullptr,
     "units 9 0 land 1 0 cells 1"},

    // Water.
    {"reclaim", "a9 ~", 0, 0, 1, 0, 9, MoveResult::Reclaimed, Refusal::None, "a0 a0",
     "units 0 0 land 2 0 cells 2"},
    {"reclaim downwards by seat b", "b9 | ~", 0, 0, 0, 1, 9, MoveResult::Reclaimed, Refusal::None,
     "b0 | b0", "units 0 0 land 0 2 cells 2"},

    // Empty cells are taken without a fight.
    {"walk into empty neutral land", "a5 .0", 0, 0, 1, 0, 3, MoveResult::WalkedIn, Refusal::None,
     "a2 a3", "units 5 0 land 2 0 cells 2"},
    {"walk into an empty enemy cell", "a5 b0 b4", 0, 0, 1, 0, 3, MoveResult::WalkedIn,
     Refusal::None, "a2 a3 b4", "units 5 4 land 2 1 cells 3"},
    {"walk leftwards", ".0 a4", 1, 0, 0, 0, 2, MoveResult::WalkedIn, Refusal::None, "a2 a2",
     "units 4 0 land 2 0 cells 2"},

    // Captures.
    {"capture 2 with 5", "a6 b2 b1", 0, 0, 1, 0, 5, MoveResult::Captured, Refusal::None, "a1 a5 b1",
     "units 6 1 land 2 1 cells 3"},
    {"capture 1 with 9 sends one back", "a9 b1", 0, 0, 1, 0, 9, MoveResult::Captured, Refusal::None,
     "a1 a9", "units 10 0 land 2 0 cells 2"},
    {"capture fortified 1 with 9", "a9 b1*", 0, 0, 1, 0, 9, MoveResult::Captured, Refusal::None,
     "a0 a8*", "units 8 0 land 2 0 cells 2"},
    {"capture fortified empty cell", "a4 b0*", 0, 0, 1, 0, 3, MoveResult::Captured, Refusal::None,
     "a1 a3*", "units 4 0 land 2 0 cells 2"},
    {"capture neutral 3 with 6", "a7 .3", 0, 0, 1, 0, 6, MoveResult::Captured, Refusal::None,
     "a1 a5", "units 6 0 land 2 0 cells 2"},
    {"seat b captures upwards", "a1 | b6", 0, 1, 0, 0, 4, MoveResult::Captured, Refusal::None,
     "b5 | b2", "units 0 7 land 0 2 cells 2"},

    // Repelled attacks.
    {"lone attacker lost against 9", "a3 b9", 0, 0, 1, 0, 1, MoveResult::Repelled, Refusal::None,
     "a2 b9", "units 2 9 land 1 1 cells 2"},
    {"lone attacker lost against fortified 7", "a3 b7*", 0, 0, 1, 0, 1, MoveResult::Repelled,
     Refusal::None, "a2 b7*", "units 2 7 land 1 1 cells 2"},
    {"1 against 3 feeds the defender", "a3 b3", 0, 0, 1, 0, 1, MoveResult::Repelled, Refusal::None,
     "a2 b4", "units 2 4 land 1 1 cells 2"},
    {"1 against 8 fills the defender to 9", "a2 b8", 0, 0, 1, 0, 1, MoveResult::Repelled,
     Refusal::None, "a1 b9", "units 1 9 land 1 1 cells 2"},
    {"2 against 5", "a4 b5", 0, 0, 1, 0, 2, MoveResult::Repelled, Refusal::None, "a2 b5",
     "units 2 5 land 1 1 cells 2"},
    {"4 against fortified 5", "a6 b5*", 0, 0, 1, 0, 4, MoveResult::Repelled, Refusal::None,
     "a2 b5*", "units 2 5 land 1 1 cells 2"},
    {"2 against fortified 8 stops at 9", "a4 b8*", 0, 0, 1, 0, 2, MoveResult::Repelled,
     Refusal::None, "a2 b9*", "units 2 9 land 1 1 cells 2"},
    {"2 against fortified 9 stops at 9", "a4 b9*", 0, 0, 1, 0, 2, MoveResult::Repelled,
     Refusal::None, "a2 b9*", "units 2 9 land 1 1 cells 2"},
    {"3 against fortified 9 stops at 9", "a4 b9*", 0, 0, 1, 0, 3, MoveResult::Repelled,
     Refusal::None, "a1 b9*", "units 1 9 land 1 1 cells 2"},
    {"repelled by neutral 5", "a3 .5", 0, 0, 1, 0, 2, MoveResult::Repelled, Refusal::None, "a1 .5",
     "units 1 0 land 1 0 cells 2"},

    // Ties.
    {"tie 3 against 3", "a7 b3", 0, 0, 1, 0, 3, MoveResult::Tie, Refusal::None, "a5 b1",
     "units 5 1 land 1 1 cells 2"},
    {"tie 2 against fortified empty cell", "a4 b0*", 0, 0, 1, 0, 2, MoveResult::Tie, Refusal::None,
     "a3 b1*", "units 3 1 land 1 1 cells 2"},
    {"tie with neutral 2", "a4 .2", 0, 0, 1, 0, 2, MoveResult::Tie, Refusal::None, "a3 .1",
     "units 3 0 land 1 0 cells 2"},

    // Outside the caller's promises.
    {"source nobody owns", ".5 b2", 0, 0, 1, 0, 1, MoveResult::Refused, Refusal::SourceNeutral,
     nullptr, "units 0 2 land 0 1 cells 2"},
    {"source is water", "~ b2", 0, 0, 1, 0, 1, MoveResult::Refused, Refusal::SourceWater, nullptr,
     "units 0 2 land 0 1 cells 1"},
    {"destination off the board", "a5 b2", 1, 0, 2, 0, 1, MoveResult::Refused, Refusal::OffBoard,
     nullptr, "units 5 2 land 1 1 cells 2"},
};

TEST(MoveUnits, ResolvesEveryCase) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.name);
        // Every row gets its own board, so no move can affect the next case.
        auto board = BoardFromText(c.before);
        const std::string before = SavedBytes(*board);
        // The expected drawing is read and written back, so it is compared in the spelling
        // BoardToText uses. A row without an after board expects the one it started from.
        const std::string expected = BoardToText(*BoardFromText(c.after ? c.after : c.before));

        // The check has to come before the move, on the same board: MoveUnits changes the cells,
        // and a check made afterwards would judge another position.
        const MoveOutcome checked = board->CheckMove(c.x1, c.y1, c.x2, c.y2, c.n);
        EXPECT_EQ(SavedBytes(*board), before) << "a check changes nothing";
        const MoveOutcome outcome = board->MoveUnits(c.x1, c.y1, c.x2, c.y2, c.n);
        EXPECT_EQ(outcome.Result, c.result);
        EXPECT_EQ(outcome.Why, c.why);
        // Compares the whole outcome, so CheckMove must foretell the units and the owner too, not
        // just the result and the reason.
        EXPECT_EQ(outcome, checked);
        // The text shows forts, which the saved bytes leave out, so a fort lost or gained in a
        // capture is noticed here.
        EXPECT_EQ(BoardToText(*board), expected);
        EXPECT_EQ(TotalsText(*board), c.totals);
        // The totals have to agree with the cells after refused moves too, so this stands outside
        // the branches below.
        EXPECT_TRUE(board->CheckInvariants());
        if (outcome.Accepted()) {
            // The outcome tells the cells as the move left them.
            EXPECT_EQ(outcome.SourceUnits, board->GetUnits(c.x1, c.y1));
            // For "capture 1 with 9 sends one back" the outcome must tell 1 unit at the source and
            // 9 at the target, which is the state after the surplus unit has returned and not the
            // 9 sent.
            EXPECT_EQ(outcome.TargetUnits, board->GetUnits(c.x2, c.y2));
            // After a tie or a repelled attack this is still the defender, and after a capture the
            // seat that moved.
            EXPECT_EQ(outcome.TargetOwner, board->GetOwner(c.x2, c.y2));
        } else {
            // A refusal must leave each saved field as it was, including the totals of seats that
            // the text above does not list.
            EXPECT_EQ(SavedBytes(*board), before);
        }
    }
}

}  // namespace
