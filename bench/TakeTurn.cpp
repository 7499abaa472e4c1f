// How long a computer seat takes to plan one move: a middle game on 24 x 20, and a 60 x 60
// position built so that the fall-back search runs as long as it can.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board/Units.h"
#include "common/BoardText.h"
#include "common/RandomBoards.h"
#include "players/GameState.h"
#include "players/TestComputer.h"

namespace {

// Four computer seats play 120 rounds on fresh terrain: a middle game, all seats still in,
// with fronts between them and most of the neutral land still to take.
std::unique_ptr<Units> MiddleGame() {
    auto board = std::make_unique<Units>(24, 20, 4);
    std::mt19937 rng(5);
    while (!SetUpRandomGame(*board, rng)) {
    }
    std::vector<std::unique_ptr<TestComputer>> seats;
    for (int i = 0; i < 4; ++i) {
        seats.push_back(std::make_unique<TestComputer>(i, i % 3));
    }
    for (int round = 1; round <= 120; ++round) {
        for (int i = 0; i < 4; ++i) {
            if (board->PlayerStatus(i) != 0) {
                continue;
            }
            const Plan p = PlanOf(*seats[static_cast<std::size_t>(i)], *board);
            if (p.State == gsComputerFrom) {
                board->MoveUnits(p.FromX, p.FromY, p.ToX, p.ToY, p.Count);
            }
        }

        if (round % 5 == 0) {
            board->Reinforce();
        }
    }
    return board;
}

void BM_TakeTurnMiddleGame(benchmark::State& state) {
    static const std::unique_ptr<Units> board = MiddleGame();
    const int seat = static_cast<int>(state.range(0));
    TestComputer player(seat, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.TakeTurn(board.get()));
    }
    // Asked again rather than kept from the loop: GCC's sanitizer build loses a value written
    // back through DoNotOptimize.
    const int result = player.TakeTurn(board.get());
    state.counters["own_cells"] = board->GetPlayerLand(seat);
    state.counters["land_cells"] = board->GetLandCells();
    state.counters["planned"] = result == gsComputerFrom ? 1 : 0;
}
BENCHMARK(BM_TakeTurnMiddleGame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The slow case. A seat whose every stack is hemmed in (no neighbour the target choice would
// move to) makes the search run through every window down to the last pass. The search finds
// one cell per distinct score, so the position holds as many distinct scores as fit, highest
// first in scan order so that each window finds the next one down, on the late columns so that
// each scan runs long. Each stack sits in the middle of its own plus of five cells (the pluses
// tile the board), so its four neighbours are chosen freely from those that give it no target.

struct Recipe {
    int Stack = 0;
    std::string Neighbours[4];
};

// The neighbour tokens that leave a stack of u without a target, one per NeighbourValue.
std::map<int, std::string> HemmingNeighbours(int u) {
    std::vector<std::string> tokens = {"~"};
    for (int n = 0; n <= 9; ++n) {
        for (const char* kind : {".", "b"}) {
            tokens.push_back(kind + std::to_string(n));
            tokens.push_back(kind + std::to_string(n) + "*");
        }
    }
    TestComputer player(0, 1);
    std::map<int, std::string> byValue;
    for (const std::string& t : tokens) {
        auto board = BoardFromText("a" + std::to_string(u) + " " + t);
        if (player.MoveValue(*board, 1, 0, u, 1) > 0) {
            continue;
        }
        const int attack = board->GetUnits(1, 0) + (board->IsFort(1, 0) ? 2 : 0);
        if (t != "~" && u > attack) {
            continue;  // a direct attack for temper 1
        }
        byValue.emplace(player.NeighbourValue(*board, 1, 0, u), t);
    }
    return byValue;
}

// One recipe per distinct score, highest first.
std::vector<std::pair<ComputerPlayer::Score, Recipe>> DistinctScores() {
    const int stackFactor[] = {0, 5, 4, 3, 3, 3, 2, 2, 2};
    std::map<ComputerPlayer::Score, Recipe> byScore;
    for (int u = 1; u <= 8; ++u) {
        std::vector<std::pair<int, std::string>> options;
        for (const auto& entry : HemmingNeighbours(u)) {
            options.push_back(entry);
        }
        const std::size_t k = options.size();
        for (std::size_t a = 0; a < k; ++a) {
            for (std::size_t b = a; b < k; ++b) {
                for (std::size_t c = b; c < k; ++c) {
                    for (std::size_t d = c; d < k; ++d) {
                        const ComputerPlayer::Score s =
                            static_cast<ComputerPlayer::Score>(stackFactor[u]) * options[a].first *
                            options[b].first * options[c].first * options[d].first;
                        Recipe r;
                        r.Stack = u;
                        r.Neighbours[0] = options[a].second;
                        r.Neighbours[1] = options[b].second;
                        r.Neighbours[2] = options[c].second;
                        r.Neighbours[3] = options[d].second;
                        byScore.emplace(s, r);
                    }
                }
            }
        }
    }
    std::vector<std::pair<ComputerPlayer::Score, Recipe>> sorted(byScore.rbegin(), byScore.rend());
    return sorted;
}

std::unique_ptr<Units> SlowPosition(std::size_t* placed) {
    constexpr int Side = 60;
    Position pos;
    pos.Width = pos.Height = Side;
    pos.Cells.resize(Side * Side);
    for (auto& c : pos.Cells) {
        c.Water = true;
    }
    // Plus centres: (x + 2y) mod 5 == 0 tiles the plane; keep those whose plus is on the board.
    std::vector<std::pair<int, int>> centres;
    for (int x = 1; x < Side - 1; ++x) {
        for (int y = 1; y < Side - 1; ++y) {
            if ((x + 2 * y) % 5 == 0) {
                centres.emplace_back(x, y);
            }
        }
    }
    const auto scores = DistinctScores();
    const std::size_t count = std::min(scores.size(), centres.size());
    const std::size_t first = centres.size() - count;
    const int dx[] = {-1, 1, 0, 0};
    const int dy[] = {0, 0, -1, 1};
    for (std::size_t i = 0; i < count; ++i) {
        const auto [x, y] = centres[first + i];
        const Recipe& r = scores[i].second;
        CellContent& centre = pos.At(x, y);
        centre = {1, r.Stack, false, false};
        for (int k = 0; k < 4; ++k) {
            pos.At(x + dx[k], y + dy[k]) = PositionFromText(r.Neighbours[k]).At(0, 0);
        }
    }
    *placed = count;
    return MakeBoard(pos);
}

void BM_TakeTurnSlowestFallback(benchmark::State& state) {
    std::size_t placed = 0;
    auto board = SlowPosition(&placed);
    TestComputer player(0, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.TakeTurn(board.get()));
    }
    // Asked again rather than kept from the loop: GCC's sanitizer build loses a value written
    // back through DoNotOptimize.
    const int result = player.TakeTurn(board.get());
    state.counters["distinct_scores"] = static_cast<double>(placed);
    state.counters["top_score"] = static_cast<double>(DistinctScores().front().first);
    state.counters["planned"] = result == gsComputerFrom ? 1 : 0;
}
BENCHMARK(BM_TakeTurnSlowestFallback)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
