// quorvane-sim: whole games between computer seats on the game core, without a window.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

#include "game/Game.h"
#include "files/FileStore.h"
#include "game/SavedGame.h"
#include "sim/Arena.h"
#include "sim/OptionTable.h"
#include "sim/Options.h"
#include "sim/Starts.h"

namespace {

// Returns the exit code 2, so main can report and leave with one return statement. Messages go to
// the error stream and stay out of the log and the result line on standard output.
int Fail(const std::string& message) {
    std::fprintf(stderr, "quorvane-sim: %s\n", message.c_str());
    return 2;
}

// Reads the saved game at path; none, after saying why on the error stream, when it cannot be
// opened or is not a game that can be loaded.
std::optional<SavedGame> ReadGame(const std::string& path) {
    LoadedFile file = ReadGameFile(path);
    if (file.Failure == LoadedFile::Fault::CannotOpen) {
        Fail("cannot open '" + path + "'");
    } else if (file.Failure == LoadedFile::Fault::NotASavedGame) {
        Fail(NotASavedGameText(path));
    }
    return std::move(file.Game);
}

// Prints the reason itself; the caller only has to turn false into an exit code.
bool WriteGame(const Game& game, const std::string& path) {
    std::string reason;
    if (!WriteSavedFile(path, EncodeSavedGame(game), reason)) {
        Fail("'" + path + "' could not be saved: " + reason);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Asked before the options are parsed, so ParseSimOptions never sees the arguments of an arena
    // command.
    if (WantsArena(argc, argv)) {
        return RunArenaCommand(argc, argv);
    }
    SimOptions options;
    if (const std::string error = ParseSimOptions(argc, argv, options); !error.empty()) {
        return Fail(error);
    }
    // Help wins when both are given. Leaving here, before the log is opened, keeps "--help --log
    // x" from emptying an existing x.
    if (options.Help || options.Version) {
        std::cout << (options.Help ? SimHelpText() : SimVersionText());
        return 0;
    }

    std::ofstream logFile;
    std::ostream* log = nullptr;
    // log stays null when no log is wanted, and the loop tests for that. With "-" the log lines
    // share standard output with the result line, which comes after them.
    if (options.LogFile == "-") {
        log = &std::cout;
    } else if (!options.LogFile.empty()) {
        // Binary mode keeps each '\n' a single byte on every platform. Opening before the game is
        // set up makes a path that cannot be written fail before any move is played.
        logFile.open(options.LogFile, std::ios::binary | std::ios::trunc);
        if (!logFile) {
            return Fail("cannot write the log file '" + options.LogFile + "'");
        }
        log = &logFile;
    }

    // The program's own start: terrain, garrisons and tempers depend on how many draws came
    // before them.
    Game game;
    game.StartUp();
    // The idle steps belong between StartUp and the set-up: after NewGame they could no longer
    // shift the draws that the terrain is made from.
    for (int i = 0; i < options.Idle; ++i) {
        game.Idle();
    }

    if (!options.LoadFile.empty()) {
        const std::optional<SavedGame> saved = ReadGame(options.LoadFile);
        // ReadGame has already said why.
        if (!saved) {
            return 2;
        }
        game.Load(*saved);
    } else {
        NewGameSettings settings;
        settings.SeatCount = options.Seats;
        // Fills all MaxSeats entries whatever SeatCount is; the names count from 1, so seat 0 is
        // "Player 1".
        for (int i = 0; i < MaxSeats; ++i) {
            settings.Seats[static_cast<std::size_t>(i)] = {"Player " + std::to_string(i + 1), i,
                                                           PlayerType::Computer};
        }
        settings.Width = options.Width;
        settings.Height = options.Height;
        game.NewGame(settings);
        // Seats are placed in order, and each choice is made after the earlier Place calls, so it
        // is judged on the board as they left it. With three seats and one --start, seat 0 gets
        // that cell and seats 1 and 2 get DefaultStart's.
        for (int seat = 0; seat < options.Seats; ++seat) {
            Cell cell;
            if (seat < static_cast<int>(options.Starts.size())) {
                cell = {options.Starts[static_cast<std::size_t>(seat)].first,
                        options.Starts[static_cast<std::size_t>(seat)].second};
                if (!game.ValidStart(cell)) {
                    return Fail("seat " + std::to_string(seat) + " cannot start at " +
                                std::to_string(cell.X) + "," + std::to_string(cell.Y));
                }
            } else if (auto found = DefaultStart(game, seat)) {
                cell = *found;
            } else {
                return Fail("no valid start is left for seat " + std::to_string(seat));
            }
            game.Place(cell);
        }
    }

    long long moves = 0;
    // A seat whose moves keep being refused never finishes a round; it cannot be driven.
    constexpr long long MaxStepsWithoutRound = 1000000;
    // Counts the passes of the loop since the round number last changed, including those that make
    // no move.
    long long stepsThisRound = 0;
    int lastRound = game.Round();
    std::string result;
    for (;;) {
        // Tested before the round limit, so a game won just as the limit is reached counts as won.
        // With --rounds 0 a new game that is not over stops before its first move.
        if (game.State() == GameState::GameOver) {
            result = "won " + std::to_string(game.CurrentSeat());
            break;
        }
        if (game.Round() >= options.Rounds) {
            result = "stopped";
            break;
        }
        if (game.Round() != lastRound) {
            lastRound = game.Round();
            stepsThisRound = 0;
        }
        const std::optional<Move> move = game.PendingMove();
        // Stalled means no pending move, or more than 1000000 passes within one round.
        if (!move || ++stepsThisRound > MaxStepsWithoutRound) {
            result = "stalled " + std::to_string(game.CurrentSeat());
            break;
        }
        // Passes in other states only go on to Idle, without being logged or counted. The line is
        // written before Idle moves the game on: round 3, seat 1, four units from 2,5 to 2,6 reads
        // "3 1 2 5 2 6 4".
        if (game.State() == GameState::ComputerTo) {
            if (log) {
                *log << game.Round() << ' ' << game.CurrentSeat() << ' ' << move->From.X << ' '
                     << move->From.Y << ' ' << move->To.X << ' ' << move->To.Y << ' ' << move->Count
                     << '\n';
            }
            ++moves;
        }
        game.Idle();
    }

    if (log) {
        log->flush();
    }
    std::cout << "result: " << result << " rounds " << game.Round() << " moves " << moves << '\n';
    std::cout.flush();
    // The save comes after the result line, so that its failure is the last word.
    if (!options.SaveFile.empty() && !WriteGame(game, options.SaveFile)) {
        return 2;
    }
    // "stopped" and "stalled" end with 0 as well; only the result line tells them from a win.
    return 0;
}
