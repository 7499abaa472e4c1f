// Whole-file reading, replacement of a file through a new file beside it, and folders.
#include "vcl/Files.h"

#include <QByteArray>
#include <QSaveFile>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

TReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes, std::string& bytes) {
    bytes.clear();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return rrCannotOpen;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        return rrCannotOpen;
    }
    if (size > maxBytes) {
        return rrTooLarge;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return rrCannotOpen;
    }
    // One byte more than allowed tells a file that grew since it was measured.
    std::string data(static_cast<std::size_t>(size) + 1, '\0');
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    const std::streamsize got = in.gcount();
    if (in.bad()) {
        return rrReadError;
    }
    if (static_cast<std::size_t>(got) > maxBytes) {
        return rrTooLarge;
    }
    data.resize(static_cast<std::size_t>(got));
    bytes = std::move(data);
    return rrOk;
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString().toStdString();
        return false;
    }
    const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written != static_cast<qint64>(bytes.size())) {
        error = file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    // commit() flushes, syncs and only then renames over the old file.
    if (!file.commit()) {
        error = file.errorString().toStdString();
        return false;
    }
    error.clear();
    return true;
}

bool ForceDirectories(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

std::string CurrentDir() {
    std::error_code ec;
    const fs::path dir = fs::current_path(ec);
    return ec ? std::string() : dir.string();
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    if (folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}
