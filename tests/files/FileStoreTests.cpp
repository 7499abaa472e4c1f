// Saved files on disk: reads that never block, saves that replace only the file they were given.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/ChildProcess.h"
#include "files/FileStore.h"

namespace fs = std::filesystem;

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

class SavedFileStore : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qv-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
    std::string Path(const std::string& name) const { return Dir + "/" + name; }
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The names in a folder of the scratch folder, sorted, as the bytes the system gives.
    std::vector<std::string> Names(const std::string& folder = "") const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.empty() ? Dir : Path(folder))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string Save(const std::string& path, const std::string& bytes) {
        std::string reason = "stale";
        const bool saved = WriteSavedFile(path, bytes, reason);
        EXPECT_EQ(saved, reason.empty()) << reason;
        return saved ? "saved" : reason;
    }

    std::string Dir;
};

TEST_F(SavedFileStore, ReadsWholeRegularFilesAndRefusesLargeOnes) {
    const std::string bytes("\x01\x00\x00\x00\xff\r\n", 7);
    Put(Path("game.QVG"), bytes);
    Put(Path("empty"), "");
    fs::create_symlink("game.QVG", Path("link.QVG"));
    std::string read = "old";
    EXPECT_EQ(ReadSavedFile(Path("game.QVG"), 7, read), ReadResult::Ok);
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(ReadSavedFile(Path("link.QVG"), 7, read), ReadResult::Ok);
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(ReadSavedFile(Path("empty"), 7, read), ReadResult::Ok);
    EXPECT_EQ(read, "");
    EXPECT_EQ(ReadSavedFile(Path("game.QVG"), 6, read), ReadResult::TooLarge);
    EXPECT_EQ(read, "");
    EXPECT_EQ(ReadSavedFile(Path("missing"), 100, read), ReadResult::CannotOpen);
}

TEST_F(SavedFileStore, AFileThatCannotBeOpenedGivesTheSystemsReason) {
    fs::create_directory(Path("folder.QVG"));
    Put(Path("file"), "x");
    struct Case {
        std::string Path, Reason;
    };
    for (const Case& c : {Case{Path("missing.QVG"), "No such file or directory"},
                          Case{Path("folder.QVG"), "Is a directory"},
                          Case{Path("file") + "/game.QVG", "Not a directory"}}) {
        std::string read = "old";
        std::string reason;
        EXPECT_EQ(ReadSavedFile(c.Path, 100, read, &reason), ReadResult::CannotOpen) << c.Path;
        EXPECT_EQ(reason, c.Reason) << c.Path;
        EXPECT_EQ(read, "");
    }
}

// Each in a child under a watchdog: an open that waits for a FIFO's writer would hang for ever.
TEST_F(SavedFileStore, ReadRefusesFoldersFifosAndDevicesAtOnce) {
    ASSERT_EQ(mkfifo(Path("fifo.QVG").c_str(), 0644), 0);
    fs::create_symlink("fifo.QVG", Path("link.QVG"));
    fs::create_directory(Path("folder.QVG"));
    const std::vector<std::string> paths = {Path("fifo.QVG"), Path("link.QVG"), Path("folder.QVG"),
                                            "/dev/zero"};
    const ChildRun run = RunInChild([&] {
        std::string notRefused;
        for (const std::string& path : paths) {
            std::string bytes = "old";
            if (ReadSavedFile(path, 100, bytes) != ReadResult::CannotOpen || !bytes.empty()) {
                notRefused += path + "\n";
            }
        }
        return notRefused;
    });
    EXPECT_TRUE(run.Finished) << "ended by signal " << run.Signal;
    EXPECT_EQ(run.Text, "");
}

// A file swapped for a FIFO between a look at the name and its opening still does not block:
// the outcome of every load is the file or a refusal, however the swaps fall.
TEST_F(SavedFileStore, ReadOfANameSwappedBetweenAFileAndAFifoNeverBlocks) {
    const std::string bytes(4932, 'g');
    Put(Path("game"), bytes);
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
    fs::create_symlink("game", Path("game.QVG"));
    const pid_t swapper = fork();
    ASSERT_GE(swapper, 0);
    if (swapper == 0) {
        for (long i = 0;; ++i) {
            const std::string next = Path("next");
            if (symlink(i % 2 ? "game" : "fifo", next.c_str()) == 0) {
                rename(next.c_str(), Path("game.QVG").c_str());
            }
        }
    }
    const ChildRun run = RunInChild([&] {
        int other = 0;
        for (int load = 0; load < 300; ++load) {
            std::string read;
            const ReadResult result = ReadSavedFile(Path("game.QVG"), 5000, read);
            if (!(result == ReadResult::Ok && read == bytes) &&
                !(result == ReadResult::CannotOpen && read.empty())) {
                ++other;
            }
        }
        return std::to_string(other);
    });
    kill(swapper, SIGKILL);
    waitpid(swapper, nullptr, 0);
    EXPECT_TRUE(run.Finished) << "ended by signal " << run.Signal;
    EXPECT_EQ(run.Text, "0") << "loads that gave neither the file nor a refusal";
}

TEST_F(SavedFileStore, WriteReplacesTheWholeFileAndKeepsItsPermissions) {
    const std::string path = Path("game.QVG");
    Put(path, std::string(5000, 'o'));
    // Permissions the file mask would not give a new file.
    const mode_t mask = umask(022);
    ASSERT_EQ(chmod(path.c_str(), 0664), 0);
    const std::string saved = Save(path, "new");
    umask(mask);
    EXPECT_EQ(saved, "saved");
    EXPECT_EQ(Get(path), "new") << "no trailing bytes of the longer old file";
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0664u);

    EXPECT_EQ(Save(Path("fresh.QVG"), std::string("\0\1", 2)), "saved");
    EXPECT_EQ(Get(Path("fresh.QVG")), std::string("\0\1", 2));
    EXPECT_EQ(Names(), (std::vector<std::string>{"fresh.QVG", "game.QVG"}))
        << "no temporary file left";
}

TEST_F(SavedFileStore, ASaveThroughLinksKeepsThemAndReplacesTheFileTheyLeadTo) {
    // link.QVG -> sub/inner (relative to its own folder) -> ../real.QVG
    fs::create_directory(Path("sub"));
    Put(Path("real.QVG"), "old");
    fs::create_symlink("sub/inner", Path("link.QVG"));
    fs::create_symlink("../real.QVG", Path("sub/inner"));
    EXPECT_EQ(Save(Path("link.QVG"), "new"), "saved");
    EXPECT_EQ(Get(Path("real.QVG")), "new");
    EXPECT_TRUE(fs::is_symlink(Path("link.QVG")));
    EXPECT_TRUE(fs::is_symlink(Path("sub/inner")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"link.QVG", "real.QVG", "sub"}));
    EXPECT_EQ(Names("sub"), std::vector<std::string>{"inner"}) << "temporary file beside it";

    // A link to nothing yet: the file is made where it leads.
    fs::create_symlink(Path("sub/made.QVG"), Path("dangling.QVG"));
    EXPECT_EQ(Save(Path("dangling.QVG"), "made"), "saved");
    EXPECT_TRUE(fs::is_symlink(Path("dangling.QVG")));
    EXPECT_EQ(Get(Path("sub/made.QVG")), "made");

    fs::create_symlink("loop2", Path("loop1"));
    fs::create_symlink("loop1", Path("loop2"));
    EXPECT_EQ(Save(Path("loop1"), "x"), Reason(ELOOP));
    EXPECT_TRUE(fs::is_symlink(Path("loop1")));
}

// Each refusal leaves what stood there as it was, and writes nothing beside it. In a child under
// a watchdog, as a save that opened a FIFO would wait for a reader for ever.
TEST_F(SavedFileStore, ASaveOverAnythingButARegularFileIsRefused) {
    struct Case {
        std::string Name;
        std::string Reason;
    };
    std::vector<Case> cases = {
        {"folder.QVG", Reason(EISDIR)},
        {"fifo.QVG", "Not a regular file"},
        {"device-link.QVG", "Not a regular file"},
        {"plain/game.QVG", Reason(ENOTDIR)},
        {"folder.QVG/", Reason(EISDIR)},
    };
    fs::create_directory(Path("folder.QVG"));
    ASSERT_EQ(mkfifo(Path("fifo.QVG").c_str(), 0644), 0);
    Put(Path("plain"), "a file, not a folder");
    if (geteuid() == 0) {
        // Root may replace anything, so its devices are made here: a save that went wrong
        // replaces these, not the machine's own.
        ASSERT_EQ(mknod(Path("null.QVG").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
        ASSERT_EQ(mknod(Path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
        fs::create_symlink("full", Path("device-link.QVG"));
        cases.push_back({"null.QVG", "Not a regular file"});
    } else {
        fs::create_symlink("/dev/full", Path("device-link.QVG"));
    }
    const std::vector<std::string> before = Names();
    auto kinds = [&] {
        std::string all;
        for (const std::string& name : before) {
            struct stat status {};
            lstat(Path(name).c_str(), &status);
            all += name + " " + std::to_string(status.st_mode) + " " +
                   std::to_string(status.st_rdev) + " " + std::to_string(status.st_ino) + "\n";
        }
        return all;
    };
    const std::string kindsBefore = kinds();

    const ChildRun run = RunInChild([&] {
        std::string wrong;
        for (const Case& c : cases) {
            const std::string got = Save(Path(c.Name), "bytes");
            if (got != c.Reason) {
                wrong += c.Name + ": " + got + "\n";
            }
        }
        return wrong;
    });
    EXPECT_TRUE(run.Finished) << "ended by signal " << run.Signal;
    EXPECT_EQ(run.Text, "");
    EXPECT_EQ(Names(), before);
    EXPECT_TRUE(Names("folder.QVG").empty());
    EXPECT_EQ(kinds(), kindsBefore);
    EXPECT_EQ(Get(Path("plain")), "a file, not a folder");
}

// With the signal left as a program has it: the limit must fail the save, not end the program,
// and the signal the write raised must not end it afterwards either. It holds for root too.
TEST_F(SavedFileStore, AFileSizeLimitFailsTheSaveWithItsReason) {
    const std::string path = Path("game.QVG");
    const std::string old(300, 'o');
    Put(path, old);
    const ChildRun run = RunInChild([&] {
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        return Save(path, std::string(100000, 'n'));
    });
    EXPECT_TRUE(run.Finished) << "ended by signal " << run.Signal;
    EXPECT_EQ(run.Text, Reason(EFBIG));
    EXPECT_EQ(Get(path), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"game.QVG"});
}

// Mounts from here on are this process's alone. Root needs only its own mount namespace; another
// user becomes root of a user namespace of its own first, where the kernel allows it.
bool OwnMountSpace() {
    if (geteuid() == 0) {
        if (unshare(CLONE_NEWNS) != 0) {
            return false;
        }
    } else {
        const std::string uid = std::to_string(geteuid());
        const std::string gid = std::to_string(getegid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
            return false;
        }
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A disk that fills: a small file system of its own, mounted where only the child sees it.
TEST_F(SavedFileStore, AFullDiskFailsTheSaveWithItsReason) {
    const std::string disk = Path("disk");
    fs::create_directory(disk);
    const ChildRun run = RunInChild([&]() -> std::string {
        if (!OwnMountSpace() || mount("qv-test", disk.c_str(), "tmpfs", 0, "size=16k") != 0) {
            return "no disk";
        }
        const std::string path = disk + "/game.QVG";
        Put(path, "old");
        const std::string got = Save(path, std::string(100000, 'n'));
        std::string names;
        for (const auto& entry : fs::directory_iterator(disk)) {
            names += entry.path().filename().string() + " ";
        }
        return got + "|" + Get(path) + "|" + names;
    });
    ASSERT_TRUE(run.Finished) << "ended by signal " << run.Signal;
    if (run.Text == "no disk") {
        GTEST_SKIP() << "no small file system can be mounted here";
    }
    EXPECT_EQ(run.Text, Reason(ENOSPC) + "|old|game.QVG ");
    EXPECT_TRUE(Names("disk").empty()) << "the small disk was the child's alone";
}

TEST_F(SavedFileStore, NamesAreTheBytesGiven) {
    const std::string notUtf8 = "g\xff\xfe\xc3(.QVG";
    const std::string longest(255, 'n');  // a temporary name beside it cannot hold all of it
    for (const std::string& name : {notUtf8, longest}) {
        EXPECT_EQ(Save(Path(name), "bytes " + name), "saved");
        std::string read;
        EXPECT_EQ(ReadSavedFile(Path(name), 1000, read), ReadResult::Ok);
        EXPECT_EQ(read, "bytes " + name);
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{notUtf8, longest}));
}

// Each save's cleaning passes over the other's file in progress, which it must not take for a
// leftover: every save succeeds, however they interleave.
TEST_F(SavedFileStore, SavesOfOneNameFromTwoProgramsAtOnceAllSucceed) {
    const std::string path = Path("game.QVG");
    const std::string first(40000, 'a');
    const std::string second(30000, 'b');
    auto saves = [&](const std::string& bytes) {
        return [&path, &bytes] {
            std::string failures;
            for (int i = 0; i < 100; ++i) {
                if (const std::string got = Save(path, bytes); got != "saved") {
                    failures += got + "\n";
                }
            }
            return failures;
        };
    };
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        _exit(RunInChild(saves(second)).Text.empty() ? 0 : 1);
    }
    const ChildRun run = RunInChild(saves(first));
    int status = 0;
    waitpid(other, &status, 0);
    EXPECT_TRUE(run.Finished) << "ended by signal " << run.Signal;
    EXPECT_EQ(run.Text, "");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other program's saves";
    const std::string now = Get(path);
    EXPECT_TRUE(now == first || now == second);
    EXPECT_EQ(Names(), std::vector<std::string>{"game.QVG"});
}

// What a save killed before its rename leaves: ".NAME.qvsave-" and six letters or digits.
TEST_F(SavedFileStore, ASaveClearsWhatCutShortSavesOfTheSameNameLeft) {
    const std::vector<std::string> cleared = {".game.QVG.qvsave-abc123", ".game.QVG.qvsave-ZZ9zz0"};
    const std::vector<std::string> kept = {
        ".game.QVG.qvsave-held00",   // a save still running holds it
        ".game.QVG.qvsave-fifo00",   // no file of ours
        ".other.QVG.qvsave-abc123",  // another name's
        ".game.QVG.qvsave-abc1234",  // not our form
        ".game.QVG.qvsave-ab-123",  "game.QVG.qvsave-abc123",
    };
    for (const std::string& name : cleared) {
        Put(Path(name), "left");
    }
    for (const std::string& name : kept) {
        if (name != ".game.QVG.qvsave-fifo00") {
            Put(Path(name), "kept");
        }
    }
    ASSERT_EQ(mkfifo(Path(".game.QVG.qvsave-fifo00").c_str(), 0644), 0);
    const int held = open(Path(".game.QVG.qvsave-held00").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);

    EXPECT_EQ(Save(Path("game.QVG"), "game"), "saved");
    close(held);
    std::vector<std::string> expected = kept;
    expected.push_back("game.QVG");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);

    // The long name's temporary files carry as much of it as fits, and are cleared the same way.
    const std::string longest(255, 'n');
    const std::string leftover = "." + longest.substr(0, 240) + ".qvsave-abc123";
    Put(Path(leftover), "left");
    EXPECT_EQ(Save(Path(longest), "long"), "saved");
    EXPECT_FALSE(fs::exists(Path(leftover)));
}

}  // namespace
