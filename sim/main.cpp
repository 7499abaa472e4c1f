// quorvane-sim: whole games between computer seats on the main window's own code, no display.
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "sim/Options.h"
#include "ui/Quorvane.h"

namespace {

// The window is never shown; this size only gives the board image room for cells of a few
// pixels even on a 60-row grid.
constexpr int FormWidth = 1280;
constexpr int FormHeight = 800;

int Fail(const std::string& message) {
    std::fprintf(stderr, "quorvane-sim: %s\n", message.c_str());
    return 2;
}

// The first cell in the seat's reinforcement scan order that may take its start cross.
std::optional<std::pair<int, int>> DefaultStart(const TMain& main, int seat) {
    const int w = main.MapWidth;
    const int h = main.MapHeight;
    const bool xDown = seat == 0 || seat == 3;
    const bool yDown = seat == 0 || seat == 2;
    for (int i = 0; i < w; ++i) {
        const int x = xDown ? w - 1 - i : i;
        for (int j = 0; j < h; ++j) {
            const int y = yDown ? h - 1 - j : j;
            if (main.ValidStart(x, y)) {
                return std::pair{x, y};
            }
        }
    }
    return std::nullopt;
}

void Idle(TMain& main) {
    Application->Dispatch([&main] {
        bool done = true;
        main.IdleCB(nullptr, done);
    });
}

}  // namespace

int main(int argc, char** argv) {
    SimOptions options;
    if (const std::string error = ParseSimOptions(argc, argv, options); !error.empty()) {
        return Fail(error);
    }

    std::ofstream logFile;
    std::ostream* log = nullptr;
    if (options.LogFile == "-") {
        log = &std::cout;
    } else if (!options.LogFile.empty()) {
        logFile.open(options.LogFile, std::ios::binary | std::ios::trunc);
        if (!logFile) {
            return Fail("cannot write the log file '" + options.LogFile + "'");
        }
        log = &logFile;
    }

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The toolkit's own notes (no runtime folder, fonts) are noise on a runner's error stream.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    TApplication app(qtArgc, qtArgv);
    app.SetTitle("Quorvane");
    std::string lastMessage;
    app.OnMessage = [&lastMessage](const std::string& message) {
        lastMessage = message;
        std::fprintf(stderr, "quorvane-sim: %s\n", message.c_str());
    };

    TMain main;
    // The runner alone calls the idle handler: terrain, garrisons and tempers depend on how
    // many draws came before them.
    app.OnIdle = nullptr;
    main.SetBounds(0, 0, FormWidth, FormHeight);
    main.ResizeCB(nullptr);
    main.FormActiveCB(nullptr);
    for (int i = 0; i < options.Idle; ++i) {
        Idle(main);
    }

    if (!options.LoadFile.empty()) {
        if (!main.LoadGame(options.LoadFile)) {
            // A refused file has been named on the error stream already.
            return lastMessage.empty() ? Fail("cannot open '" + options.LoadFile + "'") : 2;
        }
    } else {
        NewGameSettings settings;
        settings.NumPlayers = options.Seats;
        for (int i = 0; i < 4; ++i) {
            settings.Names[i] = "Player " + std::to_string(i + 1);
            settings.Colours[i] = i;
            settings.Types[i] = 1;
        }
        settings.Width = options.Width;
        settings.Height = options.Height;
        main.SetUpGame(settings);
        for (int seat = 0; seat < options.Seats; ++seat) {
            std::pair<int, int> cell;
            if (seat < static_cast<int>(options.Starts.size())) {
                cell = options.Starts[seat];
                if (!main.ValidStart(cell.first, cell.second)) {
                    return Fail("seat " + std::to_string(seat) + " cannot start at " +
                                std::to_string(cell.first) + "," + std::to_string(cell.second));
                }
            } else if (auto found = DefaultStart(main, seat)) {
                cell = *found;
            } else {
                return Fail("no valid start is left for seat " + std::to_string(seat));
            }
            main.MouseDownCB(nullptr, mbLeft, 0, cell.first * main.CellWidth,
                             cell.second * main.CellHeight);
        }
    }

    long long moves = 0;
    // A seat whose moves keep being refused never finishes a round; it cannot be driven.
    constexpr long long MaxStepsWithoutRound = 1000000;
    long long stepsThisRound = 0;
    int lastTurn = main.Turn;
    std::string result;
    for (;;) {
        if (main.GameState == gsGameOver) {
            result = "won " + std::to_string(main.CurrentPlayer);
            break;
        }
        if (main.Turn >= options.Rounds) {
            result = "stopped";
            break;
        }
        if (main.Turn != lastTurn) {
            lastTurn = main.Turn;
            stepsThisRound = 0;
        }
        if ((main.GameState != gsComputerFrom && main.GameState != gsComputerTo) ||
            ++stepsThisRound > MaxStepsWithoutRound) {
            result = "stalled " + std::to_string(main.CurrentPlayer);
            break;
        }
        if (main.GameState == gsComputerTo) {
            if (log) {
                Player& seat = *main.Players[main.CurrentPlayer];
                int fx = 0, fy = 0, tx = 0, ty = 0;
                seat.GetFrom(fx, fy);
                seat.GetTo(tx, ty);
                *log << main.Turn << ' ' << main.CurrentPlayer << ' ' << fx << ' ' << fy << ' '
                     << tx << ' ' << ty << ' ' << seat.GetMoveCount() << '\n';
            }
            ++moves;
        }
        Idle(main);
    }

    if (log) {
        log->flush();
    }
    std::cout << "result: " << result << " rounds " << main.Turn << " moves " << moves << '\n';
    std::cout.flush();
    // The save comes after the result line, so that its failure is the last word.
    if (!options.SaveFile.empty() && !main.WriteGame(options.SaveFile)) {
        return 2;  // named on the error stream by the save itself
    }
    return 0;
}
