// The arena: fair line-ups, a table whose counts add up, the same table whatever the jobs, and
// its command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sim/Arena.h"
#include "sim/SimProcess.h"

namespace {

// Both lists come by value and are moved in. The two sizes are one shape turned on its side, so a
// schedule made from these options holds its line-ups twice, once for each board.
ArenaOptions OptionsFor(std::vector<SeatKind> kinds, std::vector<int> seats) {
    ArenaOptions options;
    options.Kinds = std::move(kinds);
    options.SeatCounts = std::move(seats);
    options.Sizes = {{12, 10}, {10, 12}};
    return options;
}

// The check sorts line-ups by board and seat count, then asks that a kind's count be the same in
// each seat it could take. Kinds are not compared with one another, because a kind listed three
// times rightly sits three times as often.
TEST(ArenaSchedule, EachKindSitsInEachSeatEquallyOften) {
    using K = SeatKind;
    // The expected numbers are ordered choices without repeats: three kinds on two seats give 3 *
    // 2 = 6, four on three seats give 4 * 3 * 2 = 24. Entries of the same kind are
    // interchangeable, so one Weigher among three RandomTemper gives 4 line-ups and not 24. Two
    // seat counts add up, 6 + 6 = 12.
    const struct {
        const char* name;
        ArenaOptions options;
        std::size_t lineups;  // per board size
    } kCases[] = {
        {"two kinds, two seats", OptionsFor({K::Merger, K::Weigher}, {2}), 2},
        {"three kinds, two seats", OptionsFor({K::Merger, K::Attacker, K::Weigher}, {2}), 6},
        {"three kinds, three seats", OptionsFor({K::Merger, K::Attacker, K::Weigher}, {3}), 6},
        {"one against three alike",
         OptionsFor({K::Weigher, K::RandomTemper, K::RandomTemper, K::RandomTemper}, {4}), 4},
        {"two seat counts", OptionsFor({K::Merger, K::Attacker, K::RandomTemper}, {2, 3}), 12},
        {"four kinds, three seats",
         OptionsFor({K::Merger, K::Attacker, K::Weigher, K::RandomTemper}, {3}), 24},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::vector<Lineup> schedule = ArenaSchedule(c.options);
        EXPECT_EQ(schedule.size(), c.lineups * c.options.Sizes.size());
        // For each board and seat count: how often each kind sits in each seat, against how
        // often the kind stands in the list.
        std::map<std::pair<int, int>, std::map<SeatKind, std::map<int, int>>> sittings;
        for (const Lineup& lineup : schedule) {
            const int seats = static_cast<int>(lineup.Entries.size());
            for (int s = 0; s < seats; ++s) {
                // Entries holds positions in the Kinds list, not kinds, so several positions can
                // lead to the same SeatKind and are counted together.
                const SeatKind kind = c.options.Kinds[static_cast<std::size_t>(lineup.Entries[s])];
                ++sittings[{lineup.Board, seats}][kind][s];
            }
        }
        for (const auto& [board, kinds] : sittings) {
            for (const auto& [kind, bySeat] : kinds) {
                const int seats = board.second;
                // A seat the kind never took has no entry in the map, so comparing the counts
                // alone would miss it. The size check catches that first.
                ASSERT_EQ(static_cast<int>(bySeat.size()), seats);
                for (const auto& [seat, count] : bySeat) {
                    // With one Weigher against three RandomTemper on four seats, Weigher counts 1
                    // in each seat and RandomTemper 3.
                    EXPECT_EQ(count, bySeat.begin()->second)
                        << SeatKindName(kind) << " in seat " << seat;
                }
            }
        }
    }
}

// A kind's line of the table, as numbers.
struct KindLine {
    // The fields are long long to match the %lld conversions that fill them.
    long long Games, Wins, Lost, Stalled, Own, Limit, Led;
};

// Each test gets a folder of its own for the runs it starts, and it is removed even when an ASSERT
// ends the test early.
class ArenaRun : public ::testing::Test {
protected:
    void SetUp() override { Dir = FreshTestFolder("qv-arena-"); }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    // The table without its timings: the last three columns of the kind lines and the last line.
    static std::string WithoutTimings(const std::string& table) {
        std::istringstream in(table);
        std::string out;
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("games per second:")) {
                continue;
            }
            // Splitting into words and joining them with single spaces drops the padding, so a
            // column that grew wider because of a timing makes no difference.
            std::istringstream words(line);
            std::vector<std::string> fields;
            for (std::string word; words >> word;) {
                fields.push_back(word);
            }
            // The summary line has no timing and stays whole. A longer line loses its last three
            // words, so 11 words become 8; the size test keeps the subtraction from wrapping below
            // zero.
            if (!line.starts_with("arena:") && fields.size() > 3) {
                fields.resize(fields.size() - 3);
            }
            for (const std::string& field : fields) {
                out += field + ' ';
            }
            out += '\n';
        }
        return out;
    }

    std::filesystem::path Dir;
};

// Three kinds give 6 line-ups with two seats and 6 with three, on two boards: 24 in all. With 48
// games each line-up is played twice, which the sums further down rely on.
constexpr const char* kSmallArena =
    "--arena 48 --sizes 12x10,10x12 --seats 2,3 --kinds merger,attacker,random --rounds 300";

TEST_F(ArenaRun, TheTableIsTheSameWithOneJobAndWithSixteen) {
    const SimResult one = RunSim(Dir, std::string(kSmallArena) + " --jobs 1");
    const SimResult many = RunSim(Dir, std::string(kSmallArena) + " --jobs 16");
    ASSERT_EQ(one.Status, 0) << one.Err;
    ASSERT_EQ(many.Status, 0) << many.Err;
    EXPECT_EQ(WithoutTimings(one.Out), WithoutTimings(many.Out));
    // The strong seat too plans the same whatever the jobs.
    const std::string strong = "--arena 8 --sizes 10x10 --kinds strong,random --rounds 200";
    const SimResult strongOne = RunSim(Dir, strong + " --jobs 1");
    const SimResult strongMany = RunSim(Dir, strong + " --jobs 16");
    ASSERT_EQ(strongOne.Status, 0) << strongOne.Err;
    EXPECT_EQ(WithoutTimings(strongOne.Out), WithoutTimings(strongMany.Out));
    // Another seed is another set of boards.
    const SimResult other = RunSim(Dir, std::string(kSmallArena) + " --jobs 16 --seed 2");
    // This also shows that the stripped table still holds enough to tell two runs apart, without
    // which the equalities above would prove little.
    EXPECT_NE(WithoutTimings(one.Out), WithoutTimings(other.Out));
}

TEST_F(ArenaRun, TheTablesCountsAddUp) {
    const SimResult run = RunSim(Dir, std::string(kSmallArena) + " --rounds 2000");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = run.OutLines();
    // The first line is read next without a further check, so a short output has to stop the test
    // here.
    ASSERT_GE(lines.size(), 6u);
    long long games = 0, won = 0, stalled = 0, limit = 0;
    // The result is the number of values read, so 4 means that all the counts were found.
    ASSERT_EQ(std::sscanf(lines[0].c_str(),
                          "arena: %lld games (%lld won, %lld stalled, %lld at the round limit)",
                          &games, &won, &stalled, &limit),
              4)
        << lines[0];
    EXPECT_EQ(games, 48);
    EXPECT_EQ(won + stalled + limit, games);
    EXPECT_GT(won, 0);  // the round limit leaves room for games to end

    long long wins = 0;
    long long seatGames = 0;
    for (const char* kind : {"merger", "attacker", "random"}) {
        // The space after the name keeps a longer word with the same beginning from matching.
        const auto line = std::find_if(lines.begin(), lines.end(), [kind](const std::string& l) {
            return l.starts_with(std::string(kind) + " ");
        });
        ASSERT_NE(line, lines.end()) << kind;
        char name[16];
        KindLine k{};
        // The width 15 leaves room in name for the closing zero. The eight values are the name and
        // the seven numbers of KindLine, in the order of the columns.
        ASSERT_EQ(std::sscanf(line->c_str(), "%15s %lld %lld %lld %lld %lld %lld %lld", name,
                              &k.Games, &k.Wins, &k.Lost, &k.Stalled, &k.Own, &k.Limit, &k.Led),
                  8)
            << *line;
        SCOPED_TRACE(*line);
        // From the kind's side a game ends in exactly one of these four ways, so they must add up
        // to its games.
        EXPECT_EQ(k.Wins + k.Lost + k.Stalled + k.Limit, k.Games);
        EXPECT_LE(k.Own, k.Stalled);
        // Led can only count games that ended without a winner, which are the stalled ones and
        // those at the round limit.
        EXPECT_LE(k.Led, k.Stalled + k.Limit);
        // No kind is listed twice here, so it sits at most once in a game and cannot have more
        // stalled games than the whole arena.
        EXPECT_LE(k.Stalled, stalled);
        EXPECT_LE(k.Limit, limit);
        wins += k.Wins;
        seatGames += k.Games;
    }
    // Each game won has one winner; two-seat games hold two of the three kinds, three-seat
    // games all three.
    EXPECT_EQ(wins, won);
    // Half of the 48 games have two seats and half three, so the kinds' games add up to 48 + 72 =
    // 120.
    EXPECT_EQ(seatGames, 24 * 2 + 24 * 3);
}

TEST_F(ArenaRun, BadOptionsAreRefusedInOneLine) {
    for (const char* args :
         {"--arena 0", "--arena 10 --kinds merger,nobody", "--arena 10 --seats 5",
          "--arena 10 --sizes 10x61", "--arena 10 --sizes 10",
          "--arena 10 --seats 4 --kinds merger,attacker,weigher", "--arena 10 --jobs 0",
          "--arena 10 --log -", "--arena"}) {
        SCOPED_TRACE(args);
        const SimResult run = RunSim(Dir, args);
        // A refusal means status 2, nothing on the standard output and exactly one line of reason.
        EXPECT_EQ(run.Status, 2);
        EXPECT_TRUE(run.Out.empty());
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    }
    // These options are well formed; the refusal comes from looking for a board, and it must look
    // the same to a caller as a bad option.
    const SimResult cramped = RunSim(Dir, "--arena 2 --sizes 3x3");
    EXPECT_EQ(cramped.Status, 2);
    EXPECT_EQ(cramped.Err, "quorvane-sim: no board of 3x3 with room for 2 starts was found\n");
}

}  // namespace
