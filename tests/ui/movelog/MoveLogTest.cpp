// The move list against the headless runner's log: one game played in the window at a paced
// speed and by the runner at its own, compared move for move and by the saved game at the end.
//
// Terrain, garrisons and tempers depend on every draw of the program's random source since the
// program started: the test puts the source back to its first draw, where the runner starts.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QListView>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "board/Random.h"
#include "game/SavedGame.h"
#include "sim/SimProcess.h"
#include "ui/follow/HandTimer.h"
#include "ui/follow/MoveList.h"
#include "ui/follow/PlayFollower.h"
#include "ui/window/MainWindow.h"
#include "vcl/Controls.h"

namespace {

constexpr int Width = 16;
constexpr int Height = 12;
constexpr int IdleCalls = 3;
constexpr int Rounds = 40;

// The first start the seat may take, from the top left for seat 0 and the bottom right for
// seat 1, so that the two crosses stand apart.
Cell StartFor(const Game& game, int seat) {
    for (int i = 0; i < Width * Height; ++i) {
        const int k = seat == 0 ? i : Width * Height - 1 - i;
        const Cell cell{k / Height, k % Height};
        if (game.ValidStart(cell)) {
            return cell;
        }
    }
    ADD_FAILURE() << "no start for seat " << seat;
    return {};
}

std::vector<std::vector<int>> LogLines(const std::string& text) {
    std::vector<std::vector<int>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::vector<int> values;
        for (int v; fields >> v;) {
            values.push_back(v);
        }
        EXPECT_EQ(values.size(), 7u) << line;
        lines.push_back(values);
    }
    return lines;
}

}  // namespace

TEST(MoveLog, TheMoveListAndTheRunnersLogTellTheSameGame) {
    ProgramRandom() = RandomSource();
    const std::filesystem::path dir = FreshTestFolder("qv-movelog-");

    Game game;
    MainWindow window(game);
    Application->OnIdle = nullptr;
    auto owned = std::make_unique<HandTimer>();
    HandTimer& timer = *owned;
    PlayFollower& follow = window.Following();
    follow.Pace().SetTimer(std::move(owned));
    follow.ChooseSpeed(ComputerSpeed::Normal);
    window.OnActivate(&window);
    for (int i = 0; i < IdleCalls; ++i) {
        Application->Dispatch([&] { window.Idle(); });
    }

    NewGameSettings settings;
    for (int i = 0; i < MaxSeats; ++i) {
        settings.Seats[static_cast<std::size_t>(i)] = {"Player " + std::to_string(i + 1), i,
                                                       PlayerType::Computer};
    }
    settings.Width = Width;
    settings.Height = Height;
    ASSERT_TRUE(window.StartNewGame(settings));
    std::string starts;
    const int cell = window.View().Grid().CellWidth;
    ASSERT_GT(cell, 0);
    for (int seat = 0; seat < 2; ++seat) {
        const Cell start = StartFor(game, seat);
        starts += " --start " + std::to_string(start.X) + "," + std::to_string(start.Y);
        Application->Dispatch([&] {
            window.BoardImage->OnMouseDown(window.BoardImage, mbLeft, 0, start.X * cell,
                                           start.Y * cell);
        });
    }
    // Every step waits on the timer; the runner makes them all at once.
    for (int i = 0; i < 100000 && game.Round() < Rounds && game.PendingMove(); ++i) {
        Application->Dispatch([&] { window.Idle(); });
        timer.FireNow();
    }
    ASSERT_EQ(game.Round(), Rounds) << "the game ran its rounds";
    ASSERT_FALSE(timer.Started.empty());
    ASSERT_TRUE(window.SaveGame((dir / "window.QVG").string()));

    const SimResult sim =
        RunSim(dir, "--seats 2 --width " + std::to_string(Width) + " --height " +
                        std::to_string(Height) + " --idle " + std::to_string(IdleCalls) + starts +
                        " --rounds " + std::to_string(Rounds) + " --log " +
                        (dir / "log.txt").string() + " --save " + (dir / "sim.QVG").string());
    ASSERT_EQ(sim.Status, 0) << sim.Err;
    const std::vector<std::vector<int>> log = LogLines(Slurp(dir / "log.txt"));

    const MoveListModel& list = follow.MoveList().Model();
    ASSERT_EQ(list.Count(), static_cast<int>(log.size()));
    ASSERT_GT(list.Count(), 2 * Rounds - 2);
    for (int i = 0; i < list.Count(); ++i) {
        const MoveEntry& entry = list.At(i);
        const std::vector<int> listed = {entry.Round,       entry.Seat,      entry.Made.From.X,
                                         entry.Made.From.Y, entry.Made.To.X, entry.Made.To.Y,
                                         entry.Made.Count};
        ASSERT_EQ(listed, log[static_cast<std::size_t>(i)]) << "move " << i;
        const std::vector<int>& m = log[static_cast<std::size_t>(i)];
        const std::string said = "Turn " + std::to_string(m[0]) + "  Player " +
                                 std::to_string(m[1] + 1) + "  " + CellName(m[2], m[3]) + " to " +
                                 CellName(m[4], m[5]) + "  " + std::to_string(m[6]) + " unit";
        const std::string line =
            follow.MoveList().View()->model()->index(i, 0).data().toString().toStdString();
        ASSERT_EQ(line.substr(0, said.size()), said) << "move " << i;
    }
    EXPECT_EQ(Slurp(dir / "window.QVG"), Slurp(dir / "sim.QVG")) << "the same game at the end";
    std::filesystem::remove_all(dir);
}
