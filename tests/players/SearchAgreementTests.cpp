// The computer seat's search against the literal one it replaced: the same plan, field for field,
// on random boards, on boards built to send the fall-back search deep, and in whole games.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/Random.h"
#include "common/BoardText.h"
#include "common/LiteralComputer.h"
#include "common/RandomBoards.h"
#include "players/RandomGames.h"
#include "players/TestComputer.h"

namespace {

// A seat that finds no move plans nothing, whatever its search keeps between turns.
Plan PlanOf(LiteralComputer& player, GameBoard& board) {
    Plan p;
    p.Planned = player.TakeTurn(&board);
    if (p.Planned) {
        player.GetFrom(p.FromX, p.FromY);
        player.GetTo(p.ToX, p.ToY);
        p.Count = player.GetMoveCount();
    }
    return p;
}

// The two planners of one seat, each keeping its search's move between turns.
class PlannerPair {
public:
    PlannerPair(int seat, int temper) : Seat(seat, temper), Literal(seat, temper) {}

    // The seat's plan, after checking that the literal search makes the same one and that
    // neither draws from the program's random source.
    ::testing::AssertionResult Agree(GameBoard& board, Plan* plan = nullptr) {
        const std::uint32_t before = ProgramRandom().State();
        const Plan seat = PlanOf(Seat, board);
        const Plan literal = PlanOf(Literal, board);
        if (ProgramRandom().State() != before) {
            return ::testing::AssertionFailure() << "planning drew from the random source";
        }
        if (plan != nullptr) {
            *plan = seat;
        }
        if (seat == literal) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "seat " << seat << ", literal " << literal << " on " << BoardToText(board);
    }

    TestComputer Seat;
    LiteralComputer Literal;
};

int Pick(std::mt19937& rng, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
}

// Seat 0's stacks hemmed in: small stacks among water, strong neutral and enemy cells, forts and
// full own stacks, so that most have no target and the fall-back search tries cell after cell,
// with a weak cell here and there for it to find at last.
Position HemmedPosition(std::mt19937& rng, int width, int height, int players) {
    Position pos;
    pos.Width = width;
    pos.Height = height;
    pos.Players = players;
    pos.Cells.resize(static_cast<std::size_t>(width * height));
    for (CellContent& c : pos.Cells) {
        const int r = Pick(rng, 0, 99);
        if (r < 30) {
            c.Water = true;
        } else if (r < 60) {
            c.Owner = 1;
            c.Count = Pick(rng, 0, 9) < 2 ? 9 : Pick(rng, 1, 4);
        } else {
            c.Owner = Pick(rng, 0, 2) == 0 ? Pick(rng, 2, players) : 0;
            c.Count = r < 62 ? Pick(rng, 0, 2) : Pick(rng, 5, 9);
            c.Fort = Pick(rng, 0, 4) == 0;
        }
    }
    return pos;
}

// Seat 0's stacks of 1 to 4 units each alone in a plus of five cells (the pluses tile the
// board), between water and neutral or enemy cells stronger than the stack: nearly every stack
// without a target, and scores of every size up to 30,000 in random scan order, close enough to
// each other that where a window of the fall-back search ends decides which stack it finds. Now
// and then a neighbour is empty land, a target.
Position PlusTiledPosition(std::mt19937& rng, int side, int players) {
    Position pos;
    pos.Width = pos.Height = side;
    pos.Players = players;
    pos.Cells.assign(static_cast<std::size_t>(side * side), CellContent{0, 0, true, false});
    const int dx[] = {-1, 1, 0, 0};
    const int dy[] = {0, 0, -1, 1};
    for (int x = 1; x < side - 1; ++x) {
        for (int y = 1; y < side - 1; ++y) {
            if ((x + 2 * y) % 5 != 0) {
                continue;
            }
            const int u = Pick(rng, 1, 4);
            pos.At(x, y) = {1, u, false, false};
            for (int k = 0; k < 4; ++k) {
                CellContent& n = pos.At(x + dx[k], y + dy[k]);
                const int r = Pick(rng, 0, 99);
                if (r < 10) {
                    continue;  // water
                }
                n.Water = false;
                n.Owner = r < 70 ? 0 : Pick(rng, 2, players);
                n.Count = r < 15 ? 0 : Pick(rng, u + 1, 9);
                n.Fort = Pick(rng, 0, 3) == 0;
            }
        }
    }
    return pos;
}

// How far the search went, told from the plan and the scores: a plan from a cell below the best
// score means the fall-back search ran, and no plan despite own stacks means it ran to the end.
struct Depth {
    int Fallback = 0;
    int Exhausted = 0;

    void Count(const ComputerPlayer& player, const GameBoard& board, int seat, const Plan& plan) {
        ComputerPlayer::Score best = 0;
        for (int x = 0; x < board.GetWidth(); ++x) {
            for (int y = 0; y < board.GetHeight(); ++y) {
                if (board.GetOwner(x, y) == seat + 1 && board.GetUnits(x, y) > 0) {
                    best = std::max(best, player.Scorer().CellScore(board, x, y));
                }
            }
        }
        if (best == 0) {
            return;
        }
        if (!plan.Planned) {
            ++Exhausted;
        } else if (player.Scorer().CellScore(board, plan.FromX, plan.FromY) < best) {
            ++Fallback;
        }
    }
};

TEST(SearchAgreement, SamePlanOnRandomBoards) {
    std::mt19937 rng(915);
    std::vector<std::unique_ptr<PlannerPair>> pairs;
    for (int i = 0; i < 12; ++i) {
        pairs.push_back(std::make_unique<PlannerPair>(i % 4, i % 3));
    }
    Depth depth;
    for (int round = 0; round < 4000; ++round) {
        const bool large = round % 50 == 0;
        const int width = Pick(rng, 1, large ? 60 : 10);
        const int height = Pick(rng, 1, large ? 60 : 10);
        const int players = Pick(rng, 2, 4);
        const bool hemmed = round % 2 == 1;
        auto board = MakeBoard(hemmed ? HemmedPosition(rng, width, height, players)
                                      : RandomPosition(rng, width, height, players));
        // Seat 0 is the one hemmed in; the others plan on it too, from its other side.
        PlannerPair& pair = *pairs[static_cast<std::size_t>(Pick(rng, 0, 11))];
        if (pair.Seat.GetIndex() >= players) {
            continue;
        }
        Plan plan;
        ASSERT_TRUE(pair.Agree(*board, &plan)) << "round " << round;
        depth.Count(pair.Seat, *board, pair.Seat.GetIndex(), plan);
    }
    // The loop shows something only if the fall-back search ran, and ran to the end, often.
    EXPECT_GT(depth.Fallback, 300);
    EXPECT_GT(depth.Exhausted, 100);
}

TEST(SearchAgreement, SamePlanWhereTheWindowsDecide) {
    std::mt19937 rng(31);
    Depth depth;
    for (int round = 0; round < 1000; ++round) {
        auto board = MakeBoard(PlusTiledPosition(rng, Pick(rng, 5, round % 10 == 0 ? 60 : 20), 3));
        PlannerPair pair(0, round % 3);
        Plan plan;
        ASSERT_TRUE(pair.Agree(*board, &plan)) << "round " << round;
        depth.Count(pair.Seat, *board, 0, plan);
    }
    EXPECT_GT(depth.Fallback, 100);
}

// Positions on the largest board built to make the search slow: hemmed-in stacks on every
// other cell, every cell a full stack, each with one cell that has a target left for the last
// pass, and hemmed-in stacks of mixed strengths on every other cell.
TEST(SearchAgreement, SamePlanOnBuiltLargestBoards) {
    std::mt19937 rng(3);
    auto filled = [](auto cellAt) {
        Position pos;
        pos.Width = pos.Height = 60;
        pos.Cells.resize(60 * 60);
        for (int x = 0; x < 60; ++x) {
            for (int y = 0; y < 60; ++y) {
                pos.At(x, y) = cellAt(x, y);
            }
        }
        return MakeBoard(pos);
    };
    const CellContent ownThree{1, 3};
    const CellContent neutralEight{0, 8};
    const CellContent ownFull{1, 9};
    const CellContent ownOne{1, 1};
    const CellContent enemyEmpty{2, 0};
    std::unique_ptr<GameBoard> boards[] = {
        filled([&](int x, int y) { return (x + y) % 2 == 0 ? ownThree : neutralEight; }),
        filled([&](int, int) { return ownFull; }),
        filled([&](int x, int y) { return x == 57 && y == 31 ? ownOne : ownFull; }),
        filled([&](int x, int y) {
            return x == 58 && y == 59 ? enemyEmpty : (x + y) % 2 == 0 ? ownThree : neutralEight;
        }),
        filled([&](int x, int y) {
            if ((x + y) % 2 == 0) {
                return CellContent{1, Pick(rng, 1, 4)};
            }
            return CellContent{Pick(rng, 0, 2) == 0 ? 2 : 0, Pick(rng, 5, 9), false,
                               Pick(rng, 0, 3) == 0};
        }),
    };
    for (std::size_t b = 0; b < std::size(boards); ++b) {
        for (int temper = 0; temper < 3; ++temper) {
            PlannerPair pair(0, temper);
            EXPECT_TRUE(pair.Agree(*boards[b])) << "board " << b << " temper " << temper;
        }
    }
}

// Units outside 0..9 are on no board a game holds, but the seat must still plan as the literal
// search does, without reading outside its tables. (Up to 14, so that no score can overflow.)
TEST(SearchAgreement, SamePlanWithUnitsNoGameHolds) {
    std::mt19937 rng(4471);
    const int strange[] = {-7, -1, 10, 11, 12, 13, 14};
    for (int round = 0; round < 600; ++round) {
        const int width = Pick(rng, 1, 12);
        const int height = Pick(rng, 1, 12);
        auto board = MakeBoard(round % 2 == 0 ? RandomPosition(rng, width, height, 3)
                                              : HemmedPosition(rng, width, height, 3));
        for (int k = Pick(rng, 1, 3); k > 0; --k) {
            board->SetUnits(Pick(rng, 0, width - 1), Pick(rng, 0, height - 1),
                            strange[Pick(rng, 0, 6)]);
        }
        PlannerPair pair(Pick(rng, 0, 2), round % 3);
        ASSERT_TRUE(pair.Agree(*board)) << "round " << round;
    }
}

// Whole games of computer seats on the board alone, both searches side by side at every go.
struct GameCase {
    const char* Name;
    int Width;
    int Height;
    std::vector<int> Tempers;  // one per seat
    int Goes;                  // at most; a game may end sooner
};

class SearchAgreementInGames : public testing::TestWithParam<GameCase> {};

TEST_P(SearchAgreementInGames, SamePlanAtEveryGo) {
    const GameCase& c = GetParam();
    const int players = static_cast<int>(c.Tempers.size());
    std::mt19937 rng(static_cast<unsigned>(c.Width * 100 + c.Height));
    int planned = 0;
    for (int game = 0; game < 2; ++game) {
        GameBoard board(c.Width, c.Height, players);
        int tries = 0;
        while (!SetUpRandomGame(board, rng)) {
            ASSERT_LT(++tries, 100) << "no room for the start crosses";
        }
        std::vector<std::unique_ptr<PlannerPair>> seats;
        for (int i = 0; i < players; ++i) {
            seats.push_back(std::make_unique<PlannerPair>(
                i, c.Tempers[static_cast<std::size_t>((i + game) % players)]));
        }
        PlayGoes(board, players, c.Goes, [&](int current, int go) {
            Plan plan;
            ASSERT_TRUE(seats[static_cast<std::size_t>(current)]->Agree(board, &plan))
                << "game " << game << " go " << go;
            if (plan.Planned) {
                ++planned;
                ASSERT_TRUE(board.MoveUnits(plan.FromX, plan.FromY, plan.ToX, plan.ToY, plan.Count)
                                .Accepted());
            }
        });
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_GT(planned, 100);
}

const GameCase GameCases[] = {
    {"Small2Seats", 8, 8, {0, 1}, 10000},
    {"Default3Seats", 20, 20, {0, 1, 2}, 20000},
    {"Wide4Seats", 40, 16, {1, 2, 0, 1}, 20000},
    {"Largest4Seats", 60, 60, {1, 0, 2, 1}, 8000},
};
INSTANTIATE_TEST_SUITE_P(WholeGames, SearchAgreementInGames, testing::ValuesIn(GameCases),
                         [](const testing::TestParamInfo<GameCase>& info) {
                             return std::string(info.param.Name);
                         });

}  // namespace
