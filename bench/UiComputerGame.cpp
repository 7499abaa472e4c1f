// Games of four computer seats on 60 x 60 at full speed: in the window, drawing every move on a
// 1920 x 1080 board image, beside the game alone as the headless runner plays it.
#include <benchmark/benchmark.h>

#include <QStandardPaths>
#include <cstdlib>
#include <memory>

#include "game/Game.h"
#include "ui/follow/Pace.h"
#include "ui/follow/PlayFollower.h"
#include "ui/window/MainWindow.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"

namespace {

NewGameSettings FourComputers() {
    NewGameSettings settings;
    settings.SeatCount = 4;
    for (int i = 0; i < 4; ++i) {
        settings.Seats[static_cast<std::size_t>(i)] = {"Player " + std::to_string(i + 1), i,
                                                       PlayerType::Computer};
    }
    settings.Width = settings.Height = 60;
    return settings;
}

// Each seat's start cross on the first cell it may take, scanning from its own corner, as the
// headless runner places them.
void PlaceStarts(Game& game) {
    const int w = game.Board().GetWidth();
    const int h = game.Board().GetHeight();
    for (int seat = 0; seat < game.SeatCount(); ++seat) {
        const bool xDown = seat == 0 || seat == 3;
        const bool yDown = seat == 0 || seat == 2;
        bool placed = false;
        for (int i = 0; i < w && !placed; ++i) {
            for (int j = 0; j < h && !placed; ++j) {
                const Cell cell{xDown ? w - 1 - i : i, yDown ? h - 1 - j : j};
                if (game.ValidStart(cell)) {
                    game.Place(cell);
                    placed = true;
                }
            }
        }
    }
}

// Counts the goes that passed on: one a move (or a refused one).
struct MoveCounter {
    explicit MoveCounter(Game& game) : Watched(game) {
        Id = game.Watch([this](const GameChange& change) { Moves += change.CurrentSeat; });
    }
    ~MoveCounter() { Watched.Unwatch(Id); }
    Game& Watched;
    int Id;
    long Moves = 0;
};

// Each iteration one idle call: a step of a move (source or destination) or of a placement.
template <typename Step, typename Start>
void Play(benchmark::State& state, Game& game, Step step, Start start) {
    MoveCounter counter(game);
    start();
    long steps = 0;
    for (auto _ : state) {
        // A game over, or one whose seats keep being refused, makes way for a new one.
        if (game.State() == GameState::GameOver || ++steps > 200000) {
            steps = 0;
            state.PauseTiming();
            start();
            state.ResumeTiming();
        }
        step();
    }
    state.counters["moves"] =
        benchmark::Counter(static_cast<double>(counter.Moves), benchmark::Counter::kIsRate);
}

void InTheWindow(benchmark::State& state) {
    Game game;
    MainWindow main(game);
    Application->OnIdle = nullptr;
    main.BoardImage->SetClientWidth(1920);
    main.BoardImage->SetClientHeight(1080);
    main.OnActivate(&main);
    main.Following().Pace().SetSpeed(ComputerSpeed::Instant);
    Play(
        state, game, [&] { main.Idle(); },
        [&] {
            main.StartNewGame(FourComputers());
            PlaceStarts(game);
            main.View().Resize(1920, 1080);
            main.OnPaint(&main);
        });
}
BENCHMARK(InTheWindow)->Unit(benchmark::kMicrosecond)->MinTime(3);

void GameAlone(benchmark::State& state) {
    Game game;
    game.StartUp();
    Play(
        state, game, [&] { game.Idle(); },
        [&] {
            game.NewGame(FourComputers());
            PlaceStarts(game);
        });
}
BENCHMARK(GameAlone)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The speed and the other choices are not the user's.
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
