// Whole runs of the built headless runner: result line, log, saved games, repeatability, errors.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SimResult {
    int Status = -1;
    std::string Out;
    std::string Err;
    std::vector<std::string> OutLines() const {
        std::vector<std::string> lines;
        std::istringstream in(Out);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
};

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SimRun : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = std::filesystem::temp_directory_path() /
              ("qv-sim-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    SimResult Sim(const std::string& args) {
        const auto out = Dir / "stdout";
        const auto err = Dir / "stderr";
        const std::string command =
            std::string(QV_SIM_PATH) + " " + args + " >" + out.string() + " 2>" + err.string();
        SimResult run;
        const int raw = std::system(command.c_str());
        run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        run.Out = Slurp(out);
        run.Err = Slurp(err);
        return run;
    }
    std::string In(const std::string& name) const { return (Dir / name).string(); }

    std::filesystem::path Dir;
};

const std::regex ResultLine(
    R"(result: (won [0-3]|stopped|stalled [0-3]) rounds (\d+) moves (\d+))");
const std::regex LogLine(R"(\d+ [0-3] \d+ \d+ \d+ \d+ [1-9])");

TEST_F(SimRun, SmallGameLogsOneLinePerMoveAndEndsWithTheResult) {
    const SimResult run = Sim("--width 12 --height 10 --rounds 40 --log -");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const auto lines = run.OutLines();
    ASSERT_FALSE(lines.empty());
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines.back(), m, ResultLine)) << lines.back();
    const std::size_t moves = std::stoul(m[3]);
    ASSERT_EQ(lines.size(), moves + 1);
    int lastTurn = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        ASSERT_TRUE(std::regex_match(lines[i], LogLine)) << lines[i];
        int turn = 0, seat = 0, fx = 0, fy = 0, tx = 0, ty = 0, count = 0;
        std::istringstream(lines[i]) >> turn >> seat >> fx >> fy >> tx >> ty >> count;
        EXPECT_GE(turn, lastTurn);
        lastTurn = turn;
        EXPECT_LT(fx, 12);
        EXPECT_LT(fy, 10);
        EXPECT_EQ(std::abs(fx - tx) + std::abs(fy - ty), 1) << lines[i];
    }
}

TEST_F(SimRun, SameOptionsGiveTheSameLogAndSavedFile) {
    const std::string args = "--seats 3 --width 16 --height 12 --idle 3 --rounds 25";
    const SimResult a = Sim(args + " --log " + In("a.log") + " --save " + In("a.QVG"));
    const SimResult b = Sim(args + " --log " + In("b.log") + " --save " + In("b.QVG"));
    ASSERT_EQ(a.Status, 0) << a.Err;
    ASSERT_EQ(b.Status, 0) << b.Err;
    EXPECT_EQ(a.Out, b.Out);
    EXPECT_FALSE(Slurp(In("a.log")).empty());
    EXPECT_EQ(Slurp(In("a.log")), Slurp(In("b.log")));
    EXPECT_FALSE(Slurp(In("a.QVG")).empty());
    EXPECT_EQ(Slurp(In("a.QVG")), Slurp(In("b.QVG")));
}

TEST_F(SimRun, GameStoppedByRoundsLoadsBackAndPlaysOn) {
    const SimResult first = Sim("--width 20 --height 16 --rounds 6 --save " + In("g.QVG"));
    ASSERT_EQ(first.Status, 0) << first.Err;
    ASSERT_EQ(first.OutLines().back().rfind("result: stopped rounds 6 moves ", 0), 0u) << first.Out;
    const SimResult second = Sim("--load " + In("g.QVG") + " --rounds 12 --log -");
    ASSERT_EQ(second.Status, 0) << second.Err;
    const auto lines = second.OutLines();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines.back(), m, ResultLine)) << lines.back();
    EXPECT_GT(std::stoul(m[3]), 0u);
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines.front().rfind("6 ", 0), 0u) << "the loaded game goes on at round 6";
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
        const auto newline = outcome.Err.find('\n');
        EXPECT_NE(newline, std::string::npos) << args;
        EXPECT_EQ(newline + 1, outcome.Err.size()) << args << ": " << outcome.Err;
        EXPECT_EQ(outcome.Err.rfind("quorvane-sim: ", 0), 0u) << args << ": " << outcome.Err;
    }
}

}  // namespace
