// Folders and paths, as bytes: making a folder with its parents, the current folder, joining.
#pragma once

#include <string>

// Creates the folder and its parents where they do not exist; true when it exists afterwards.
bool ForceDirectories(const std::string& path);

std::string CurrentDir();
std::string JoinPath(const std::string& folder, const std::string& name);
