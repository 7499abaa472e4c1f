// How long a computer seat takes to plan one move, its search beside the literal one it replaced:
// a middle game on 24 x 20, and on 60 x 60 the slowest fall-back search that could be built, a
// checkerboard of hemmed-in stacks that share the top score, a board of full stacks, and the
// slowest go found in games.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board/GameBoard.h"
#include "board/Random.h"
#include "common/BoardText.h"
#include "common/LiteralComputer.h"
#include "common/RandomBoards.h"
#include "players/TestComputer.h"

namespace {

// The seat's search, and the literal one it must agree with.
struct Seat {
    TestComputer Player;
    Seat(int index, int temper) : Player(index, temper) {}
    bool Plan(GameBoard& board) { return Player.TakeTurn(board).has_value(); }
};
struct Literal {
    LiteralComputer Player;
    Literal(int index, int temper) : Player(index, temper) {}
    bool Plan(GameBoard& board) { return Player.TakeTurn(&board); }
};

const std::vector<int> GameTempers = {1, 0, 2, 1};

// Computer seats of the given tempers play the given number of goes on fresh terrain of the
// given size, from the random source's first draw, so the position does not depend on what ran
// before.
std::unique_ptr<GameBoard> PlayedGame(int width, int height, const std::vector<int>& tempers,
                                      unsigned seed, int goes) {
    ProgramRandom() = RandomSource();
    const int players = static_cast<int>(tempers.size());
    auto board = std::make_unique<GameBoard>(width, height, players);
    std::mt19937 rng(seed);
    while (!SetUpRandomGame(*board, rng)) {
    }
    std::vector<std::unique_ptr<TestComputer>> seats;
    for (int i = 0; i < players; ++i) {
        seats.push_back(std::make_unique<TestComputer>(i, tempers[static_cast<std::size_t>(i)]));
    }
    int current = 0;
    int round = 0;
    for (int go = 0; go < goes; ++go) {
        if (board->PlayerStatus(current) == SeatStatus::CanMove) {
            const Plan p = PlanOf(*seats[static_cast<std::size_t>(current)], *board);
            if (p.Planned) {
                board->MoveUnits(p.FromX, p.FromY, p.ToX, p.ToY, p.Count);
            }
        }
        current = (current + 1) % players;
        if (current == 0 && ++round % 5 == 0) {
            board->Reinforce();
        }
    }
    return board;
}

// Plans on the board over and over; the counters say what the position holds.
template <class Planner>
void PlanRepeatedly(benchmark::State& state, GameBoard& board, int seat, int temper) {
    Planner planner(seat, temper);
    for (auto _ : state) {
        benchmark::DoNotOptimize(planner.Plan(board));
    }
    // Asked again rather than kept from the loop: GCC's sanitizer build loses a value written
    // back through DoNotOptimize.
    const bool planned = planner.Plan(board);
    state.counters["own_cells"] = board.GetPlayerLand(seat);
    state.counters["planned"] = planned ? 1 : 0;
}

// Four computer seats play 120 rounds: a middle game, all seats still in, with fronts between
// them and most of the neutral land still to take.
template <class Planner>
void BM_TakeTurnMiddleGame(benchmark::State& state) {
    static const std::unique_ptr<GameBoard> board = PlayedGame(24, 20, {0, 1, 2, 0}, 5, 480);
    PlanRepeatedly<Planner>(state, *board, static_cast<int>(state.range(0)), 1);
    state.counters["land_cells"] = board->GetLandCells();
}
BENCHMARK_TEMPLATE(BM_TakeTurnMiddleGame, Literal)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_TakeTurnMiddleGame, Seat)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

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
        if (player.Scorer().MoveValue(*board, 1, 0, u, 1) > 0) {
            continue;
        }
        const int attack = board->GetUnits(1, 0) + (board->IsFort(1, 0) ? 2 : 0);
        if (t != "~" && u > attack) {
            continue;  // a direct attack for temper 1
        }
        byValue.emplace(player.Scorer().NeighbourValue(*board, 1, 0, u), t);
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

std::unique_ptr<GameBoard> SlowPosition(std::size_t* placed) {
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

template <class Planner>
void BM_TakeTurnSlowestFallback(benchmark::State& state) {
    static std::size_t placed = 0;
    static const std::unique_ptr<GameBoard> board = SlowPosition(&placed);
    PlanRepeatedly<Planner>(state, *board, 0, static_cast<int>(state.range(0)));
    state.counters["distinct_scores"] = static_cast<double>(placed);
    state.counters["top_score"] = static_cast<double>(DistinctScores().front().first);
}
BENCHMARK_TEMPLATE(BM_TakeTurnSlowestFallback, Literal)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_TakeTurnSlowestFallback, Seat)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every own cell a stack of 3 whose neighbours are neutral stacks of 8: no stack has a target,
// and all but those on the edge share the top score of 30,000, so the fall-back search finds no
// window below it and goes to the last pass. In scan order the cells alternate between own and
// neutral.
std::unique_ptr<GameBoard> Checkerboard(bool mixed) {
    constexpr int Side = 60;
    Position pos;
    pos.Width = pos.Height = Side;
    pos.Cells.resize(Side * Side);
    std::mt19937 rng(3);
    for (int x = 0; x < Side; ++x) {
        for (int y = 0; y < Side; ++y) {
            if (!mixed) {
                pos.At(x, y) = (x + y) % 2 == 0 ? CellContent{1, 3} : CellContent{0, 8};
            } else if ((x + y) % 2 == 0) {
                pos.At(x, y) = {1, static_cast<int>(rng() % 4) + 1};
            } else {
                const int owner = rng() % 3 == 0 ? 2 : 0;
                const int count = static_cast<int>(rng() % 5) + 5;
                pos.At(x, y) = {owner, count, false, rng() % 4 == 0};
            }
        }
    }
    return MakeBoard(pos);
}

template <class Planner>
void BM_TakeTurnCheckerboard(benchmark::State& state) {
    static const std::unique_ptr<GameBoard> board = Checkerboard(false);
    PlanRepeatedly<Planner>(state, *board, 0, static_cast<int>(state.range(0)));
}
BENCHMARK_TEMPLATE(BM_TakeTurnCheckerboard, Literal)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_TakeTurnCheckerboard, Seat)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same checkerboard with stacks of 1 to 4 among neutral and enemy stacks of 5 to 9, some on
// forts: still no target and no direct move anywhere, but hundreds of distinct scores, many
// shared, for the fall-back search to go down one window after another.
template <class Planner>
void BM_TakeTurnMixedCheckerboard(benchmark::State& state) {
    static const std::unique_ptr<GameBoard> board = Checkerboard(true);
    PlanRepeatedly<Planner>(state, *board, 0, static_cast<int>(state.range(0)));
}
BENCHMARK_TEMPLATE(BM_TakeTurnMixedCheckerboard, Literal)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_TakeTurnMixedCheckerboard, Seat)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every cell the seat's own and full: the most stacks a seat can hold, none with a target or a
// direct move, all with the same score, so that the fall-back search goes to the last pass.
template <class Planner>
void BM_TakeTurnAllFullStacks(benchmark::State& state) {
    static const std::unique_ptr<GameBoard> board = [] {
        Position pos;
        pos.Width = pos.Height = 60;
        pos.Cells.assign(60 * 60, CellContent{1, 9});
        return MakeBoard(pos);
    }();
    PlanRepeatedly<Planner>(state, *board, 0, static_cast<int>(state.range(0)));
}
BENCHMARK_TEMPLATE(BM_TakeTurnAllFullStacks, Literal)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_TakeTurnAllFullStacks, Seat)->Arg(1)->Unit(benchmark::kMicrosecond);

// The slowest go found for the literal search in the first 16,000 goes of ten 60 x 60 games of
// four seats: seat 0, holding three cells, none of them with a target.
template <class Planner>
void BM_TakeTurnGame60(benchmark::State& state) {
    static const std::unique_ptr<GameBoard> board = PlayedGame(60, 60, GameTempers, 7, 5348);
    PlanRepeatedly<Planner>(state, *board, 0, GameTempers[0]);
}
BENCHMARK_TEMPLATE(BM_TakeTurnGame60, Literal)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_TakeTurnGame60, Seat)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
