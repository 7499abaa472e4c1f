// Folders and paths, as bytes: making a folder with its parents, the current folder, joining.
#include "vcl/Files.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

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
