// The runner's arena: many games between chosen kinds of computer seat, on every core, and the
// table of how each kind did.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The kinds of computer seat the arena sets against each other.
enum class SeatKind {
    Merger,        // temper 0, fixed
    Attacker,      // temper 1, fixed
    Weigher,       // temper 2, fixed
    RandomTemper,  // the temper drawn as a new game draws it
    Strong,        // the seat that looks ahead
};
std::string_view SeatKindName(SeatKind kind);
std::optional<SeatKind> SeatKindNamed(std::string_view name);

struct BoardSize {
    int Width = 24;
    int Height = 20;
    bool operator==(const BoardSize&) const = default;
};

struct ArenaOptions {
    int Games = 0;
    // The seats' kinds to choose from; a kind may stand more than once.
    std::vector<SeatKind> Kinds{SeatKind::Merger, SeatKind::Attacker, SeatKind::Weigher};
    std::vector<BoardSize> Sizes{BoardSize{}};
    std::vector<int> SeatCounts{2};
    int Rounds = 1000;  // a game still running after this many rounds ends at the limit
    int Jobs = 1;       // games played at once
    std::uint32_t Seed = 1;
};

// Reads argv[1..] of `quorvane-sim --arena GAMES ...`; an empty text on success, else one line
// that says what was wrong. Jobs default to one per processor.
std::string ParseArenaOptions(int argc, const char* const* argv, ArenaOptions& options);
// Whether the command line asks for the arena rather than one game.
bool WantsArena(int argc, const char* const* argv);

// One game's seats and board. Seat s is played by Kinds[Entries[s]].
struct Lineup {
    BoardSize Size;
    std::vector<int> Entries;
    int Board = 0;  // which of the (size, seat count) pairs, for the game's terrain
};

// Every distinct order of the kinds over the seats, for each board size and seat count: so each
// kind sits in each seat, and so moves first, equally often. Game g plays Schedule[g % size],
// the games of one pass through the schedule on the same terrain of each board.
std::vector<Lineup> ArenaSchedule(const ArenaOptions& options);

enum class ArenaEnd {
    Won,
    Stalled,
    RoundLimit,
    NoRoom,  // board after board left some seat no room for its start: nothing was played
};

struct SeatRecord {
    int Entry = 0;
    long long Plans = 0;
    double PlanSeconds = 0;
    double WorstPlan = 0;
    std::vector<float> PlanMicroseconds;  // each plan's, for the median
    int Land = 0;                         // at the end
};

struct GameRecord {
    ArenaEnd End = ArenaEnd::RoundLimit;
    int Seat = -1;  // the winner, or the seat that could not be driven
    int Rounds = 0;
    std::vector<SeatRecord> Seats;
};

// Plays game number g of the arena; everything it draws comes from a source of its own.
GameRecord PlayArenaGame(const ArenaOptions& options, const std::vector<Lineup>& schedule,
                         int game);

// Plays every game on options.Jobs threads; the records are in game order whatever the jobs.
std::vector<GameRecord> RunArena(const ArenaOptions& options);

// The table: a summary line, a line per kind, and the games per second (seconds: the run's
// wall-clock time). Only the last three columns of the kind lines and the last two lines hold
// timings.
std::string ArenaTable(const ArenaOptions& options, const std::vector<GameRecord>& games,
                       double seconds);

// `quorvane-sim --arena ...` whole: parse, play, print; the exit status.
int RunArenaCommand(int argc, const char* const* argv);
