// Random play on random boards: the invariants hold after every step, refusals change nothing,
// and a check foretells each move.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "board/GameBoard.h"
#include "common/BoardText.h"
#include "common/RandomBoards.h"

namespace {

using Cell = std::pair<int, int>;

// Plays random games on boards of 3 to 20 cells a side and checks the board after each step. A
// step reinforces, builds a fort or tries a move of some owned cell, whichever seat holds it, so
// no turn order is kept. One generator with a fixed seed supplies sizes, set-up and choices. The
// tally of move results runs across all games and is judged only at the end.
TEST(BoardProperties, RandomPlayKeepsTheInvariants) {
    std::mt19937 rng(1234);
    // Both bounds are inclusive and low must not exceed high, so a list must be known to hold
    // something before its last index is passed.
    auto pick = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    // One slot for each result code below FortBuilt, the results a move may give.
    int seen[static_cast<int>(MoveResult::FortBuilt)] = {};  // by result

    for (int game = 0; game < 150; ++game) {
        const int width = pick(3, 20);
        const int height = pick(3, 20);
        const int players = pick(2, 4);
        auto board = std::make_unique<GameBoard>(width, height, players);
        if (!SetUpRandomGame(*board, rng)) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "game " << game << ": " << width << " x " << height);
        ASSERT_TRUE(board->CheckInvariants());

        for (int step = 0; step < 300; ++step) {
            std::vector<Cell> owned;
            std::vector<Cell> fortSites;
            for (int x = 0; x < width; ++x) {
                for (int y = 0; y < height; ++y) {
                    if (board->GetOwner(x, y) > 0) {
                        owned.emplace_back(x, y);
                        if (board->GetUnits(x, y) >= 8 && !board->IsFort(x, y)) {
                            fortSites.emplace_back(x, y);
                        }
                    }
                }
            }
            // With nothing owned there is no source to pick, and pick(0, -1) would break the
            // distribution's precondition.
            if (owned.empty()) {
                break;
            }
            // Of 100 values, 0 to 7 reinforce and 8 to 11 build a fort; the rest move, as do 8 to
            // 11 when no cell qualifies for a fort.
            const int action = pick(0, 99);
            if (action < 8) {
                board->Reinforce();
            } else if (action < 12 && !fortSites.empty()) {
                const auto [x, y] = fortSites[pick(0, static_cast<int>(fortSites.size()) - 1)];
                board->BuildFort(x, y);
                ASSERT_TRUE(board->IsFort(x, y));
            } else {
                const auto [x1, y1] = owned[pick(0, static_cast<int>(owned.size()) - 1)];
                std::vector<Cell> targets;
                // Sides of at least 3 leave even a corner two neighbours on the board, so targets
                // is not empty.
                for (const auto& [x2, y2] :
                     {Cell{x1 - 1, y1}, {x1 + 1, y1}, {x1, y1 - 1}, {x1, y1 + 1}}) {
                    if (x2 >= 0 && x2 < width && y2 >= 0 && y2 < height) {
                        targets.emplace_back(x2, y2);
                    }
                }
                const auto [x2, y2] = targets[pick(0, static_cast<int>(targets.size()) - 1)];
                // The range runs past both ends of the stack: 5 units give counts from -1 to 6.
                const int n = pick(-1, board->GetUnits(x1, y1) + 1);
                // Both forms are kept because the saved bytes hold no forts, while the text shows
                // them as '*'.
                const std::string bytes = SavedBytes(*board);
                const std::string text = BoardToText(*board);

                // The check has to run first, as an accepted move changes the board it would
                // judge.
                const MoveOutcome checked = board->CheckMove(x1, y1, x2, y2, n);
                const MoveOutcome outcome = board->MoveUnits(x1, y1, x2, y2, n);
                ASSERT_EQ(outcome, checked) << "step " << step;
                // This also keeps the index into seen within its bounds.
                ASSERT_LT(outcome.Result, MoveResult::FortBuilt);
                ++seen[static_cast<int>(outcome.Result)];
                if (!outcome.Accepted()) {
                    ASSERT_EQ(SavedBytes(*board), bytes);
                    ASSERT_EQ(BoardToText(*board), text);
                }
            }
            ASSERT_TRUE(board->CheckInvariants()) << "step " << step << ": " << BoardToText(*board);
        }
    }
    // Each result must have come up at least once, so another seed, mix of actions or number of
    // games can fail here though the board is right.
    for (int code = 0; code < static_cast<int>(MoveResult::FortBuilt); ++code) {
        EXPECT_GT(seen[code], 0) << "result " << code << " never came up";
    }
}

}  // namespace
