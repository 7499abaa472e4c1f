// The strong seat: every plan is a legal move of its own, it finds one wherever one exists, it
// leaves the board alone, and it sees what the tempered seats will answer.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "common/BoardText.h"
#include "common/RandomBoards.h"
#include "players/MoveSearch.h"
#include "players/StrongPlayer.h"

namespace {

bool Neighbours(Cell a, Cell b) {
    return std::abs(a.X - b.X) + std::abs(a.Y - b.Y) == 1;
}

// Whether the seat has any move the rules accept, tried on copies of the board.
bool AnyLegalMove(const GameBoard& board, int code) {
    for (int x = 0; x < board.GetWidth(); ++x) {
        for (int y = 0; y < board.GetHeight(); ++y) {
            if (board.GetOwner(x, y) != code) {
                continue;
            }
            for (const Cell to : {Cell{x - 1, y}, Cell{x + 1, y}, Cell{x, y - 1}, Cell{x, y + 1}}) {
                for (int n = 1; board.Contains(to.X, to.Y) && n <= board.GetUnits(x, y); ++n) {
                    GameBoard copy = board;
                    if (copy.MoveUnits(x, y, to.X, to.Y, n).Accepted()) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

TEST(StrongPlanOverRandomPositions, IsALegalMoveOfItsOwnWhereverOneExists) {
    std::mt19937 rng(2828);
    int planned = 0;
    int none = 0;
    for (int round = 0; round < 1500; ++round) {
        const bool large = round % 100 == 0;
        std::uniform_int_distribution<int> side(1, large ? 60 : 9);
        const int players = std::uniform_int_distribution<int>(2, 4)(rng);
        Position pos = RandomPosition(rng, side(rng), side(rng), players);
        // Full stacks now and then, so that water can be reclaimed and own cells are full.
        if (round % 4 == 0) {
            for (CellContent& cell : pos.Cells) {
                cell.Count = cell.Owner != 0 && rng() % 2 == 0 ? GameBoard::MaxUnits : cell.Count;
            }
        }
        const auto board = MakeBoard(pos);
        const int seat = std::uniform_int_distribution<int>(0, players - 1)(rng);
        SeatTempers tempers{};
        for (int& temper : tempers) {
            temper = std::uniform_int_distribution<int>(-1, 2)(rng);
        }
        SCOPED_TRACE("round " + std::to_string(round) + ": " + BoardToText(*board));

        const std::string before = Snapshot(*board);
        const StrongPlan plan = PlanStrongMove(*board, seat + 1, tempers);
        ASSERT_EQ(Snapshot(*board), before);
        ASSERT_EQ(plan.Chosen.has_value(), AnyLegalMove(*board, seat + 1));
        if (!plan.Chosen) {
            ++none;
            continue;
        }
        ++planned;
        const Move m = *plan.Chosen;
        ASSERT_TRUE(board->Contains(m.From.X, m.From.Y) && board->Contains(m.To.X, m.To.Y));
        ASSERT_EQ(board->GetOwner(m.From.X, m.From.Y), seat + 1);
        ASSERT_TRUE(Neighbours(m.From, m.To));
        ASSERT_GE(m.Count, 1);
        ASSERT_LE(m.Count, board->GetUnits(m.From.X, m.From.Y));
        GameBoard copy = *board;
        ASSERT_TRUE(copy.MoveUnits(m.From.X, m.From.Y, m.To.X, m.To.Y, m.Count).Accepted());
        ASSERT_TRUE(copy.CheckInvariants());
        // The plan is the board's alone, and its cost is bounded.
        const StrongPlan again = PlanStrongMove(*board, seat + 1, tempers);
        ASSERT_EQ(again.Chosen, plan.Chosen);
        ASSERT_EQ(again.Nodes, plan.Nodes);
        ASSERT_LE(plan.Nodes, MaxStrongPlayOuts * players);
    }
    EXPECT_GT(planned, 800);
    EXPECT_GT(none, 10);
}

TEST(StrongPlan, TakesTheLastEnemyCell) {
    // The whole stack or the fewest that take it: either wins the game at once.
    const auto board = BoardFromText("a5 b3 .0 | .0 .0 .0");
    const StrongPlan plan = PlanStrongMove(*board, 1, SeatTempers{1, 1, 1, 1});
    ASSERT_TRUE(plan.Chosen);
    EXPECT_EQ(plan.Chosen->From, (Cell{0, 0}));
    EXPECT_EQ(plan.Chosen->To, (Cell{1, 0}));
}

TEST(StrongPlayer, PlansAsItsSeatAndKeepsTheTempersItIsTold) {
    StrongPlayer player(1, 3, "Strong");
    EXPECT_EQ(player.GetType(), PlayerType::Computer);
    player.ExpectTemper(0, 2);
    player.ExpectTemper(2, 7);  // no temper: unknown
    player.ExpectTemper(9, 1);  // no seat: ignored
    EXPECT_EQ(player.ExpectedTempers(),
              (SeatTempers{2, UnknownTemper, UnknownTemper, UnknownTemper}));
    const auto board = BoardFromText("a5 b3 .0 | .0 .0 .0");
    const std::optional<Move> move = player.TakeTurn(*board);
    ASSERT_TRUE(move);
    EXPECT_EQ(board->GetOwner(move->From.X, move->From.Y), 2);
}

}  // namespace
