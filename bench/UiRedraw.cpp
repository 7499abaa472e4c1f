// A full redraw of a busy 60 x 60 board on a 1920 x 1080 board image, the canvas's quick way and
// the painter's way, beside a plain fill.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "board/Random.h"
#include "players/HumanPlayer.h"
#include "ui/MainWindow.h"
#include "vcl/Controls.h"

namespace {

constexpr int ImageWidth = 1920;
constexpr int ImageHeight = 1080;

// A main window whose off-screen picture is 1920 x 1080, showing a four-seat 60 x 60 game with
// every kind of cell: water, neutral land, owned land with 0 to 9 units, forts.
struct BusyBoard {
    Game Played;
    MainWindow Main{Played};
    BusyBoard() {
        Main.BoardImage->SetClientWidth(ImageWidth);
        Main.BoardImage->SetClientHeight(ImageHeight);
        Main.OnActivate(nullptr);
        GamePosition position;
        position.SeatCount = 4;
        position.Board = Units(60, 60, 4);
        Units& board = position.Board;
        board.GenerateTerrain();
        for (int x = 0; x < 60; ++x) {
            for (int y = 0; y < 60; ++y) {
                if (board.GetTerrain(x, y) == tWater) {
                    continue;
                }
                board.SetOwner(x, y, (x / 15 + y / 20) % 5);
                board.SetUnits(x, y, (x * 7 + y * 3) % 10);
                if ((x + y) % 17 == 0) {
                    board.SetFort(x, y, 1);
                }
            }
        }
        for (std::size_t i = 0; i < 4; ++i) {
            position.Seats[i] = std::make_unique<HumanPlayer>(
                static_cast<int>(i), static_cast<int>(i), "Player " + std::to_string(i + 1));
        }
        Played.SetPosition(std::move(position));
        Main.View().FitCells();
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

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
