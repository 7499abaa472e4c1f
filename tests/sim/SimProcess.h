// Runs the built headless runner in a folder of its own and collects what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct SimResult {
    int Status = -1;
    std::string Out;
    std::string Err;
    std::vector<std::string> OutLines() const;
};

std::string Slurp(const std::filesystem::path& path);

// Runs quorvane-sim with args (split by the shell) and its output streams in dir. With oneStream,
// standard error goes into Out beside standard output, in the order written.
SimResult RunSim(const std::filesystem::path& dir, const std::string& args, bool oneStream = false);

// A fresh folder under the system's temporary one, named after the running test.
std::filesystem::path FreshTestFolder(const std::string& prefix);
