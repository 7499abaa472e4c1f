// Saved games on disk: reading a file whole without blocking, and replacing one in a single step.
#include "files/FileStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <system_error>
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

// A file descriptor, closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : Fd(fd) {}
    ~Descriptor() {
        if (Fd >= 0) {
            ::close(Fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return Fd; }
    bool Valid() const { return Fd >= 0; }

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

// What a save replaces: the name at the end of any links, and what stands there now.
struct Target {
    std::string Path;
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
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                return errno;
            }
            target.Path = path;
            target.Exists = false;
            return 0;
        }
        if (!S_ISLNK(status.st_mode)) {
            target.Path = path;
            target.Exists = true;
            target.Status = status;
            return 0;
        }
        std::string link(static_cast<std::size_t>(std::max<off_t>(status.st_size, 255)) + 1, '\0');
        ssize_t got = 0;
        while ((got = ::readlink(path.c_str(), link.data(), link.size())) ==
               static_cast<ssize_t>(link.size())) {
            link.resize(link.size() * 2);  // the link grew since it was measured
        }
        if (got < 0) {
            return errno;
        }
        link.resize(static_cast<std::size_t>(got));
        path = link.front() == '/' ? link : InFolder(FolderOf(path), link);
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

// Removes the temporary files that saves of this name left when they were cut short. A running
// save holds a lock on its file, so only files nobody holds go; and only our own regular files.
void ClearLeftovers(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsTemporaryName(entry->d_name, prefix)) {
            names.emplace_back(entry->d_name);
        }
    }
    const int at = ::dirfd(dir);
    for (const std::string& name : names) {
        const Descriptor file(
            ::openat(at, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat held {};
        if (!file.Valid() || ::fstat(file.Get(), &held) != 0 || !S_ISREG(held.st_mode) ||
            held.st_uid != ::geteuid() || ::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
            continue;
        }
        // Only the very file that was locked: the name may have been taken again meanwhile.
        struct stat named {};
        if (::fstatat(at, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            ::unlinkat(at, name.c_str(), 0);
        }
    }
    ::closedir(dir);
}

// Creates and locks a new temporary file for the target; its descriptor, or -1 with errno set.
int CreateTemporary(const Target& target, const std::string& prefix, std::string& path) {
    const mode_t mode = target.Exists ? (target.Status.st_mode & 0777) : 0666;
    for (int tries = 0; tries < MaxNameTries; ++tries) {
        path = InFolder(FolderOf(target.Path), prefix + RandomPart());
        const int fd = ::open(
            path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode);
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
    if (::rename(temporary.c_str(), target.Path.c_str()) != 0) {
        return errno;
    }
    // The rename itself reaches the disk with the folder; a folder that cannot be synced is no
    // failure of the save.
    const Descriptor folder(
        ::open(FolderOf(target.Path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Valid()) {
        ::fsync(folder.Get());
    }
    return 0;
}

}  // namespace

ReadResult ReadSavedFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                         std::string* reason) {
    bytes.clear();
    auto fail = [reason](ReadResult result, const std::string& why) {
        if (reason) {
            *reason = why;
        }
        return result;
    };
    // A first look spares devices an open, which can act on them (a watchdog, a tape).
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return fail(ReadResult::CannotOpen, SystemReason(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return fail(ReadResult::CannotOpen,
                    S_ISDIR(status.st_mode) ? SystemReason(EISDIR) : "Not a regular file");
    }
    // What the name leads to can change after that look: the check that counts is on the file
    // opened, and the open does not wait for a writer should a FIFO have come in meanwhile.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.Valid() || ::fstat(file.Get(), &status) != 0) {
        return fail(ReadResult::CannotOpen, SystemReason(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return fail(ReadResult::CannotOpen, "Not a regular file");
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
        reason = S_ISDIR(target.Status.st_mode) ? SystemReason(EISDIR) : "Not a regular file";
        return false;
    }
    const std::string prefix = "." + BaseOf(target.Path).substr(0, MaxBaseInTemporaryName) +
                               std::string(SaveInProgressMark);
    ClearLeftovers(FolderOf(target.Path), prefix);

    const FileSizeSignalHeld held;
    std::string temporary;
    const Descriptor file(CreateTemporary(target, prefix, temporary));
    if (!file.Valid()) {
        reason = SystemReason(errno);
        return false;
    }
    if (const int error = PutInPlace(file.Get(), temporary, target, bytes)) {
        ::unlink(temporary.c_str());
        reason = SystemReason(error);
        return false;
    }
    reason.clear();
    return true;
}
