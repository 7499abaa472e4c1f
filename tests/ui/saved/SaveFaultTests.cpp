// Saves that fail or are cut short: the file that stood at the path survives whole, every time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "SavedGameFixture.h"
#include "players/GameState.h"
#include "support/TestSupport.h"

namespace {

const char* const SmallBoard = "a9 .3 ~ b4 | a8 .0 ~ b9 | a1 .5 .2 b0";

std::string LargeBoard() {
    std::string rows;
    for (int y = 0; y < 60; ++y) {
        rows += y == 0 ? "" : " | ";
        for (int x = 0; x < 60; ++x) {
            static const char* const marks[] = {"a9 ", "b8 ", "c7 ", "d6 ", ".5 ", "~ "};
            rows += marks[(3 * x + y) % 6];
        }
    }
    return rows;
}

// A game kept beside the window's, to be swapped in and out of it.
struct GameAside {
    std::unique_ptr<Units> Board;
    SeatArray Seats;
    int NumPlayers = 0;
    int MapWidth = 0;
    int MapHeight = 0;

    void SwapWith(TMain& m) {
        std::swap(Board, m.GameUnits);
        std::swap(Seats, m.Players);
        std::swap(NumPlayers, m.NumPlayers);
        std::swap(MapWidth, m.MapWidth);
        std::swap(MapHeight, m.MapHeight);
    }
};

class SaveFaultTest : public SavedGameTest {
protected:
    void StartSmallGame() {
        StartGame({4, 0, 0, gsChooseFrom, 0, 0, 2, 0}, {ptHuman, ptHuman}, SmallBoard);
    }
    void StartLargeGame() {
        StartGame({5, 0, 0, gsChooseTo, 9, 9, 4, 2}, {ptHuman, ptComputer, ptHuman, ptHuman},
                  LargeBoard());
    }
    bool Root() const { return geteuid() == 0; }

    // Runs the save in a child process with a file size limit; returns WriteGame's result and
    // the messages the child showed.
    std::pair<bool, std::vector<std::string>> SaveInChildWithSizeLimit(const std::string& path,
                                                                       rlim_t limit) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the child
            const rlimit size{limit, limit};
            setrlimit(RLIMIT_FSIZE, &size);
            std::string report = Main->WriteGame(path) ? "1" : "0";
            for (const std::string& message : test::TakeMessages()) {
                report += message + '\n';
            }
            [[maybe_unused]] const ssize_t written = write(fds[1], report.data(), report.size());
            _exit(0);
        }
        close(fds[1]);
        std::string report;
        char buffer[512];
        for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) {
            report.append(buffer, static_cast<std::size_t>(got));
        }
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::vector<std::string> messages;
        for (std::size_t at = 1; at < report.size();) {
            const std::size_t end = report.find('\n', at);
            messages.push_back(report.substr(at, end - at));
            at = end + 1;
        }
        return {!report.empty() && report[0] == '1', messages};
    }
};

void ExpectCouldNotBeSaved(const std::vector<std::string>& messages, const std::string& path) {
    ASSERT_EQ(messages.size(), 1u);
    const std::string start = "'" + path + "' could not be saved: ";
    EXPECT_EQ(messages[0].substr(0, start.size()), start) << messages[0];
    EXPECT_GT(messages[0].size(), start.size()) << "gives a reason";
}

TEST_F(SaveFaultTest, ASaveIntoAFolderThatCannotExistShowsWhyAndWritesNothing) {
    StartSmallGame();
    // A regular file stands where the folder should be: no one, root included, can write there.
    WriteFile(Path("blocker"), "not a folder");
    const std::string path = Path("blocker/game.QVG");
    EXPECT_FALSE(Main->WriteGame(path));
    ExpectCouldNotBeSaved(test::TakeMessages(), path);
    EXPECT_EQ(ReadFile(Path("blocker")), "not a folder");
    EXPECT_EQ(FolderEntries("."), std::vector<std::string>{"blocker"});
    EXPECT_EQ(Main->GameState, gsChooseFrom);
}

TEST_F(SaveFaultTest, ASaveIntoAReadOnlyFolderKeepsTheOldFile) {
    if (Root()) {
        GTEST_SKIP() << "permission bits do not stop root";
    }
    StartSmallGame();
    std::filesystem::create_directory(Path("locked"));
    const std::string path = Path("locked/game.QVG");
    ASSERT_TRUE(Main->WriteGame(path));
    const std::string old = ReadFile(path);
    chmod(Path("locked").c_str(), 0555);
    StartLargeGame();
    EXPECT_FALSE(Main->WriteGame(path));
    chmod(Path("locked").c_str(), 0755);
    ExpectCouldNotBeSaved(test::TakeMessages(), path);
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(FolderEntries("locked"), std::vector<std::string>{"game.QVG"});
}

TEST_F(SaveFaultTest, ASaveWhoseWritesFailPartWayKeepsTheOldFileWhole) {
    StartSmallGame();
    const std::string path = Path("game.QVG");
    ASSERT_TRUE(Main->WriteGame(path));
    const std::string old = ReadFile(path);
    StartLargeGame();
    ASSERT_EQ(SavedForm().size(), MaxSavedGameBytes);

    // The disk "fills" after 10000 of the new file's 43372 bytes.
    const auto [saved, messages] = SaveInChildWithSizeLimit(path, 10000);
    EXPECT_FALSE(saved);
    ExpectCouldNotBeSaved(messages, path);
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(FolderEntries("."), std::vector<std::string>{"game.QVG"}) << "no file left behind";

    // The same save with room enough succeeds, so the limit was the only obstacle.
    const auto [savedWithRoom, none] = SaveInChildWithSizeLimit(path, MaxSavedGameBytes);
    EXPECT_TRUE(savedWithRoom);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(ReadFile(path), SavedForm());
}

TEST_F(SaveFaultTest, AProcessKilledWhileSavingLeavesTheOldFileOrTheNewOneWhole) {
    StartLargeGame();
    GameAside large;
    large.SwapWith(*Main);  // the window now holds no board: the small game goes in next
    StartSmallGame();
    const std::string path = Path("game.QVG");
    const std::string small = SavedForm();
    large.SwapWith(*Main);
    const std::string big = SavedForm();
    large.SwapWith(*Main);
    ASSERT_TRUE(Main->WriteGame(path));

    std::mt19937 delays(20240611);
    std::uniform_int_distribution<int> microseconds(0, 4000);
    int sawSmall = 0;
    int sawBig = 0;
    for (int round = 0; round < 150; ++round) {
        const pid_t child = fork();
        if (child == 0) {
            for (;;) {
                large.SwapWith(*Main);
                Main->WriteGame(path);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(delays)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::string now = ReadFile(path);
        ASSERT_TRUE(now == small || now == big)
            << "round " << round << ": " << now.size() << " bytes of neither file";
        (now == small ? sawSmall : sawBig) += 1;
    }
    EXPECT_TRUE(test::TakeMessages().empty());
    // Which file stands after each kill depends on timing; both ought to turn up.
    RecordProperty("small", sawSmall);
    RecordProperty("big", sawBig);
}

}  // namespace
