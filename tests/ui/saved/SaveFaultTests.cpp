// Saves that fail or are cut short: the file that stood at the path survives whole, every time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "SavedGameFixture.h"
#include "common/ChildProcess.h"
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

class SaveFaultTest : public SavedGameTest {
protected:
    void StartSmallGame() {
        StartGame({4, 0, 0, GameState::ChooseFrom, 0, 0, 2, 0},
                  {PlayerType::Human, PlayerType::Human}, SmallBoard);
    }
    void StartLargeGame() {
        StartGame({5, 0, 0, GameState::ChooseTo, 9, 9, 4, 2},
                  {PlayerType::Human, PlayerType::Computer, PlayerType::Human, PlayerType::Human},
                  LargeBoard());
    }
    bool Root() const { return geteuid() == 0; }

    // Runs the save in a child process with a file size limit, the program's signals left as
    // they are; returns WriteGame's result, then the messages the child showed and the state its
    // game is in afterwards, a line each.
    std::string SaveInChildWithSizeLimit(const std::string& path, rlim_t limit) {
        const ChildRun run = RunInChild([&] {
            const rlimit size{limit, limit};
            setrlimit(RLIMIT_FSIZE, &size);
            std::string report = Main->SaveGame(path) ? "saved\n" : "failed\n";
            for (const std::string& message : test::TakeMessages()) {
                report += message + '\n';
            }
            return report + "state " + std::to_string(static_cast<int>(G.State()));
        });
        EXPECT_TRUE(run.Finished) << "ended by signal " << run.Signal;
        return run.Text;
    }
};

// The error box of a failed save, with the system's reason.
std::string CouldNotBeSaved(const std::string& path, int error) {
    return "'" + path + "' could not be saved: " + std::strerror(error);
}

TEST_F(SaveFaultTest, ASaveIntoAFolderThatCannotExistShowsWhyAndWritesNothing) {
    StartSmallGame();
    // A regular file stands where the folder should be: no one, root included, can write there.
    WriteFile(Path("blocker"), "not a folder");
    const std::string path = Path("blocker/game.QVG");
    EXPECT_FALSE(Main->SaveGame(path));
    EXPECT_EQ(test::TakeMessages(), std::vector<std::string>{CouldNotBeSaved(path, ENOTDIR)});
    EXPECT_EQ(ReadFile(Path("blocker")), "not a folder");
    EXPECT_EQ(FolderEntries("."), std::vector<std::string>{"blocker"});
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
}

TEST_F(SaveFaultTest, ASaveIntoAReadOnlyFolderKeepsTheOldFile) {
    if (Root()) {
        GTEST_SKIP() << "permission bits do not stop root";
    }
    StartSmallGame();
    std::filesystem::create_directory(Path("locked"));
    const std::string path = Path("locked/game.QVG");
    ASSERT_TRUE(Main->SaveGame(path));
    const std::string old = ReadFile(path);
    chmod(Path("locked").c_str(), 0555);
    StartLargeGame();
    EXPECT_FALSE(Main->SaveGame(path));
    chmod(Path("locked").c_str(), 0755);
    EXPECT_EQ(test::TakeMessages(), std::vector<std::string>{CouldNotBeSaved(path, EACCES)});
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(FolderEntries("locked"), std::vector<std::string>{"game.QVG"});
}

TEST_F(SaveFaultTest, ASaveWhoseWritesFailPartWayKeepsTheOldFileWhole) {
    StartSmallGame();
    const std::string path = Path("game.QVG");
    ASSERT_TRUE(Main->SaveGame(path));
    const std::string old = ReadFile(path);
    StartLargeGame();
    ASSERT_EQ(Layout(SavedForm()).size(), MaxSavedGameBytes);

    // The disk "fills" after 10000 of the new file's 43372 bytes; the game goes on.
    EXPECT_EQ(SaveInChildWithSizeLimit(path, 10000),
              "failed\n" + CouldNotBeSaved(path, EFBIG) + "\nstate " +
                  std::to_string(static_cast<int>(GameState::ChooseTo)));
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(FolderEntries("."), std::vector<std::string>{"game.QVG"}) << "no file left behind";

    // The same save with room enough succeeds, so the limit was the only obstacle.
    EXPECT_EQ(SaveInChildWithSizeLimit(path, SavedForm().size()),
              "saved\nstate " + std::to_string(static_cast<int>(GameState::ChooseTo)));
    EXPECT_EQ(ReadFile(path), SavedForm());
}

// In a child under a watchdog: a save that opened the FIFO would wait for a reader for ever.
TEST_F(SaveFaultTest, ASaveOverAFifoOrAFolderShowsWhyAndLeavesItAlone) {
    StartSmallGame();
    ASSERT_EQ(mkfifo(Path("fifo.QVG").c_str(), 0644), 0);
    std::filesystem::create_directory(Path("folder.QVG"));
    const ChildRun run = RunInChild([&] {
        std::string report;
        for (const char* name : {"fifo.QVG", "folder.QVG"}) {
            report += Main->SaveGame(Path(name)) ? "saved\n" : "failed\n";
            for (const std::string& message : test::TakeMessages()) {
                report += message + '\n';
            }
        }
        return report + "state " + std::to_string(static_cast<int>(G.State()));
    });
    EXPECT_TRUE(run.Finished) << "ended by signal " << run.Signal;
    EXPECT_EQ(run.Text, "failed\n'" + Path("fifo.QVG") +
                            "' could not be saved: Not a regular file\nfailed\n" +
                            CouldNotBeSaved(Path("folder.QVG"), EISDIR) + "\nstate " +
                            std::to_string(static_cast<int>(GameState::ChooseFrom)));
    EXPECT_TRUE(std::filesystem::is_fifo(Path("fifo.QVG")));
    EXPECT_EQ(FolderEntries("."), (std::vector<std::string>{"fifo.QVG", "folder.QVG"}));
    EXPECT_TRUE(FolderEntries("folder.QVG").empty());
}

TEST_F(SaveFaultTest, AProcessKilledWhileSavingLeavesTheOldFileOrTheNewOneWhole) {
    StartLargeGame();
    const std::string big = SavedForm();
    StartSmallGame();
    const std::string path = Path("game.QVG");
    const std::string small = SavedForm();
    ASSERT_TRUE(Main->SaveGame(path));

    std::mt19937 delays(20240611);
    std::uniform_int_distribution<int> microseconds(0, 4000);
    int sawSmall = 0;
    int sawBig = 0;
    for (int round = 0; round < 150; ++round) {
        const pid_t child = fork();
        if (child == 0) {
            for (bool large = true;; large = !large) {
                large ? StartLargeGame() : StartSmallGame();
                Main->SaveGame(path);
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

    // The next save clears what the killed ones left half-written.
    ASSERT_TRUE(Main->SaveGame(path));
    EXPECT_EQ(FolderEntries("."), std::vector<std::string>{"game.QVG"});
}

}  // namespace
