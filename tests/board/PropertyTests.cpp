// Random play on random boards: the invariants hold after every step and refusals change nothing.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "BoardText.h"
#include "board/Units.h"

namespace {

using Cell = std::pair<int, int>;

// A board set up as a new game sets it up, or nullptr when some seat's cross found no room.
std::unique_ptr<Units> NewGame(int width, int height, int players, std::mt19937& rng) {
    auto board = std::make_unique<Units>(width, height, players);
    board->GenerateTerrain();
    board->ClearBoard();
    for (int seat = 0; seat < players; ++seat) {
        std::vector<Cell> centres;
        for (int x = 1; x + 1 < width; ++x) {
            for (int y = 1; y + 1 < height; ++y) {
                bool free = true;
                for (const auto& [cx, cy] :
                     {Cell{x, y}, {x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                    free =
                        free && board->GetTerrain(cx, cy) == tLand && board->GetOwner(cx, cy) == 0;
                }
                if (free) {
                    centres.emplace_back(x, y);
                }
            }
        }
        if (centres.empty()) {
            return nullptr;
        }
        const Cell centre =
            centres[std::uniform_int_distribution<std::size_t>(0, centres.size() - 1)(rng)];
        board->PlaceStart(centre.first, centre.second, seat);
    }
    board->FillNeutral();
    return board;
}

TEST(BoardProperties, RandomPlayKeepsTheInvariants) {
    std::mt19937 rng(1234);
    auto pick = [&rng](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(rng);
    };
    int seen[6] = {};  // by result code + 3

    for (int game = 0; game < 150; ++game) {
        const int width = pick(3, 20);
        const int height = pick(3, 20);
        const int players = pick(2, 4);
        auto board = NewGame(width, height, players, rng);
        if (!board) {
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
            if (owned.empty()) {
                break;
            }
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
                for (const auto& [x2, y2] :
                     {Cell{x1 - 1, y1}, {x1 + 1, y1}, {x1, y1 - 1}, {x1, y1 + 1}}) {
                    if (x2 >= 0 && x2 < width && y2 >= 0 && y2 < height) {
                        targets.emplace_back(x2, y2);
                    }
                }
                const auto [x2, y2] = targets[pick(0, static_cast<int>(targets.size()) - 1)];
                const int n = pick(-1, board->GetUnits(x1, y1) + 1);
                const std::string bytes = SavedBytes(*board);
                const std::string text = BoardToText(*board);

                const int result = board->MoveUnits(x1, y1, x2, y2, n);
                ASSERT_GE(result, mrFull);
                ASSERT_LE(result, mrCaptured);
                ++seen[result + 3];
                if (result < 0) {
                    ASSERT_EQ(SavedBytes(*board), bytes);
                    ASSERT_EQ(BoardToText(*board), text);
                }
            }
            ASSERT_TRUE(board->CheckInvariants()) << "step " << step << ": " << BoardToText(*board);
        }
    }
    for (int code = mrFull; code <= mrCaptured; ++code) {
        EXPECT_GT(seen[code + 3], 0) << "result " << code << " never came up";
    }
}

}  // namespace
