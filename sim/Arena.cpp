// The runner's arena: the schedule of line-ups, one game on a random source of its own, the
// games spread over threads, and the table.
#include "sim/Arena.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <set>
#include <system_error>
#include <thread>

#include <time.h>

#include "board/Random.h"
#include "game/Game.h"
#include "players/ComputerPlayer.h"
#include "players/StrongPlayer.h"
#include "sim/Starts.h"

namespace {

// Turns a command line into options, plays the games and prints how each kind fared.
// RunArenaCommand drives it: the options are checked, then threads take game numbers from a shared
// counter, and under given options the number settles the line-up and the seed of the game. Each
// game fills a GameRecord of its own, into which TimedSeat writes plan times while the seats plan,
// so the records need no lock. ArenaTable folds the records once the threads are joined. Seats
// refer to kinds by index into options.Kinds, so the options must stay unchanged from playing to
// tabulating.
constexpr struct {
    SeatKind Kind;
    std::string_view Name;
} kKindNames[] = {
    {SeatKind::Merger, "merger"},   {SeatKind::Attacker, "attacker"},
    {SeatKind::Weigher, "weigher"}, {SeatKind::RandomTemper, "random"},
    {SeatKind::Strong, "strong"},
};

// Together with the ceiling on jobs this keeps the game counter of RunArena within an int: every
// thread takes one number past the end before it stops, at most 10000000 + 256.
constexpr int MaxArenaGames = 10000000;
constexpr int MaxArenaJobs = 256;
constexpr int MaxArenaRounds = 1000000;
// A new board is drawn while some seat finds no room for its start; a size on which this many
// boards in a row leave no room is refused.
constexpr int MaxBoardDraws = 1000;

// Takes the text only as a whole: "12x" stops short of the end and is refused, as are blanks, a
// leading '+' and a number too large for long long. A minus sign is read, so range checks are left
// to the caller. After a failure value may or may not have been written.
bool ParseInt(std::string_view text, long long& value) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// The parts are views into text and last only as long as it does. Empty parts are kept: "a,,b"
// gives "a", "" and "b", and an empty text gives one empty part. So the result is never empty, and
// a stray comma reaches the caller's check instead of being passed over.
std::vector<std::string_view> SplitList(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto comma = text.find(',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(comma + 1);
    }
}

// Both ends of the range are allowed. An empty return means that value holds the number; otherwise
// the return is the complaint to show.
std::string Ranged(std::string_view name, std::string_view text, long long low, long long high,
                   long long& value) {
    if (!ParseInt(text, value) || value < low || value > high) {
        return std::string(name) + " needs a whole number from " + std::to_string(low) + " to " +
               std::to_string(high) + ", not '" + std::string(text) + "'";
    }
    return {};
}

// An empty return means the option was taken. A number is stored even when its check failed, so
// after a complaint the options are not fit for use; ParseArenaOptions stops at the first one.
std::string ParseOne(std::string_view name, std::string_view value, ArenaOptions& options) {
    long long number = 0;
    if (name == "--arena") {
        std::string error = Ranged(name, value, 1, MaxArenaGames, number);
        options.Games = static_cast<int>(number);
        return error;
    }
    if (name == "--rounds") {
        std::string error = Ranged(name, value, 1, MaxArenaRounds, number);
        options.Rounds = static_cast<int>(number);
        return error;
    }
    if (name == "--jobs") {
        std::string error = Ranged(name, value, 1, MaxArenaJobs, number);
        options.Jobs = static_cast<int>(number);
        return error;
    }
    if (name == "--seed") {
        // The upper end is the largest 32-bit unsigned value, so the cast to Seed loses nothing
        // once the check has passed.
        std::string error = Ranged(name, value, 0, 4294967295LL, number);
        options.Seed = static_cast<std::uint32_t>(number);
        return error;
    }
    if (name == "--kinds") {
        // Emptied first so that the list replaces the default, or an earlier --kinds, instead of
        // adding to it. Order and repeats are kept, because line-ups name their seats by index
        // into this list.
        options.Kinds.clear();
        for (const std::string_view part : SplitList(value)) {
            const std::optional<SeatKind> kind = SeatKindNamed(part);
            if (!kind) {
                return "--kinds takes merger, attacker, weigher, random or strong, not '" +
                       std::string(part) + "'";
            }
            options.Kinds.push_back(*kind);
        }
        return {};
    }
    if (name == "--seats") {
        options.SeatCounts.clear();
        for (const std::string_view part : SplitList(value)) {
            if (std::string error = Ranged(name, part, 2, MaxSeats, number); !error.empty()) {
                return error;
            }
            options.SeatCounts.push_back(static_cast<int>(number));
        }
        return {};
    }
    if (name == "--sizes") {
        options.Sizes.clear();
        for (const std::string_view part : SplitList(value)) {
            const auto x = part.find('x');
            long long w = 0;
            long long h = 0;
            // The test for a missing 'x' has to come first: npos + 1 wraps to 0, so without it
            // "24" would be read twice and pass as 24x24. With "24x20" x is 2, giving "24" and
            // "20"; "1x2x3" fails because "2x3" is no whole number.
            if (x == std::string_view::npos || !ParseInt(part.substr(0, x), w) ||
                !ParseInt(part.substr(x + 1), h) || w < MinGridSize || w > MaxGridSize ||
                h < MinGridSize || h > MaxGridSize) {
                return "--sizes needs sizes as WxH, each side from 1 to 60, not '" +
                       std::string(part) + "'";
            }
            options.Sizes.push_back({static_cast<int>(w), static_cast<int>(h)});
        }
        return {};
    }
    return "the arena does not take '" + std::string(name) + "'";
}

// The processor time of the calling thread: a plan's own cost, whatever else the machine runs.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// A seat of the arena: plays as the seat it holds and times each plan.
class TimedSeat : public Player {
public:
    // The Player base is built before the members, so seat is still full when its index, colour
    // and name are read, and only then moved into Seat. The seat must not be null, and record must
    // outlive this object, which keeps a reference to it.
    TimedSeat(std::unique_ptr<Player> seat, SeatRecord& record)
        : Player(seat->GetIndex(), seat->GetColour(), seat->GetName()),
          Seat(std::move(seat)),
          Record(record) {}
    PlayerType GetType() const override { return Seat->GetType(); }
    std::optional<Move> TakeTurn(const GameBoard& board) override {
        // Both readings are taken on the thread that plans, and only their difference has a
        // meaning. A turn without a move is counted as a plan too.
        const double start = ThreadSeconds();
        std::optional<Move> move = Seat->TakeTurn(board);
        const double took = ThreadSeconds() - start;
        ++Record.Plans;
        Record.PlanSeconds += took;
        Record.WorstPlan = std::max(Record.WorstPlan, took);
        // Kept one by one because a median, unlike the mean and the worst, cannot be had from
        // running totals.
        Record.PlanMicroseconds.push_back(static_cast<float>(1e6 * took));
        return move;
    }

private:
    std::unique_ptr<Player> Seat;
    SeatRecord& Record;
};

// Seat numbers count from 0 and names from 1, and the colour equals the seat number. Only the
// random kind is given the game's random source; it leaves the switch by break and is built by the
// last line.
std::unique_ptr<Player> MakeSeat(SeatKind kind, int seat, RandomSource& random) {
    const std::string name = "Player " + std::to_string(seat + 1);
    switch (kind) {
        case SeatKind::Merger:
            return std::make_unique<ComputerPlayer>(seat, seat, name,
                                                    ComputerPlayer::FixedTemper{0});
        case SeatKind::Attacker:
            return std::make_unique<ComputerPlayer>(seat, seat, name,
                                                    ComputerPlayer::FixedTemper{1});
        case SeatKind::Weigher:
            return std::make_unique<ComputerPlayer>(seat, seat, name,
                                                    ComputerPlayer::FixedTemper{2});
        case SeatKind::Strong:
            return std::make_unique<StrongPlayer>(seat, seat, name);
        case SeatKind::RandomTemper:
            break;
    }
    return std::make_unique<ComputerPlayer>(seat, seat, name, random);
}

// A well-spread start state for each game's source, from the seed and the game's terrain.
std::uint32_t GameSeed(std::uint32_t seed, long long pass, int board) {
    // The seed fills the upper 32 bits and the pass and board go into the lower ones: seed 1, pass
    // 2 and board 1 start from 2^32 + 17. The multiplications below wrap modulo 2^64, which is
    // well defined for unsigned values, and spread such near neighbours apart.
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32) ^
                      (static_cast<std::uint64_t>(pass) * 8 + static_cast<std::uint64_t>(board));
    z += 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}

// The Wilson score interval of wins out of n at 95%, in percent.
std::pair<double, double> Wilson(long long wins, long long n) {
    // With no decided game nothing is known, so the whole range is given; going on would divide by
    // zero.
    if (n == 0) {
        return {0, 100};
    }
    constexpr double z = 1.959963984540054;
    const double p = static_cast<double>(wins) / static_cast<double>(n);
    const double nn = static_cast<double>(n);
    // The centre is drawn from the plain share towards one half, more so the smaller n is. For 5
    // wins of 10 it stays at 0.5 with a half width of about 0.263, so 23.7 to 76.3 percent; 10 of
    // 10 gives about 72.2 to 100.
    const double centre = (p + z * z / (2 * nn)) / (1 + z * z / nn);
    const double half = z * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn)) / (1 + z * z / nn);
    // The formula stays within 0 and 1 by itself; the bounds only take off what rounding may add
    // at the ends.
    return {100 * std::max(0.0, centre - half), 100 * std::min(1.0, centre + half)};
}

// Yields at most 255 characters a call. The values go on as C variadic arguments, so a std::string
// has to be passed by c_str() and every type must match its place in the format.
std::string Format(const char* format, auto... values) {
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

}  // namespace

std::string_view SeatKindName(SeatKind kind) {
    for (const auto& entry : kKindNames) {
        if (entry.Kind == kind) {
            return entry.Name;
        }
    }
    return "?";
}

std::optional<SeatKind> SeatKindNamed(std::string_view name) {
    for (const auto& entry : kKindNames) {
        if (entry.Name == name) {
            return entry.Kind;
        }
    }
    return std::nullopt;
}

// Looks at every argument after the program name, so --arena need not stand first. Both "--arena
// 100" and "--arena=100" count.
bool WantsArena(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--arena" || arg.starts_with("--arena=")) {
            return true;
        }
    }
    return false;
}

std::string ParseArenaOptions(int argc, const char* const* argv, ArenaOptions& options) {
    // hardware_concurrency may return 0 when the number is unknown; the lower bound turns that
    // into one job. It is set before the arguments are read, so that --jobs can override it.
    options.Jobs = static_cast<int>(
        std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(MaxArenaJobs)));
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        // Split at the first '=' only, so a value may hold further ones. An empty value, as in
        // "--seats=", goes on to ParseOne and is refused there.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        } else if (i + 1 < argc) {
            // The next argument is taken as the value whatever it looks like, and the increment
            // keeps the loop from reading it again as an option.
            value = argv[++i];
        } else {
            return std::string(arg) + " needs a value";
        }
        if (std::string error = ParseOne(arg, value, options); !error.empty()) {
            return error;
        }
    }
    // Checked only after the whole line is read, since --seats may come before --kinds.
    // ArenaSchedule relies on it: it takes the first entries of a permutation, one for each seat,
    // and would run past the end with fewer kinds than seats.
    for (const int seats : options.SeatCounts) {
        if (seats > static_cast<int>(options.Kinds.size())) {
            return std::to_string(seats) + " seats need at least " + std::to_string(seats) +
                   " kinds in --kinds";
        }
    }
    return {};
}

std::vector<Lineup> ArenaSchedule(const ArenaOptions& options) {
    std::vector<Lineup> schedule;
    int board = 0;
    for (const BoardSize size : options.Sizes) {
        for (const int seats : options.SeatCounts) {
            // Every ordered choice of `seats` of the entries, once per distinct order of kinds:
            // the entries go through their permutations and the first `seats` are the line-up.
            std::vector<int> entries(options.Kinds.size());
            // next_permutation goes through every order only when it starts from the ascending
            // one, and ends by returning false once that order comes round again.
            for (std::size_t i = 0; i < entries.size(); ++i) {
                entries[i] = static_cast<int>(i);
            }
            std::set<std::vector<SeatKind>> seen;
            do {
                std::vector<SeatKind> kinds;
                for (int s = 0; s < seats; ++s) {
                    kinds.push_back(options.Kinds[static_cast<std::size_t>(entries[s])]);
                }
                // Different permutations can seat the same kinds. Three distinct kinds on two
                // seats give six line-ups, but merger, merger, attacker gives only three: the
                // entry pairs 0,1 then 0,2 then 2,0 are kept and 1,0 then 1,2 then 2,1 are
                // dropped.
                if (seen.insert(kinds).second) {
                    schedule.push_back(
                        {size, std::vector<int>(entries.begin(), entries.begin() + seats), board});
                }
            } while (std::next_permutation(entries.begin(), entries.end()));
            // Counted once for each size and seat count, outside the permutations, so all line-ups
            // of one pair carry the same board number and so get the same seed within a pass.
            ++board;
        }
    }
    return schedule;
}

GameRecord PlayArenaGame(const ArenaOptions& options, const std::vector<Lineup>& schedule,
                         int number) {
    // Must not be zero, as it divides below. Parsed options see to that: each list has at least
    // one entry and there are kinds enough for every seat count.
    const std::size_t cycle = schedule.size();
    const Lineup& lineup = schedule[static_cast<std::size_t>(number) % cycle];
    const int seats = static_cast<int>(lineup.Entries.size());
    // With a schedule of six, game 7 plays line-up 1 in pass 1, and games 0 to 5 are all pass 0.
    // Games that share pass and board share this seed, and the board is laid out before any arena
    // seat is made, so the kinds have no influence on it.
    RandomSource random(
        GameSeed(options.Seed, number / static_cast<long long>(cycle), lineup.Board));
    Game game(random);

    // The board is laid out by the game itself, with seats that leave the go to a person, so
    // nothing is planned before the arena's own seats sit down.
    NewGameSettings settings;
    settings.SeatCount = seats;
    settings.Width = lineup.Size.Width;
    settings.Height = lineup.Size.Height;
    GameRecord record;
    for (int attempt = 0;; ++attempt) {
        game.NewGame(settings);
        bool placed = true;
        // Stops at the first seat that cannot be placed; the next attempt then begins again with a
        // new game and seat 0.
        for (int seat = 0; seat < seats && placed; ++seat) {
            const std::optional<Cell> start = DefaultStart(game, seat);
            // An empty start ends the test before it is dereferenced.
            placed = start && game.Place(*start) == Refusal::None;
        }
        if (placed) {
            break;
        }
        // True in the thousandth failed attempt, as attempt counts from 0. The record goes back
        // without seats, which ArenaTable allows for.
        if (attempt + 1 == MaxBoardDraws) {
            record.End = ArenaEnd::NoRoom;
            return record;
        }
    }

    // Sized once, before any TimedSeat takes a reference to an element. Growing it later would
    // leave those references dangling.
    record.Seats.resize(static_cast<std::size_t>(seats));
    GamePosition position;
    // The board goes over with the start cells already placed; the rest of the position is filled
    // in below with the arena's own seats.
    position.Board = game.Board();
    position.SeatCount = seats;
    position.State = GameState::ChooseFrom;
    std::vector<std::unique_ptr<Player>> players;
    for (int seat = 0; seat < seats; ++seat) {
        const SeatKind kind =
            options.Kinds[static_cast<std::size_t>(lineup.Entries[static_cast<std::size_t>(seat)])];
        players.push_back(MakeSeat(kind, seat, random));
    }
    // A strong seat knows each tempered seat's temper, as the game it sits in does.
    for (const auto& player : players) {
        // Has to happen before the seats are wrapped, because a TimedSeat is neither a
        // StrongPlayer nor a ComputerPlayer and both casts would fail. Other strong seats, and the
        // seat itself, come out as UnknownTemper.
        if (auto* strong = dynamic_cast<StrongPlayer*>(player.get())) {
            for (int other = 0; other < seats; ++other) {
                const auto* tempered = dynamic_cast<const ComputerPlayer*>(
                    players[static_cast<std::size_t>(other)].get());
                strong->ExpectTemper(other, tempered ? tempered->GetTemper() : UnknownTemper);
            }
        }
    }
    for (int seat = 0; seat < seats; ++seat) {
        const auto s = static_cast<std::size_t>(seat);
        record.Seats[s].Entry = lineup.Entries[s];
        // The start cells are read from the game's own seats, so this must come before SetPosition
        // puts the new ones in their place.
        players[s]->SetStart(game.Seat(seat)->GetStartX(), game.Seat(seat)->GetStartY());
        position.Seats[s] = std::make_unique<TimedSeat>(std::move(players[s]), record.Seats[s]);
    }
    game.SetPosition(std::move(position));
    // Only now, with the arena's seats in the position, may the first go begin.
    game.BeginGo();

    for (;;) {
        // Tested before the round limit, so a game that is won just as the limit is reached counts
        // as won.
        if (game.State() == GameState::GameOver) {
            record.End = ArenaEnd::Won;
            record.Seat = game.CurrentSeat();
            break;
        }
        if (game.Round() >= options.Rounds) {
            record.End = ArenaEnd::RoundLimit;
            break;
        }
        // A seat without a plan waits for a person; a refused plan would be planned again
        // unchanged, for ever.
        const IdleResult step = game.PendingMove() ? game.Idle() : IdleResult{};
        if (step.Step == IdleStep::Nothing || step.Click == ClickResult::MoveRefused) {
            record.End = ArenaEnd::Stalled;
            record.Seat = game.CurrentSeat();
            break;
        }
    }
    // All three ways out of the loop come here, so the land is known for unfinished games as well;
    // the table needs it to tell who led.
    record.Rounds = game.Round();
    for (int seat = 0; seat < seats; ++seat) {
        record.Seats[static_cast<std::size_t>(seat)].Land = game.Board().GetPlayerLand(seat);
    }
    return record;
}

std::vector<GameRecord> RunArena(const ArenaOptions& options) {
    const std::vector<Lineup> schedule = ArenaSchedule(options);
    // Sized up front so that each thread writes to an element of its own and nothing is moved in
    // memory while games run.
    std::vector<GameRecord> records(static_cast<std::size_t>(options.Games));
    std::atomic<int> next{0};
    auto work = [&] {
        // The fetch and the increment are one atomic step, so no number is handed out twice.
        // Threads take a new game whenever they are done, so long games do not hold up the others.
        for (int g = next++; g < options.Games; g = next++) {
            records[static_cast<std::size_t>(g)] = PlayArenaGame(options, schedule, g);
        }
    };
    // No more threads than games: 8 jobs for 3 games become 3. The inner max keeps the upper bound
    // from falling below the lower one, which clamp does not allow.
    const int jobs = std::clamp(options.Jobs, 1, std::max(1, options.Games));
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread plays too; one job starts no thread at all.
    for (int j = 1; j < jobs; ++j) {
        threads.emplace_back(work);
    }
    work();
    // The threads use schedule, records and next by reference, so all must have ended before these
    // go out of scope.
    for (std::thread& thread : threads) {
        thread.join();
    }
    return records;
}

std::string ArenaTable(const ArenaOptions& options, const std::vector<GameRecord>& games,
                       double seconds) {
    struct Row {
        SeatKind Kind = SeatKind::Merger;
        long long Games = 0, Wins = 0, Lost = 0, Stalled = 0, OwnStalls = 0, Limit = 0;
        long long Led = 0;  // games without a winner in which it held the most land
        long long WinRounds = 0, Plans = 0;
        double PlanSeconds = 0, WorstPlan = 0;
        std::vector<float> Times;
    };
    std::vector<Row> rows;
    // Finds the row of a kind or appends one. Appending may move the rows, so a reference must not
    // be held across a call that adds a kind.
    auto rowOf = [&rows](SeatKind kind) -> Row& {
        for (Row& row : rows) {
            if (row.Kind == kind) {
                return row;
            }
        }
        Row row;
        row.Kind = kind;
        return rows.emplace_back(std::move(row));
    };
    // Makes every row beforehand, in the order of --kinds, with one row for a kind that is listed
    // twice. A kind that never sat still gets its line.
    for (const SeatKind kind : options.Kinds) {
        rowOf(kind);
    }
    long long won = 0, stalled = 0, limit = 0;
    for (const GameRecord& game : games) {
        won += game.End == ArenaEnd::Won ? 1 : 0;
        stalled += game.End == ArenaEnd::Stalled ? 1 : 0;
        limit += game.End == ArenaEnd::RoundLimit ? 1 : 0;
        // A set, so that a kind holding several seats of a game is counted once for it.
        std::set<SeatKind> present;
        std::optional<SeatKind> winner, staller;
        int leader = -1;  // the kind, as a number
        if (game.End != ArenaEnd::Won && !game.Seats.empty()) {
            const auto top = std::max_element(
                game.Seats.begin(), game.Seats.end(),
                [](const SeatRecord& a, const SeatRecord& b) { return a.Land < b.Land; });
            const auto alike =
                std::count_if(game.Seats.begin(), game.Seats.end(),
                              [&top](const SeatRecord& seat) { return seat.Land == top->Land; });
            // Only a sole holder of the most land leads. With 150 and 100 the first seat's kind
            // does; with 120, 120 and 40 no one does.
            if (alike == 1) {
                leader = static_cast<int>(options.Kinds[static_cast<std::size_t>(top->Entry)]);
            }
        }
        for (std::size_t s = 0; s < game.Seats.size(); ++s) {
            const SeatKind kind = options.Kinds[static_cast<std::size_t>(game.Seats[s].Entry)];
            present.insert(kind);
            Row& row = rowOf(kind);
            row.Plans += game.Seats[s].Plans;
            row.PlanSeconds += game.Seats[s].PlanSeconds;
            row.WorstPlan = std::max(row.WorstPlan, game.Seats[s].WorstPlan);
            row.Times.insert(row.Times.end(), game.Seats[s].PlanMicroseconds.begin(),
                             game.Seats[s].PlanMicroseconds.end());
            // Seat is -1 in a game stopped at the round limit and so matches no seat, leaving
            // winner and staller empty.
            if (static_cast<int>(s) == game.Seat) {
                (game.End == ArenaEnd::Won ? winner : staller) = kind;
            }
        }
        for (const SeatKind kind : present) {
            Row& row = rowOf(kind);
            ++row.Games;
            row.Led += leader == static_cast<int>(kind) ? 1 : 0;
            // Each kind present gets either a win or a loss. If a weigher beats two mergers, the
            // mergers take one loss together; a kind that wins against another seat of its own
            // gets the win alone.
            if (game.End == ArenaEnd::Won) {
                ++(winner == kind ? row.Wins : row.Lost);
                // Rounds are added for the winning kind only, since their sum is divided by its
                // wins below.
                row.WinRounds += winner == kind ? game.Rounds : 0;
            } else if (game.End == ArenaEnd::Stalled) {
                ++row.Stalled;
                row.OwnStalls += staller == kind ? 1 : 0;
            } else {
                ++row.Limit;
            }
        }
    }

    std::string sizes;
    for (const BoardSize size : options.Sizes) {
        sizes += (sizes.empty() ? "" : ",") + std::to_string(size.Width) + "x" +
                 std::to_string(size.Height);
    }
    std::string seatCounts;
    for (const int seats : options.SeatCounts) {
        seatCounts += (seatCounts.empty() ? "" : ",") + std::to_string(seats);
    }
    std::string out = Format(
        "arena: %lld games (%lld won, %lld stalled, %lld at the round limit), %zu line-ups, "
        "boards %s, seats %s, round limit %d, seed %u\n",
        static_cast<long long>(games.size()), won, stalled, limit, ArenaSchedule(options).size(),
        sizes.c_str(), seatCounts.c_str(), options.Rounds, options.Seed);
    out += Format("%-9s %6s %6s %6s %7s %5s %6s %5s %6s %15s %10s %12s %14s %13s\n", "kind",
                  "games", "wins", "lost", "stalled", "own", "limit", "led", "win%", "95% interval",
                  "rounds/win", "plan-mean-us", "plan-median-us", "plan-worst-us");
    for (Row& row : rows) {
        const long long decided = row.Wins + row.Lost;
        // Share and interval rest on decided games; stalled and limited ones are left out of both
        // and shown in columns of their own.
        const auto [low, high] = Wilson(row.Wins, decided);
        const double share = decided ? 100.0 * static_cast<double>(row.Wins) / decided : 0.0;
        const double rounds = row.Wins ? static_cast<double>(row.WinRounds) / row.Wins : 0.0;
        const double mean = row.Plans ? 1e6 * row.PlanSeconds / row.Plans : 0.0;
        double median = 0;
        if (!row.Times.empty()) {
            const auto middle =
                row.Times.begin() + static_cast<std::ptrdiff_t>(row.Times.size() / 2);
            // Puts the middle value in its place without a full sort, but shuffles Times, so
            // nothing after this may rely on their order. For an even count it is the upper of the
            // two middle values: of 1, 2, 3 and 4 it takes 3.
            std::nth_element(row.Times.begin(), middle, row.Times.end());
            median = *middle;
        }
        out += Format(
            "%-9s %6lld %6lld %6lld %7lld %5lld %6lld %5lld %6.1f  [%5.1f, %5.1f] %10.1f %12.1f "
            "%14.1f %13.1f\n",
            std::string(SeatKindName(row.Kind)).c_str(), row.Games, row.Wins, row.Lost, row.Stalled,
            row.OwnStalls, row.Limit, row.Led, share, low, high, rounds, mean, median,
            1e6 * row.WorstPlan);
    }
    out += Format(
        "planning times are the planning thread's processor time\n"
        "games per second: %.2f with %d jobs\n",
        seconds > 0 ? static_cast<double>(games.size()) / seconds : 0.0, options.Jobs);
    return out;
}

int RunArenaCommand(int argc, const char* const* argv) {
    ArenaOptions options;
    // Options are checked before anything is played, and a complaint goes to standard error so
    // that standard output holds nothing but the table.
    if (const std::string error = ParseArenaOptions(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "quorvane-sim: %s\n", error.c_str());
        return 2;
    }
    // The steady clock cannot jump when the system time is set. Only the playing lies between the
    // two readings.
    const auto start = std::chrono::steady_clock::now();
    const std::vector<GameRecord> games = RunArena(options);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // Depends on the options alone, so it equals the schedule the games were played from, and g
    // modulo its size finds the line-up of a failed game.
    const std::vector<Lineup> schedule = ArenaSchedule(options);
    for (std::size_t g = 0; g < games.size(); ++g) {
        // One game without room gives up the whole run before the table is printed, as its size
        // would otherwise be missing from the counts.
        if (games[g].End == ArenaEnd::NoRoom) {
            const Lineup& lineup = schedule[g % schedule.size()];
            std::fprintf(stderr,
                         "quorvane-sim: no board of %dx%d with room for %zu starts was found\n",
                         lineup.Size.Width, lineup.Size.Height, lineup.Entries.size());
            return 2;
        }
    }
    std::cout << ArenaTable(options, games, took.count());
    std::cout.flush();
    return 0;
}
