// A full redraw of a busy 60 x 60 board on a 1920 x 1080 board image, the canvas's quick way and
// the painter's way, beside a plain fill; and the redraws one move brings.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "board/Random.h"
#include "common/BoardText.h"
#include "players/HumanPlayer.h"
#include "ui/window/MainWindow.h"
#include "vcl/Controls.h"

namespace {

constexpr int ImageWidth = 1920;
constexpr int ImageHeight = 1080;

// Drawn cell by cell, so that the board's totals are the sums of its cells.
Position BusyCells() {
    GameBoard terrain(60, 60, 4);
    terrain.GenerateTerrain();
    Position cells{60, 60, 4, std::vector<CellContent>(60 * 60)};
    for (int x = 0; x < 60; ++x) {
        for (int y = 0; y < 60; ++y) {
            CellContent& cell = cells.At(x, y);
            if (terrain.GetTerrain(x, y) == Terrain::Water) {
                cell.Water = true;
                continue;
            }
            cell.Owner = (x / 15 + y / 20) % 5;
            cell.Count = (x * 7 + y * 3) % 10;
            cell.Fort = (x + y) % 17 == 0;
        }
    }
    return cells;
}

// A main window whose off-screen picture is 1920 x 1080, showing a four-seat 60 x 60 game with
// every kind of cell: water, neutral land, owned land with 0 to 9 units, forts.
struct BusyBoard {
    Game Played;
    MainWindow Main{Played};
    Position Cells = BusyCells();
    BusyBoard() {
        Main.BoardImage->SetClientWidth(ImageWidth);
        Main.BoardImage->SetClientHeight(ImageHeight);
        Main.OnActivate(nullptr);
        Deal();
        Main.View().FitCells();
    }
    // The busy position afresh, on the same terrain: moves and reinforcements change it.
    void Deal() {
        GamePosition position;
        position.SeatCount = 4;
        position.Board = *MakeBoard(Cells);
        for (std::size_t i = 0; i < 4; ++i) {
            position.Seats[i] = std::make_unique<HumanPlayer>(
                static_cast<int>(i), static_cast<int>(i), "Player " + std::to_string(i + 1));
        }
        Played.SetPosition(std::move(position));
    }
};

BusyBoard& Board() {
    static BusyBoard board;
    return board;
}

// The whole redraw with the canvas's quick way on or off.
void Redraw(benchmark::State& state, bool fast) {
    MainWindow& main = Board().Main;
    main.View().Picture()->Fast = fast;
    main.BoardImage->Canvas()->Fast = fast;
    for (auto _ : state) {
        main.View().Invalidate(true);
        main.View().Paint();
    }
    main.View().Picture()->Fast = main.BoardImage->Canvas()->Fast = true;
}

void FullRedraw(benchmark::State& state) {
    Redraw(state, true);
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond);

// Every call through the toolkit's painter: the reference the quick way paints like.
void FullRedrawPlain(benchmark::State& state) {
    Redraw(state, false);
}
BENCHMARK(FullRedrawPlain)->Unit(benchmark::kMillisecond);

// The redraws one move brings, as the window makes them after each click of a move: the source
// chosen, then the units moved to the destination. A seat moves one unit to a neighbour of its
// own and back the next time round; the moves go to the game directly, and only the redraws are
// timed. A move that ends a fifth round (its reinforcement redraws all) is left untimed. Each
// run starts from the busy position, whose cells the reinforcements of a long run fill up.
void OneMoveRedraw(benchmark::State& state) {
    BusyBoard& busy = Board();
    busy.Deal();
    MainWindow& main = busy.Main;
    Game& game = busy.Played;
    // For each seat a pair of its own neighbouring cells of 2 to 8 units.
    std::array<std::pair<Cell, Cell>, 4> pairs{};
    for (int seat = 0; seat < 4; ++seat) {
        bool found = false;
        for (int x = 0; x + 1 < 60 && !found; ++x) {
            for (int y = 0; y < 60 && !found; ++y) {
                const GameBoard& b = game.Board();
                const auto ok = [&](int cx, int cy) {
                    return b.GetOwner(cx, cy) == seat + 1 && !b.IsFort(cx, cy) &&
                           b.GetUnits(cx, cy) >= 2 && b.GetUnits(cx, cy) <= 8;
                };
                if (ok(x, y) && ok(x + 1, y)) {
                    pairs[static_cast<std::size_t>(seat)] = {{x, y}, {x + 1, y}};
                    found = true;
                }
            }
        }
        if (!found) {
            state.SkipWithError("no pair of cells for a seat");
            return;
        }
    }
    main.View().Invalidate(true);
    main.View().Paint();
    std::array<bool, 4> back{};
    // The seconds the redraws of the next move take.
    const auto move = [&] {
        const bool reinforces = game.CurrentSeat() == game.SeatCount() - 1 && game.Round() % 5 == 4;
        const auto seat = static_cast<std::size_t>(game.CurrentSeat());
        auto [from, to] = pairs[seat];
        if (back[seat]) {
            std::swap(from, to);
        }
        back[seat] = !back[seat];
        std::chrono::steady_clock::duration drawing{};
        const auto redraw = [&] {
            const auto start = std::chrono::steady_clock::now();
            main.View().Invalidate(reinforces);
            main.View().Paint();
            drawing += std::chrono::steady_clock::now() - start;
        };
        game.ChooseSource(from);
        redraw();
        game.Play({from, to, 1});
        redraw();
        return std::chrono::duration<double>(drawing).count();
    };
    for (auto _ : state) {
        if (game.CurrentSeat() == game.SeatCount() - 1 && game.Round() % 5 == 4) {
            move();
        }
        state.SetIterationTime(move());
    }
}
// The clicks between the timed redraws take far longer than the redraws: a shorter timed total
// keeps a run of repetitions to minutes.
BENCHMARK(OneMoveRedraw)->UseManualTime()->MinTime(0.05)->Unit(benchmark::kMillisecond);

// The floor: one block fill of the same picture by the toolkit's painter.
void PlainFill(benchmark::State& state) {
    TCanvas& picture = *Board().Main.View().Picture();
    picture.Fast = false;
    const TRect all{0, 0, picture.Width(), picture.Height()};
    for (auto _ : state) {
        picture.FillRect(all, 0x000000);
        benchmark::DoNotOptimize(picture.Pixel(0, 0));
    }
    picture.Fast = true;
}
BENCHMARK(PlainFill)->Unit(benchmark::kMillisecond);

// The same fill the canvas's quick way, as the redraw clears the black around the grid.
void QuickFill(benchmark::State& state) {
    TCanvas& picture = *Board().Main.View().Picture();
    const TRect all{0, 0, picture.Width(), picture.Height()};
    for (auto _ : state) {
        picture.FillRect(all, 0x000000);
        benchmark::DoNotOptimize(picture.Pixel(0, 0));
    }
}
BENCHMARK(QuickFill)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
