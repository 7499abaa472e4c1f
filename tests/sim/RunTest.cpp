// Whole runs of the built headless runner: result line, log, saved games, repeatability, errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/SimProcess.h"

namespace {

// Starts the built runner through a shell and judges it by what a user could see: exit status,
// printed text and files left behind. Each test gets a folder of its own, made in SetUp and
// deleted in TearDown. A second run in the same test overwrites the captured streams there, but
// each SimResult already holds its own copy of the text. ParseResult and ParseLogLine turn printed
// lines into numbers and reject a line that does not come out identical when rebuilt from them.
class SimRun : public ::testing::Test {
protected:
    void SetUp() override { Dir = FreshTestFolder("qv-sim-"); }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    SimResult Sim(const std::string& args) { return RunSim(Dir, args); }
    std::string In(const std::string& name) const { return (Dir / name).string(); }

    std::filesystem::path Dir;
};

// ParseResult fills this as it reads, so after it returns false some members may already have
// changed and none should be used.
struct ResultLine {
    std::string Outcome;  // "won S", "stopped" or "stalled S"
    long Rounds = -1;
    long Moves = -1;
};

// Reads "result: OUTCOME rounds TURN moves M"; false when the line has another shape.
bool ParseResult(const std::string& line, ResultLine& result) {
    std::istringstream in(line);
    std::string word, seat, roundsWord, movesWord;
    if (!(in >> word) || word != "result:" || !(in >> result.Outcome)) {
        return false;
    }
    // Only these two outcomes are followed by a seat, a single digit from 0 to 3.
    if (result.Outcome == "won" || result.Outcome == "stalled") {
        if (!(in >> seat) || seat.size() != 1 || seat[0] < '0' || seat[0] > '3') {
            return false;
        }
        // The seat becomes part of the outcome, such as "won 2", so that the comparison at the end
        // can rebuild the line from Outcome alone.
        result.Outcome += " " + seat;
    } else if (result.Outcome != "stopped") {
        return false;
    }
    if (!(in >> roundsWord >> result.Rounds >> movesWord >> result.Moves) ||
        roundsWord != "rounds" || movesWord != "moves" || result.Rounds < 0 || result.Moves < 0) {
        return false;
    }
    // Stream extraction skips extra spaces and accepts forms like "07"; rebuilding catches these
    // as well as trailing text. "rounds 07" is read as 7 and rebuilt as "rounds 7", so the line is
    // refused.
    return line == "result: " + result.Outcome + " rounds " + std::to_string(result.Rounds) +
                       " moves " + std::to_string(result.Moves);
}

// Seven decimal numbers in single spaces: TURN SEAT FX FY TX TY COUNT.
bool ParseLogLine(const std::string& line, std::vector<int>& fields) {
    std::istringstream in(line);
    fields.clear();
    // Stops at the first thing that is not an integer; whatever remains unread makes the rebuilt
    // text differ from the line.
    for (int value; in >> value;) {
        fields.push_back(value);
    }
    std::string again;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        again += (i ? " " : "") + std::to_string(fields[i]);
    }
    // The size test has to come first: it keeps fields[1] and fields[6] from being read in a
    // shorter vector.
    return fields.size() == 7 && again == line && fields[1] >= 0 && fields[1] <= 3 &&
           fields[6] >= 1 && fields[6] <= 9;
}

TEST_F(SimRun, SmallGameLogsOneLinePerMoveAndEndsWithTheResult) {
    // With "--log -" the log goes to standard output, ahead of the result line.
    const SimResult run = Sim("--width 12 --height 10 --rounds 40 --log -");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto lines = run.OutLines();
    ASSERT_FALSE(lines.empty());
    ResultLine result;
    ASSERT_TRUE(ParseResult(lines.back(), result)) << lines.back();
    // One line for each move plus the result line; a game of 30 moves prints 31 lines.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(result.Moves) + 1);
    int lastTurn = 0;
    std::vector<int> fields;
    // The bound i + 1 leaves out the last line, which is the result and not a move.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        ASSERT_TRUE(ParseLogLine(lines[i], fields)) << lines[i];
        const int turn = fields[0], fx = fields[2], fy = fields[3], tx = fields[4], ty = fields[5];
        EXPECT_LE(turn, result.Rounds);
        // Several moves may share a turn, so turns may repeat but must not go back.
        EXPECT_GE(turn, lastTurn);
        lastTurn = turn;
        EXPECT_LT(fx, 12);
        EXPECT_LT(fy, 10);
        // A move goes to a cell sharing an edge: (3,4) to (3,5) gives 0 + 1 = 1, while a diagonal
        // step would give 2.
        EXPECT_EQ(std::abs(fx - tx) + std::abs(fy - ty), 1) << lines[i];
    }
}

TEST_F(SimRun, SameOptionsGiveTheSameLogAndSavedFile) {
    const std::string args = "--seats 3 --width 16 --height 12 --idle 3 --rounds 25";
    // Both runs share these options and differ only in their file names, so any difference in
    // output comes from the game itself.
    const SimResult a = Sim(args + " --log " + In("a.log") + " --save " + In("a.QVG"));
    const SimResult b = Sim(args + " --log " + In("b.log") + " --save " + In("b.QVG"));
    ASSERT_EQ(a.Status, 0) << a.Err;
    ASSERT_EQ(b.Status, 0) << b.Err;
    EXPECT_EQ(a.Out, b.Out);
    // Slurp returns an empty string for a file it cannot open, so without this check two missing
    // logs would count as equal. The saved games get the same check.
    EXPECT_FALSE(Slurp(In("a.log")).empty());
    EXPECT_EQ(Slurp(In("a.log")), Slurp(In("b.log")));
    EXPECT_FALSE(Slurp(In("a.QVG")).empty());
    EXPECT_EQ(Slurp(In("a.QVG")), Slurp(In("b.QVG")));
}

TEST_F(SimRun, GameStoppedByRoundsLoadsBackAndPlaysOn) {
    const SimResult first = Sim("--width 20 --height 16 --rounds 6 --save " + In("g.QVG"));
    ASSERT_EQ(first.Status, 0) << first.Err;
    // rfind with position 0 can match only at the start, which makes it a prefix test. The number
    // of moves is left open.
    ASSERT_EQ(first.OutLines().back().rfind("result: stopped rounds 6 moves ", 0), 0u) << first.Out;
    const SimResult second = Sim("--load " + In("g.QVG") + " --rounds 12 --log -");
    ASSERT_EQ(second.Status, 0) << second.Err;
    const auto lines = second.OutLines();
    ResultLine result;
    ASSERT_TRUE(ParseResult(lines.back(), result)) << lines.back();
    EXPECT_GT(result.Moves, 0);
    // At least one log line must precede the result, or front() below would be the result line
    // itself.
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines.front().rfind("6 ", 0), 0u) << "the loaded game goes on at round 6";
}

TEST_F(SimRun, AFailedSaveIsReportedAfterTheResultLine) {
    // A regular file stands where the path needs a folder, so opening anything beneath it fails
    // with "Not a directory" whatever the user's permissions are.
    std::ofstream(In("blocker"), std::ios::binary) << "not a folder";
    const std::string path = In("blocker") + "/g.QVG";
    // Both streams go into one file, because the order of the result line and the error could not
    // be seen in two.
    const SimResult run = RunSim(Dir, "--rounds 2 --save " + path, true);
    EXPECT_EQ(run.Status, 2);
    const auto lines = run.OutLines();
    ASSERT_EQ(lines.size(), 2u) << run.Out;
    ResultLine result;
    EXPECT_TRUE(ParseResult(lines[0], result)) << lines[0];
    EXPECT_EQ(lines[1], "quorvane-sim: '" + path + "' could not be saved: Not a directory");
}

// The names given on the command line are the names used, whatever their bytes.
TEST_F(SimRun, SavesAndLoadsUnderANameThatIsNotUtf8) {
    // The byte 0xFF cannot occur in UTF-8, so any conversion of the name to Unicode and back would
    // risk changing it.
    const std::string name = "g\xe4\xff.QVG";
    const SimResult first = Sim("--width 10 --height 8 --rounds 3 --save " + In(name));
    ASSERT_EQ(first.Status, 0) << first.Err;
    ASSERT_TRUE(std::filesystem::exists(In(name)));
    // The limit counts the rounds of the whole game, not those since loading: saved at round 3,
    // the game is expected to stop at 5.
    const SimResult second = Sim("--load " + In(name) + " --rounds 5");
    EXPECT_EQ(second.Status, 0) << second.Err;
    EXPECT_EQ(second.OutLines().back().rfind("result: stopped rounds 5 ", 0), 0u) << second.Out;
}

TEST_F(SimRun, HelpAndVersionAnswerAndPlayNoGame) {
    // The last entry checks that --help wins over an option given before it, so no game is saved.
    const std::vector<std::string> lines = {"--help", "--version",
                                            "--save " + In("x.QVG") + " --help"};
    for (const std::string& args : lines) {
        const SimResult outcome = Sim(args);
        EXPECT_EQ(outcome.Status, 0) << args;
        EXPECT_EQ(outcome.Err, "") << args;
        // The newline put in front lets one search find "result:" at the start of any line, the
        // first included.
        EXPECT_EQ(("\n" + outcome.Out).find("\nresult:"), std::string::npos) << args;
        EXPECT_FALSE(std::filesystem::exists(In("x.QVG"))) << args;
    }
    EXPECT_EQ(Sim("--help").Out.rfind("Usage: quorvane-sim [OPTION]...\n", 0), 0u);
    EXPECT_EQ(Sim("--version").Out, "quorvane-sim " QV_VERSION "\n");
}

TEST_F(SimRun, RefusalsExitWithStatusTwoAndOneLine) {
    std::ofstream(In("junk.QVG"), std::ios::binary) << "not a game";
    const std::vector<std::string> cases = {
        "--bogus",
        "--width 0",
        "--height 61",
        "--seats 5",
        "--rounds -1",
        "--start 1",
        "--start 1,1 --start 5,5 --start 9,9",
        "--idle",
        "--start 0,0",
        "--width 3 --height 3 --seats 2",
        "--load " + In("missing.QVG"),
        "--load " + In("junk.QVG"),
    };
    for (const auto& args : cases) {
        const SimResult outcome = Sim(args);
        EXPECT_EQ(outcome.Status, 2) << args;
        EXPECT_TRUE(outcome.Out.empty()) << args << ": " << outcome.Out;
        // The first newline must also be the last character, which means exactly one complete
        // line. Without a newline, npos + 1 wraps to 0, so the check for npos is needed to catch
        // empty output.
        const auto newline = outcome.Err.find('\n');
        EXPECT_NE(newline, std::string::npos) << args;
        EXPECT_EQ(newline + 1, outcome.Err.size()) << args << ": " << outcome.Err;
        EXPECT_EQ(outcome.Err.rfind("quorvane-sim: ", 0), 0u) << args << ": " << outcome.Err;
    }
}

}  // namespace
