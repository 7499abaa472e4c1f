// Whole-file reading, safe replacement of files, folders and paths.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vcl/Files.h"

namespace fs = std::filesystem;

namespace {

class Folder : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qv-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    std::string Path(const std::string& name) const { return (Dir / name).string(); }
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Dir)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
    fs::path Dir;
};

TEST_F(Folder, ReadsWholeFilesAndRefusesLargeOnes) {
    const std::string bytes("\x01\x00\x00\x00\xff\r\n", 7);
    Put(Path("game.QVG"), bytes);
    Put(Path("empty"), "");
    std::string read = "old";
    EXPECT_EQ(ReadFileBytes(Path("game.QVG"), 7, read), rrOk);
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(ReadFileBytes(Path("empty"), 7, read), rrOk);
    EXPECT_EQ(read, "");
    EXPECT_EQ(ReadFileBytes(Path("game.QVG"), 6, read), rrTooLarge);
    EXPECT_EQ(read, "");
    EXPECT_EQ(ReadFileBytes(Path("missing"), 100, read), rrCannotOpen);
    EXPECT_EQ(ReadFileBytes(Dir.string(), 100, read), rrCannotOpen) << "a folder";
}

TEST_F(Folder, WriteReplacesTheWholeFile) {
    const std::string path = Path("game.QVG");
    Put(path, std::string(5000, 'o'));
    std::string error = "stale";
    ASSERT_TRUE(WriteFileAtomically(path, "new", error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(Get(path), "new") << "no trailing bytes of the longer old file";
    ASSERT_TRUE(WriteFileAtomically(Path("fresh.QVG"), std::string("\0\1", 2), error));
    EXPECT_EQ(Get(Path("fresh.QVG")), std::string("\0\1", 2));
    EXPECT_EQ(Names().size(), 2u) << "no temporary file left";
}

TEST_F(Folder, WriteIntoAFolderThatCannotExistFailsWithAReason) {
    Put(Path("plain"), "a file, not a folder");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(Path("plain") + "/game.QVG", "bytes", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Get(Path("plain")), "a file, not a folder");
    EXPECT_EQ(Names(), (std::vector<std::string>{"plain"}));
}

// A write that fails half-way (here: the file size limit, which holds for root too) leaves the
// old file as it was and no temporary file.
TEST_F(Folder, FailedWriteKeepsTheOldFile) {
    const std::string path = Path("game.QVG");
    const std::string old(300, 'o');
    Put(path, old);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool ok = WriteFileAtomically(path, std::string(100000, 'n'), error);
        _exit(ok ? 1 : error.empty() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: no reason given";
    EXPECT_EQ(Get(path), old);
    EXPECT_EQ(Names(), (std::vector<std::string>{"game.QVG"}));
}

TEST_F(Folder, ForceDirectoriesMakesParentsAndFailsUnderAFile) {
    EXPECT_TRUE(ForceDirectories(Path("Save/deeper")));
    EXPECT_TRUE(fs::is_directory(Path("Save/deeper")));
    EXPECT_TRUE(ForceDirectories(Path("Save")));
    Put(Path("plain"), "x");
    EXPECT_FALSE(ForceDirectories(Path("plain/Save")));
    EXPECT_FALSE(ForceDirectories(Path("plain")));
    EXPECT_FALSE(ForceDirectories(""));
}

TEST(Paths, JoinAndCurrentFolder) {
    EXPECT_EQ(JoinPath("Save", "Quorvane.QVG"), "Save/Quorvane.QVG");
    EXPECT_EQ(JoinPath("/tmp/", "a"), "/tmp/a");
    EXPECT_EQ(JoinPath("", "a"), "a");
    EXPECT_EQ(CurrentDir(), fs::current_path().string());
}

}  // namespace
