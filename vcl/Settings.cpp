// TSettings on an INI file handled here: read whole within a bound, replaced in one step.
#include "vcl/Settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "files/FileStore.h"
#include "vcl/Files.h"

namespace {

// Another program of ours writing the settings holds their folder locked for a moment; one that
// holds it longer is not waited for.
constexpr int LockTries = 100;
constexpr auto LockPause = std::chrono::milliseconds(10);

// Longer than any file system's step in modification times.
constexpr std::int64_t RacyNanoseconds = 3'000'000'000;

std::int64_t Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * std::int64_t{1000000000} + now.tv_nsec;
}

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

// What stood at the name when it was last read; a change in any of it is a new file to read.
struct Seen {
    int Error = -1;  // -1: not looked at yet
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    std::int64_t Modified = 0;
    bool operator==(const Seen&) const = default;
};

// A look at the name that opens nothing.
Seen Look(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return {errno};
    }
    return {0, status.st_dev, status.st_ino, status.st_size,
            status.st_mtim.tv_sec * std::int64_t{1000000000} + status.st_mtim.tv_nsec};
}

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

// "[Options]" gives Options; any other line, nothing.
std::optional<std::string> SectionOf(const std::string& line) {
    const std::string text = Trimmed(line);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') {
        return std::nullopt;
    }
    return text.substr(1, text.size() - 2);
}

// "Hints=false" gives Hints and false; a comment or any other line, nothing.
std::optional<std::pair<std::string, std::string>> EntryOf(const std::string& line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
        return std::nullopt;
    }
    std::string key = Trimmed(std::string_view(line).substr(0, equals));
    if (key.empty() || key.front() == ';' || key.front() == '#') {
        return std::nullopt;
    }
    std::string value = Trimmed(std::string_view(line).substr(equals + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return std::pair{std::move(key), std::move(value)};
}

// As QSettings places them: "Options/Hints" is Hints in section Options, and a key without a
// group is in section General (so are entries before any section).
std::pair<std::string, std::string> Place(const std::string& key) {
    const std::size_t slash = key.find('/');
    if (slash == std::string::npos) {
        return {"General", key};
    }
    std::string name = key.substr(slash + 1);
    for (char& c : name) {
        c = c == '/' ? '\\' : c;
    }
    return {key.substr(0, slash), name};
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// Holds the settings' folder locked while it lives, where the folder and its file system allow:
// two programs do not write the file at once, and no lock file is needed that something else
// could stand in place of.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder)
        : Fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC)) {
        for (int tries = 0; Fd >= 0 && tries < LockTries; ++tries) {
            if (::flock(Fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
                return;
            }
            std::this_thread::sleep_for(LockPause);
        }
        HeldElsewhere = Fd >= 0;
    }
    ~FolderLock() {
        if (Fd >= 0) {
            ::close(Fd);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool HeldElsewhere = false;

private:
    const int Fd;
};

}  // namespace

// One settings file: its lines as last read, kept verbatim so that what we do not know of
// survives our writes.
class TSettingsFile {
public:
    explicit TSettingsFile(std::string path) : Path(std::move(path)) {}

    std::optional<std::string> Value(const std::string& key) {
        const std::lock_guard lock(Mutex);
        Refresh();
        const auto [section, name] = Place(key);
        std::optional<std::string> value;
        bool in = section == "General";
        for (const std::string& line : Lines) {
            if (const std::optional<std::string> title = SectionOf(line)) {
                in = *title == section;
            } else if (const auto entry = EntryOf(line); in && entry && entry->first == name) {
                value = entry->second;
            }
        }
        return value;
    }

    void SetValue(const std::string& key, const std::string& text) {
        const std::lock_guard lock(Mutex);
        Refresh();
        Set(key, text);  // the program has it from now on, whatever the disk allows
        if (!Usable) {
            return;
        }
        const std::size_t slash = Path.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : Path.substr(0, slash + 1);
        ForceDirectories(folder);
        const FolderLock held(folder);
        if (held.HeldElsewhere) {
            Tell("not saved: another program holds its folder locked");
            return;
        }
        // Another program may have written the file meanwhile: its choices stay beside ours.
        if (Refresh()) {
            Set(key, text);
        }
        if (!Usable) {
            return;
        }
        std::string written;
        for (const std::string& line : Lines) {
            written += line + '\n';
        }
        std::string reason;
        if (!WriteSavedFile(Path, written, reason)) {
            Tell("could not be saved: " + reason);
            return;
        }
        Saw = Look(Path);
        Racy = false;  // what was written there is known
    }

private:
    // Reads the file again where what stands at the name changed since the last look; true when
    // it did. Anything there but a regular file of a sane size leaves the defaults, unwritten.
    bool Refresh() {
        const Seen now = Look(Path);
        if (now == Saw && (!Racy || !Usable)) {
            return false;
        }
        Saw = now;
        // A file changed again within the clock's step of the last read can look the same as
        // then, so one that recent is read again at each use until it is old enough.
        Racy = now.Error == 0 && now.Modified + RacyNanoseconds > Now();
        Lines.clear();
        Usable = true;
        if (now.Error == ENOENT) {
            return true;  // nothing saved yet
        }
        std::string bytes;
        std::string reason = SystemReason(now.Error);
        ReadResult read = ReadResult::CannotOpen;
        if (now.Error == 0) {
            read = ReadSavedFile(Path, TSettings::MaxFileBytes, bytes, &reason);
        }
        if (read == ReadResult::Ok) {
            Lines = LinesOf(bytes);
            return true;
        }
        if (read == ReadResult::TooLarge) {
            reason = "larger than " + std::to_string(TSettings::MaxFileBytes) + " bytes";
        } else if (reason == SystemReason(ENOENT)) {
            return true;  // gone since the look
        }
        Usable = false;
        Tell("not used (" + reason + "): the defaults apply, and choices are not saved");
        return true;
    }

    void Set(const std::string& key, const std::string& text) {
        const auto [section, name] = Place(key);
        const std::string entry = name + "=" + text;
        bool in = section == "General";
        bool found = false;
        std::optional<std::size_t> end;  // just after the section's last line that is not blank
        for (std::size_t i = 0; i < Lines.size(); ++i) {
            if (const std::optional<std::string> title = SectionOf(Lines[i])) {
                in = *title == section;
            } else if (const auto old = EntryOf(Lines[i]); in && old && old->first == name) {
                Lines[i] = entry;
                found = true;
            }
            if (in && !Trimmed(Lines[i]).empty()) {
                end = i + 1;
            }
        }
        if (found) {
            return;
        }
        if (end) {
            Lines.insert(Lines.begin() + static_cast<std::ptrdiff_t>(*end), entry);
            return;
        }
        if (!Lines.empty() && !Trimmed(Lines.back()).empty()) {
            Lines.emplace_back();
        }
        Lines.push_back("[" + section + "]");
        Lines.push_back(entry);
    }

    // One line on standard error for the file, the first time something goes wrong with it.
    void Tell(const std::string& what) {
        if (!Told) {
            Told = true;
            std::fprintf(stderr, "quorvane: settings file '%s' %s\n", Path.c_str(), what.c_str());
        }
    }

    const std::string Path;
    std::mutex Mutex;
    std::vector<std::string> Lines;
    Seen Saw;
    bool Racy = false;
    bool Usable = true;  // the file may be written
    bool Told = false;
};

namespace {

std::shared_ptr<TSettingsFile>& ProgramFile() {
    static std::shared_ptr<TSettingsFile> file;
    return file;
}

std::shared_ptr<TSettingsFile> ProgramSettings() {
    std::shared_ptr<TSettingsFile>& file = ProgramFile();
    if (!file) {
        file = std::make_shared<TSettingsFile>(
            QFile::encodeName(
                QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                "/Quorvane/Quorvane.conf")
                .toStdString());
    }
    return file;
}

}  // namespace

TSettings::TSettings() : File(ProgramSettings()) {}

TSettings::TSettings(const std::string& path) : File(std::make_shared<TSettingsFile>(path)) {}

TSettings::~TSettings() = default;

void TSettings::SetProgramFolder(const std::string& folder) {
    ProgramFile() = std::make_shared<TSettingsFile>(JoinPath(folder, "Quorvane/Quorvane.conf"));
}

bool TSettings::ReadBool(const std::string& key, bool fallback) const {
    const std::optional<std::string> text = File->Value(key);
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    return fallback;
}

void TSettings::WriteBool(const std::string& key, bool value) {
    File->SetValue(key, value ? "true" : "false");
}

int TSettings::ReadInt(const std::string& key, int fallback) const {
    const std::optional<std::string> text = File->Value(key);
    int value = 0;
    if (!text || text->empty()) {
        return fallback;
    }
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    return error == std::errc() && stop == end ? value : fallback;
}

void TSettings::WriteInt(const std::string& key, int value) {
    File->SetValue(key, std::to_string(value));
}
