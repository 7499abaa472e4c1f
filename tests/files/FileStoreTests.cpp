// Saved files on disk: reads that never block, saves that replace only the file they were given.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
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

// Tells whether anything opened a file since the watch began: the system reports every open, but
// not a name merely looked up.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& path) : Fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(inotify_add_watch(Fd, path.c_str(), IN_OPEN), 0) << path;
    }
    ~OpenWatch() { close(Fd); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    bool Opened() const {
        char events[4096];
        return read(Fd, events, sizeof events) > 0;
    }

private:
    const int Fd;
};

// The names of the extended attributes of the user's own kind on a file.
std::string UserAttributes(const std::string& path) {
    std::string names(4096, '\0');
    const ssize_t got = listxattr(path.c_str(), names.data(), names.size());
    std::string users;
    for (std::size_t at = 0; got > 0 && at < static_cast<std::size_t>(got);) {
        const std::string name = names.c_str() + at;
        at += name.size() + 1;
        if (name.rfind("user.", 0) == 0) {
            users += name + " ";
        }
    }
    return users;
}

class SavedFileStore : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qv-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override {
        SetFileStepHook(nullptr);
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

// What the loader opens is the very file it looked at: a FIFO or a device put at the name between
// the look and the open is never opened (an open can act on a device), and the load gives the
// file that was looked at. In a child under a watchdog, as an open could wait on the FIFO.
TEST_F(SavedFileStore, ReadOpensOnlyTheFileItLookedAt) {
    std::vector<std::string> others = {"fifo"};
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(mknod(Path("device").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
        others.push_back("device");
    }
    for (const std::string& other : others) {
        SCOPED_TRACE(other);
        fs::remove(Path("game.QVG"));
        Put(Path("game.QVG"), "game");
        const OpenWatch watch(Path(other));
        const ChildRun run = RunInChild([&] {
            SetFileStepHook([&](FileStep step) {
                if (step == FileStep::Checked) {
                    rename(Path(other).c_str(), Path("game.QVG").c_str());
                }
            });
            std::string bytes;
            std::string reason;
            const ReadResult result = ReadSavedFile(Path("game.QVG"), 100, bytes, &reason);
            return result == ReadResult::Ok ? "read " + bytes : "refused: " + reason;
        });
        EXPECT_TRUE(run.Finished) << "ended by signal " << run.Signal;
        EXPECT_EQ(run.Text, "read game");
        EXPECT_FALSE(watch.Opened()) << "the " << other << " was opened";
    }
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can make a device node: the race was run with a FIFO alone";
    }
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
    EXPECT_EQ(UserAttributes(path), "") << "the mark of a save in progress is gone";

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

// The folder of a save moved away at each step: the save goes on in that folder, whatever its
// name has become, and leaves nothing beside the file.
TEST_F(SavedFileStore, ASaveWhoseFolderIsRenamedMeanwhileEndsThereAndLeavesNoTemporaryFile) {
    for (const FileStep step :
         {FileStep::Created, FileStep::Written, FileStep::Synced, FileStep::Renamed}) {
        SCOPED_TRACE(static_cast<int>(step));
        fs::remove_all(Path("moved"));
        fs::create_directory(Path("folder"));
        Put(Path("folder/game.QVG"), "old");
        SetFileStepHook([&](FileStep now) {
            if (now == step) {
                rename(Path("folder").c_str(), Path("moved").c_str());
            }
        });
        EXPECT_EQ(Save(Path("folder/game.QVG"), "new"), "saved");
        SetFileStepHook(nullptr);
        EXPECT_FALSE(fs::exists(Path("folder")));
        EXPECT_EQ(Names("moved"), std::vector<std::string>{"game.QVG"});
        EXPECT_EQ(Get(Path("moved/game.QVG")), "new");
    }
}

// A save cut short (its program ends once the bytes are written) leaves its temporary file, and
// the next save of that name clears it. Nothing else goes: not a file that merely looks like one,
// not one that a running save holds, not another name's, even one whose name shares all that
// fits of it in a temporary name.
TEST_F(SavedFileStore, ASaveClearsWhatCutShortSavesOfTheSameNameLeftAndNothingElse) {
    // Made in a folder of its own, where no later save of the name clears it before its time.
    int made = 0;
    auto leftOver = [&](const std::string& name) {
        const std::string scratch = Path("scratch" + std::to_string(made++));
        fs::create_directory(scratch);
        const fs::path path(name);
        const ChildRun run = RunInChild([&] {
            SetFileStepHook([](FileStep step) {
                if (step == FileStep::Written) {
                    _exit(0);
                }
            });
            return Save(scratch + "/" + path.filename().string(), "cut short");
        });
        EXPECT_TRUE(run.Finished && run.Text.empty()) << run.Text;
        const std::string temporary = fs::directory_iterator(scratch)->path().filename().string();
        fs::rename(scratch + "/" + temporary, Path((path.parent_path() / temporary).string()));
        fs::remove(scratch);
        return temporary;
    };
    const std::string first = leftOver("game.QVG");
    const std::string second = leftOver("game.QVG");
    const std::string held = leftOver("game.QVG");
    const std::string renamed = leftOver("game.QVG");
    const std::string others = leftOver("other.QVG");
    EXPECT_EQ(first.rfind(".game.QVG.qvsave-", 0), 0u) << first;
    // Ours, but no longer under our name.
    ASSERT_EQ(rename(Path(renamed).c_str(), Path(renamed + "0").c_str()), 0);
    const int lock = open(Path(held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    // The user's own files of the same form.
    for (const char* name : {".game.QVG.qvsave-backup", ".game.QVG.qvsave-Notes1"}) {
        Put(Path(name), "the user's");
    }
    ASSERT_EQ(mkfifo(Path(".game.QVG.qvsave-fifo00").c_str(), 0644), 0);
    const OpenWatch fifo(Path(".game.QVG.qvsave-fifo00"));
    const std::vector<std::string> kept = {".game.QVG.qvsave-Notes1",
                                           ".game.QVG.qvsave-backup",
                                           ".game.QVG.qvsave-fifo00",
                                           held,
                                           renamed + "0",
                                           others,
                                           "game.QVG"};

    const ChildRun run = RunInChild([&] { return Save(Path("game.QVG"), "game"); });
    close(lock);
    EXPECT_EQ(run.Text, "saved");
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(), expected);
    EXPECT_FALSE(fifo.Opened());
    EXPECT_EQ(Get(Path(".game.QVG.qvsave-backup")), "the user's");

    // Two long names that a temporary name cannot tell apart: each clears its own alone.
    fs::create_directory(Path("long"));
    const std::string one = "long/" + std::string(250, 'n') + "1";
    const std::string two = "long/" + std::string(250, 'n') + "2";
    const std::string onesLeftover = leftOver(one);
    EXPECT_EQ(Save(Path(two), "two"), "saved");
    EXPECT_TRUE(fs::exists(Path("long/" + onesLeftover)));
    EXPECT_EQ(Save(Path(one), "one"), "saved");
    EXPECT_EQ(Names("long").size(), 2u);
}

}  // namespace
