// Settings: what is written is read back later, in the file QSettings keeps, and what cannot be
// read or written as a regular file of a sane size leaves the defaults and is left alone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QSettings>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/ChildProcess.h"
#include "files/FileStore.h"
#include "vcl/Settings.h"

namespace fs = std::filesystem;

namespace {

TEST(Settings, WrittenValuesAreReadBackAndOthersFallBack) {
    TSettings settings;
    settings.WriteBool("Test/On", true);
    settings.WriteBool("Test/Off", false);
    settings.WriteInt("Test/Count", -7);
    const TSettings later;
    EXPECT_TRUE(later.ReadBool("Test/On", false));
    EXPECT_FALSE(later.ReadBool("Test/Off", true));
    EXPECT_EQ(later.ReadInt("Test/Count", 3), -7);
    EXPECT_TRUE(later.ReadBool("Test/Never", true));
    EXPECT_EQ(later.ReadInt("Test/Never", 3), 3);
}

TEST(Settings, AValueOfAnotherKindReadsAsTheFallback) {
    QSettings("Quorvane", "Quorvane").setValue("Test/Garbled", "maybe");
    const TSettings settings;
    EXPECT_TRUE(settings.ReadBool("Test/Garbled", true));
    EXPECT_FALSE(settings.ReadBool("Test/Garbled", false));
    EXPECT_EQ(settings.ReadInt("Test/Garbled", 5), 5);
}

// A settings file of the test's own in a scratch folder, where root may make devices too.
class SettingsFile : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qv-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        fs::create_directory(Folder());
    }
    void TearDown() override {
        SetFileStepHook(nullptr);
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    std::string Folder() const { return Dir + "/Quorvane"; }
    std::string File() const { return Folder() + "/Quorvane.conf"; }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // What stands at the name, and what else is in the folder: a change in either shows.
    std::string Kinds() const {
        std::string all;
        for (const auto& entry : fs::directory_iterator(Folder())) {
            struct stat status {};
            lstat(entry.path().c_str(), &status);
            all += entry.path().filename().string() + " " + std::to_string(status.st_mode) + " " +
                   std::to_string(status.st_ino) + " " + std::to_string(status.st_rdev) + " " +
                   std::to_string(status.st_size) + " " + std::to_string(status.st_mtim.tv_nsec) +
                   "\n";
        }
        return all;
    }
    // Runs body in a child under a watchdog, so that a hang fails the test; gives what it
    // returned, then "|" and what it wrote on standard error.
    std::string InChild(const std::function<std::string()>& body) const {
        const std::string errors = Dir + "/stderr";
        const ChildRun run = RunInChild(
            [&] {
                const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
                dup2(fd, 2);
                close(fd);
                const std::string text = body();
                std::fflush(stderr);
                return text + "|" + Get(errors);
            },
            30);
        EXPECT_TRUE(run.Finished) << "ended by signal " << run.Signal;
        return run.Text;
    }

    std::string Dir;
};

// A FIFO, a folder, a device, a loop of links or a huge file at the settings' name: the
// program starts on its defaults and goes on with the choices made, with one line on standard
// error, and what stands there is neither opened, nor read, nor replaced.
TEST_F(SettingsFile, WhatIsNoRegularFileOfASaneSizeLeavesTheDefaultsAndIsLeftAlone) {
    struct Case {
        std::string Name;
        std::function<void()> Make;
    };
    std::vector<Case> cases = {
        {"fifo", [&] { ASSERT_EQ(mkfifo(File().c_str(), 0644), 0); }},
        {"folder", [&] { fs::create_directory(File()); }},
        {"link loop",
         [&] {
             fs::create_symlink("Quorvane.conf.2", File());
             fs::create_symlink("Quorvane.conf", File() + ".2");
         }},
        {"huge file",
         [&] {
             // 99 MB on the disk's books, hardly any on the disk itself.
             std::ofstream(File()) << "[General]\nflag=true\nbig=";
             fs::resize_file(File(), 99'000'000);
         }},
    };
    if (geteuid() == 0) {
        cases.push_back({"device", [&] {
                             ASSERT_EQ(mknod(File().c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
                         }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(Folder());
        fs::create_directory(Folder());
        c.Make();
        const std::string before = Kinds();
        const std::string got = InChild([&] {
            TSettings settings(File());
            std::string read = settings.ReadBool("flag", false) ? "set" : "default";
            settings.WriteBool("flag", true);
            settings.WriteInt("Group/count", 4);
            read += settings.ReadBool("flag", false) ? " then set" : " then lost";
            return read;
        });
        const std::size_t bar = got.find('|');
        EXPECT_EQ(got.substr(0, bar), "default then set");
        const std::string errors = bar == std::string::npos ? "" : got.substr(bar + 1);
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find("'" + File() + "'"), std::string::npos) << errors;
        EXPECT_EQ(Kinds(), before);
    }
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can make a device node: the other cases ran";
    }
}

// Whatever stands at the name of QSettings' lock file, the settings are written and read back
// at once: no lock file is used.
TEST_F(SettingsFile, NothingAtTheLockFilesNameHoldsTheSettingsUp) {
    const std::string lock = File() + ".lock";
    std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"fifo", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0644), 0); }},
        {"folder", [&] { fs::create_directory(lock); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(Folder());
        fs::create_directory(Folder());
        make();
        const std::string got = InChild([&] {
            TSettings(File()).WriteBool("flag", true);
            return std::string(TSettings(File()).ReadBool("flag", false) ? "saved" : "lost");
        });
        EXPECT_EQ(got, "saved|");
        EXPECT_EQ(name == "fifo", fs::is_fifo(lock));
        EXPECT_EQ(name == "folder", fs::is_directory(lock));
    }
}

// The file is read when first used and then only after it changed: asking again, or writing,
// reads nothing.
TEST_F(SettingsFile, IsReadOnceAndAgainOnlyWhenItChanged) {
    std::ofstream(File()) << "[General]\nflag=true\n";
    // Written a while ago: a file changed within the clock's step is read at each use.
    fs::last_write_time(File(), fs::last_write_time(File()) - std::chrono::hours(1));
    int reads = 0;
    SetFileStepHook([&](FileStep step) { reads += step == FileStep::Checked; });
    TSettings settings(File());
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(settings.ReadBool("flag", false));
    }
    EXPECT_EQ(reads, 1);
    settings.WriteBool("flag", false);
    EXPECT_FALSE(settings.ReadBool("flag", true));
    EXPECT_EQ(reads, 1) << "its own write is not read back";
    QSettings(QString::fromStdString(File()), QSettings::IniFormat).setValue("flag", true);
    EXPECT_TRUE(settings.ReadBool("flag", false)) << "another program's change is seen";
    EXPECT_EQ(reads, 2);
}

// Files QSettings wrote are read, ours are read by it, and what we do not know of stays.
TEST_F(SettingsFile, IsTheFileQSettingsKeepsAndKeepsWhatItDoesNotKnow) {
    const QString file = QString::fromStdString(File());
    {
        QSettings qt(file, QSettings::IniFormat);
        qt.setValue("moveList", false);
        qt.setValue("Options/Hints", true);
        qt.setValue("computerSpeed", 3);
        qt.setValue("Other/Kept", "text, with a comma");
    }
    TSettings ours(File());
    EXPECT_FALSE(ours.ReadBool("moveList", true));
    EXPECT_TRUE(ours.ReadBool("Options/Hints", false));
    EXPECT_EQ(ours.ReadInt("computerSpeed", -1), 3);
    ours.WriteBool("Options/Hints", false);
    ours.WriteInt("computerSpeed", -7);
    ours.WriteBool("SeatMarks", true);
    ours.WriteBool("New/Flag", true);
    const QSettings qt(file, QSettings::IniFormat);
    EXPECT_EQ(qt.value("moveList").toString(), "false");
    EXPECT_EQ(qt.value("Options/Hints").toString(), "false");
    EXPECT_EQ(qt.value("computerSpeed").toInt(), -7);
    EXPECT_EQ(qt.value("SeatMarks").toString(), "true");
    EXPECT_EQ(qt.value("New/Flag").toString(), "true");
    EXPECT_EQ(qt.value("Other/Kept").toString(), "text, with a comma");
    EXPECT_NE(Get(File()).find("[Options]\nHints=false\n"), std::string::npos) << Get(File());
}

}  // namespace
