// Saved games on disk: reading a file whole without blocking, and replacing one in a single step.
#include "files/FileStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t RandomChars = 6;
constexpr std::size_t MaxNameBytes = 255;
// The dot, the mark and the random characters must fit in one name beside the file's own.
constexpr std::size_t MaxBaseInTemporaryName =
    MaxNameBytes - 1 - SaveInProgressMark.size() - RandomChars;
constexpr int MaxLinks = 40;  // as many as the kernel follows in one path
constexpr int MaxNameTries = 100;
constexpr std::string_view NameChars =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::function<void(FileStep)>& StepHook() {
    static std::function<void(FileStep)> hook;
    return hook;
}

void Step(FileStep step) {
    if (const auto& hook = StepHook()) {
        hook(step);
    }
}

// A file descriptor, closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : Fd(fd) {}
    ~Descriptor() {
        if (Fd >= 0) {
            ::close(Fd);
        }
    }
    Descriptor(Descriptor&& other) noexcept : Fd(other.Fd) { other.Fd = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(Fd, other.Fd);
        return *this;
    }
    int Get() const { return Fd; }
    bool Valid() const { return Fd >= 0; }
    int Release() { return std::exchange(Fd, -1); }

private:
    int Fd;
};

// While it lives, a write past the file size limit fails with EFBIG instead of the signal ending
// the program. The signal such a write raised is taken back before it is unblocked, and a thread
// that blocked it already keeps its own arrangement.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld() {
        sigemptyset(&Signal);
        sigaddset(&Signal, SIGXFSZ);
        sigset_t before;
        pthread_sigmask(SIG_BLOCK, &Signal, &before);
        WasBlocked = sigismember(&before, SIGXFSZ) == 1;
    }
    ~FileSizeSignalHeld() {
        if (WasBlocked) {
            return;
        }
        const timespec none{0, 0};
        for (;;) {
            const int taken = sigtimedwait(&Signal, nullptr, &none);
            if (taken != SIGXFSZ && !(taken < 0 && errno == EINTR)) {
                break;
            }
        }
        pthread_sigmask(SIG_UNBLOCK, &Signal, nullptr);
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

private:
    sigset_t Signal;
    bool WasBlocked = false;
};

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string InFolder(const std::string& folder, const std::string& name) {
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Beside errno's codes: what stands at the name is neither a regular file nor a folder.
constexpr int NotRegular = -1;

std::string ReasonOf(int error) {
    return error == NotRegular ? "Not a regular file" : SystemReason(error);
}

// Opens for reading the regular file that name leads to (relative to the folder at), and
// nothing else, whatever is put at the name meanwhile. The name is first taken without opening
// what it names (O_PATH neither waits on a FIFO nor calls on a device); the look is made on that
// very file; and only then is the file opened, through its own entry under /proc/self/fd, which
// leads to the file looked at and not to what the name holds by then. With O_NOFOLLOW in links,
// a link at the name is refused. Returns the descriptor, or -1 with the error in error.
int OpenRegular(int at, const char* name, int links, struct stat& status, int& error) {
    const Descriptor path(::openat(at, name, O_PATH | O_CLOEXEC | links));
    if (!path.Valid() || ::fstat(path.Get(), &status) != 0) {
        error = errno;
        return -1;
    }
    if (!S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? EISDIR : NotRegular;
        return -1;
    }
    Step(FileStep::Checked);
    const std::string self = "/proc/self/fd/" + std::to_string(path.Get());
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(self.c_str(), flags);
    if (fd < 0 && errno == ENOENT) {
        // No /proc here: the name is opened again, without waiting, and what was opened must be
        // the file looked at.
        fd = ::openat(at, name, flags | links);
    }
    struct stat opened {};
    if (fd < 0 || ::fstat(fd, &opened) != 0) {
        error = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        return -1;
    }
    if (opened.st_dev != status.st_dev || opened.st_ino != status.st_ino) {
        ::close(fd);
        error = NotRegular;
        return -1;
    }
    return fd;
}

// The mark a save puts on its temporary file while it writes: the name of the file it replaces.
// It proves a leftover ours, where a file of the same form may be the user's own.
constexpr const char* SaveMark = "user.quorvane.save-of";

bool MarkedFor(int fd, const std::string& name) {
    char value[MaxNameBytes + 1];
    const ssize_t got = ::fgetxattr(fd, SaveMark, value, sizeof value);
    return got >= 0 && std::string_view(value, static_cast<std::size_t>(got)) == name;
}

// What a save replaces: the name at the end of any links, in its folder, and what stands there
// now. The folder is held open, so that the save stays in it whatever its name becomes.
struct Target {
    Descriptor Folder;
    std::string Name;
    bool Exists = false;
    struct stat Status {};
};

// Follows the links at path; 0, or the errno that stops the save.
int FindTarget(std::string path, Target& target) {
    for (int links = 0; links <= MaxLinks; ++links) {
        if (path.empty()) {
            return ENOENT;
        }
        if (path.back() == '/') {
            return EISDIR;  // a name ending in a slash can only be a folder
        }
        const std::string folder = FolderOf(path);
        Descriptor at(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!at.Valid()) {
            return errno;
        }
        const std::string name = BaseOf(path);
        struct stat status {};
        if (::fstatat(at.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return errno;
            }
            target.Folder = std::move(at);
            target.Name = name;
            target.Exists = false;
            return 0;
        }
        if (!S_ISLNK(status.st_mode)) {
            target.Folder = std::move(at);
            target.Name = name;
            target.Exists = true;
            target.Status = status;
            return 0;
        }
        std::string link(static_cast<std::size_t>(std::max<off_t>(status.st_size, 255)) + 1, '\0');
        ssize_t got = 0;
        while ((got = ::readlinkat(at.Get(), name.c_str(), link.data(), link.size())) ==
               static_cast<ssize_t>(link.size())) {
            link.resize(link.size() * 2);  // the link grew since it was measured
        }
        if (got < 0) {
            return errno;
        }
        if (got == 0) {
            return ENOENT;
        }
        link.resize(static_cast<std::size_t>(got));
        path = link.front() == '/' ? link : InFolder(folder, link);
    }
    return ELOOP;
}

// Letters and digits that differ between calls, processes and runs; O_EXCL settles any clash.
std::string RandomPart() {
    static std::atomic<std::uint64_t> counter{0};
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t x = counter.fetch_add(1) * 0x9E3779B97F4A7C15u ^
                      static_cast<std::uint64_t>(::getpid()) << 40 ^
                      static_cast<std::uint64_t>(now.tv_sec) * 1000000007u ^
                      static_cast<std::uint64_t>(now.tv_nsec);
    // splitmix64's finaliser spreads every input bit over the name.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    x ^= x >> 31;
    std::string part;
    for (std::size_t i = 0; i < RandomChars; ++i) {
        part += NameChars[x % NameChars.size()];
        x /= NameChars.size();
    }
    return part;
}

bool IsTemporaryName(const std::string& name, const std::string& prefix) {
    return name.size() == prefix.size() + RandomChars &&
           name.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return NameChars.find(c) != std::string_view::npos; });
}

// Removes the temporary files that saves of this name left when they were cut short: only
// regular files of our form that carry our mark for this very name, are this user's, and that no
// running save holds locked. Nothing else found there is opened.
void ClearLeftovers(const Target& target, const std::string& prefix) {
    const int listing =
        ::openat(target.Folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (dir == nullptr) {
        if (listing >= 0) {
            ::close(listing);
        }
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsTemporaryName(entry->d_name, prefix)) {
            names.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    const int at = target.Folder.Get();
    for (const std::string& name : names) {
        struct stat held {};
        int error = 0;
        const Descriptor file(OpenRegular(at, name.c_str(), O_NOFOLLOW, held, error));
        if (!file.Valid() || held.st_uid != ::geteuid() || !MarkedFor(file.Get(), target.Name) ||
            ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
            continue;
        }
        // Only the very file that was locked: the name may have been taken again meanwhile.
        struct stat named {};
        if (::fstatat(at, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            ::unlinkat(at, name.c_str(), 0);
        }
    }
}

// Creates, locks and marks a new temporary file in the target's folder; its descriptor, or -1
// with errno set. Where the file system allows, the file is made without a name, and named only
// once it is locked and marked: a save killed before that leaves nothing, and one killed after
// leaves a file that the next save knows for its own.
int CreateTemporary(const Target& target, const std::string& prefix, std::string& name) {
    const mode_t mode = target.Exists ? (target.Status.st_mode & 0777) : 0666;
    const int folder = target.Folder.Get();
    Descriptor unnamed(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_NOCTTY | O_CLOEXEC, mode));
    if (unnamed.Valid()) {
        if (::flock(unnamed.Get(), LOCK_EX | LOCK_NB) != 0 ||
            ::fsetxattr(unnamed.Get(), SaveMark, target.Name.data(), target.Name.size(),
                        XATTR_CREATE) != 0) {
            // Unlocked or unmarked, a named file could outlive a save cut short unknown to the
            // next: take the named way below, as a file system without these would.
            unnamed = Descriptor();
        }
    }
    if (unnamed.Valid()) {
        const std::string self = "/proc/self/fd/" + std::to_string(unnamed.Get());
        for (int tries = 0; tries < MaxNameTries; ++tries) {
            name = prefix + RandomPart();
            if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                return unnamed.Release();
            }
            if (errno != EEXIST) {
                break;  // no /proc, or links refused: the named way below
            }
        }
    }
    for (int tries = 0; tries < MaxNameTries; ++tries) {
        name = prefix + RandomPart();
        const int fd =
            ::openat(folder, name.c_str(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return -1;
        }
        // A save clearing leftovers may have taken the new file for one: then take another name.
        // Where the file system has no locks, saves go on unlocked and nothing is cleared.
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        struct stat status {};
        if ((!locked && errno == EWOULDBLOCK) ||
            (::fstat(fd, &status) == 0 && status.st_nlink == 0)) {
            ::close(fd);
            continue;
        }
        // Where the file system keeps no such marks, a file of a save cut short stays.
        if (::fsetxattr(fd, SaveMark, target.Name.data(), target.Name.size(), XATTR_CREATE) != 0) {
            // Unmarked, it is never taken for a leftover.
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (put == 0) {
            return EIO;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

// Writes, syncs and renames the temporary file into place; 0, or the errno that stopped it.
int PutInPlace(int fd, const std::string& temporary, const Target& target, std::string_view bytes) {
    if (const int error = WriteAll(fd, bytes)) {
        return error;
    }
    Step(FileStep::Written);
    if (target.Exists) {
        // The replaced file's owner and permissions, as far as this process may give them.
        const struct stat& old = target.Status;
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
            ::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // The new file stays the saver's own.
        }
        if (::fchmod(fd, old.st_mode & 07777) != 0) {
            // It keeps the permissions it was created with.
        }
    }
    if (::fsync(fd) != 0) {
        return errno;
    }
    Step(FileStep::Synced);
    const int folder = target.Folder.Get();
    if (::renameat(folder, temporary.c_str(), folder, target.Name.c_str()) != 0) {
        return errno;
    }
    Step(FileStep::Renamed);
    // The saved file keeps no trace of the save. The mark goes only now, so that a save cut
    // short at any earlier point leaves a marked file.
    if (::fremovexattr(fd, SaveMark) != 0) {
        // It had none to take off.
    }
    // The rename itself reaches the disk with the folder; a folder that cannot be synced is no
    // failure of the save.
    const Descriptor synced(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (synced.Valid()) {
        ::fsync(synced.Get());
    }
    return 0;
}

}  // namespace

void SetFileStepHook(std::function<void(FileStep)> hook) {
    StepHook() = std::move(hook);
}

ReadResult ReadSavedFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                         std::string* reason) {
    bytes.clear();
    auto fail = [reason](ReadResult result, const std::string& why) {
        if (reason) {
            *reason = why;
        }
        return result;
    };
    struct stat status {};
    int error = 0;
    const Descriptor file(OpenRegular(AT_FDCWD, path.c_str(), 0, status, error));
    if (!file.Valid()) {
        return fail(ReadResult::CannotOpen, ReasonOf(error));
    }
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
        return ReadResult::TooLarge;
    }
    // One byte more than allowed tells a file that grew since it was measured.
    std::string data(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == data.size()) {
            if (got > maxBytes) {
                return ReadResult::TooLarge;
            }
            data.resize(std::min(maxBytes + 1, 2 * data.size()));
        }
        const ssize_t read = ::read(file.Get(), data.data() + got, data.size() - got);
        if (read < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(ReadResult::ReadError, SystemReason(errno));
        }
        if (read == 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    data.resize(got);
    bytes = std::move(data);
    return ReadResult::Ok;
}

bool WriteSavedFile(const std::string& path, std::string_view bytes, std::string& reason) {
    Target target;
    if (const int error = FindTarget(path, target)) {
        reason = SystemReason(error);
        return false;
    }
    if (target.Exists && !S_ISREG(target.Status.st_mode)) {
        reason = ReasonOf(S_ISDIR(target.Status.st_mode) ? EISDIR : NotRegular);
        return false;
    }
    const std::string prefix =
        "." + target.Name.substr(0, MaxBaseInTemporaryName) + std::string(SaveInProgressMark);
    ClearLeftovers(target, prefix);

    const FileSizeSignalHeld held;
    std::string temporary;
    const Descriptor file(CreateTemporary(target, prefix, temporary));
    if (!file.Valid()) {
        reason = SystemReason(errno);
        return false;
    }
    Step(FileStep::Created);
    if (const int error = PutInPlace(file.Get(), temporary, target, bytes)) {
        ::unlinkat(target.Folder.Get(), temporary.c_str(), 0);
        reason = SystemReason(error);
        return false;
    }
    reason.clear();
    return true;
}
