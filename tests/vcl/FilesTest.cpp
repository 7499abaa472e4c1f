// Folders and paths: the save folder made with its parents, the current folder, joined names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestSupport.h"
#include "vcl/Files.h"

namespace fs = std::filesystem;

namespace {

// Checks folder creation and path joining, the first against the real file system. The fixture
// makes a temporary folder before each of its tests and deletes it with its contents afterwards.
class Folder : public testing::Test {
protected:
    void SetUp() override { Dir = test::MakeTempFolder("qv-files"); }
    void TearDown() override {
        // With an error code, a failed removal cannot throw out of the teardown.
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    std::string Path(const std::string& name) const { return (Dir / name).string(); }
    static void Put(const std::string& path, const std::string& bytes) {
        // The temporary stream closes when the statement ends, so the bytes are written before the
        // next check.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path Dir;
};

TEST_F(Folder, ForceDirectoriesMakesParentsAndFailsUnderAFile) {
    EXPECT_TRUE(ForceDirectories(Path("Save/deeper")));
    EXPECT_TRUE(fs::is_directory(Path("Save/deeper")));
    // An existing folder counts as success, an existing plain file does not.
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
