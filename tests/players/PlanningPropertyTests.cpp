// The computer seat over many positions: every plan is a legal whole-stack move of its own, the
// board is left untouched, and the rules accept every planned move in real play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "common/BoardText.h"
#include "common/RandomBoards.h"
#include "players/RandomGames.h"
#include "players/TestComputer.h"

namespace {

// The planned move as the rules will meet it: an own source with units, an orthogonal
// neighbour on the board, and the whole stack.
::testing::AssertionResult IsWholeStackMove(const GameBoard& board, int seat, const Plan& p) {
    // The bounds come first because the later checks read the board at the source cell.
    auto on = [&](int x, int y) {
        return x >= 0 && x < board.GetWidth() && y >= 0 && y < board.GetHeight();
    };
    if (!on(p.FromX, p.FromY) || !on(p.ToX, p.ToY)) {
        return ::testing::AssertionFailure() << p << " leaves the board";
    }
    // Owners are stored one above the seat number, with 0 for nobody, so seat 0 must find owner 1
    // here.
    if (board.GetOwner(p.FromX, p.FromY) != seat + 1) {
        return ::testing::AssertionFailure() << p << " starts on a cell not its own";
    }
    if (board.GetUnits(p.FromX, p.FromY) < 1) {
        return ::testing::AssertionFailure() << p << " starts on an empty cell";
    }
    const int dx = std::abs(p.ToX - p.FromX);
    const int dy = std::abs(p.ToY - p.FromY);
    // The sum rules out both other cases at once: staying in place gives 0 and a diagonal step
    // gives 1 + 1 = 2.
    if (dx + dy != 1) {
        return ::testing::AssertionFailure() << p << " is not to an orthogonal neighbour";
    }
    if (p.Count != board.GetUnits(p.FromX, p.FromY)) {
        return ::testing::AssertionFailure() << p << " is not the whole stack";
    }
    return ::testing::AssertionSuccess();
}

TEST(PlanningOverRandomPositions, EveryPlanIsAWholeStackMoveAndTheBoardIsUntouched) {
    std::mt19937 rng(20240611);
    int planned = 0;
    int none = 0;
    for (int round = 0; round < 3000; ++round) {
        // Rounds 0, 100, 200 and so on, 30 of the 3000, may have sides up to 60; the rest stay
        // within 9, and a side of 1 is possible in both.
        const bool large = round % 100 == 0;
        std::uniform_int_distribution<int> side(1, large ? 60 : 9);
        const int players = std::uniform_int_distribution<int>(2, 4)(rng);
        const Position pos = RandomPosition(rng, side(rng), side(rng), players);
        auto board = MakeBoard(pos);
        const int seat = std::uniform_int_distribution<int>(0, players - 1)(rng);
        TestComputer player(seat, round % 3);

        const std::string before = Snapshot(*board);
        const Plan plan = PlanOf(player, *board);
        ASSERT_EQ(Snapshot(*board), before) << "round " << round;
        if (!plan.Planned) {
            ++none;
            continue;
        }
        ++planned;
        // This must run before MoveUnits below, since it compares the plan with the owner and
        // stack still standing on the source cell.
        ASSERT_TRUE(IsWholeStackMove(*board, seat, plan)) << "round " << round;
        EXPECT_TRUE(
            board->MoveUnits(plan.FromX, plan.FromY, plan.ToX, plan.ToY, plan.Count).Accepted())
            << "round " << round << " " << plan;
    }
    // Both outcomes must have been met for the loop to show anything.
    EXPECT_GT(planned, 1000);
    EXPECT_GT(none, 10);
}

TEST(PlanningInPlay, ComputerSeatsPlayWholeGamesWithMovesTheRulesAccept) {
    std::mt19937 rng(77);
    for (int game = 0; game < 6; ++game) {
        // Games 0 to 5 have 2, 3, 4, 2, 3 and 4 seats, on boards from 20 x 20 to 25 x 15.
        const int players = 2 + game % 3;
        GameBoard board(20 + game, 20 - game, players);
        if (!SetUpRandomGame(board, rng)) {
            continue;
        }
        ASSERT_TRUE(board.CheckInvariants());
        std::vector<std::unique_ptr<TestComputer>> seats;
        for (int i = 0; i < players; ++i) {
            // Tempers rotate with the game as well as the seat: in game 1 the three seats get 1, 2
            // and 0, and in game 2 the fourth seat repeats the first one's 2.
            seats.push_back(std::make_unique<TestComputer>(i, (game + i) % 3));
        }

        // One board carries through all the goes, so each plan meets the position left by earlier
        // moves. A seat without a plan leaves it as it is.
        PlayGoes(board, players, 600, [&](int current, int go) {
            const std::string before = Snapshot(board);
            const Plan plan = PlanOf(*seats[static_cast<std::size_t>(current)], board);
            ASSERT_EQ(Snapshot(board), before);
            if (plan.Planned) {
                ASSERT_TRUE(IsWholeStackMove(board, current, plan)) << "go " << go;
                ASSERT_TRUE(board.MoveUnits(plan.FromX, plan.FromY, plan.ToX, plan.ToY, plan.Count)
                                .Accepted())
                    << "game " << game << " go " << go << " " << plan;
                ASSERT_TRUE(board.CheckInvariants()) << "game " << game << " go " << go;
            }
        });
        // A failed ASSERT inside the lambda returns only from the lambda, so the failure is looked
        // up here to keep the remaining games from running.
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
