// Running the built headless runner as a separate process.
#include "sim/SimProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

// Runs the program through the shell with its streams sent to files, then reads the files back
// into a SimResult. FreshTestFolder supplies the folder, which must exist before RunSim is called
// because the shell creates the stream files in it.
std::vector<std::string> SimResult::OutLines() const {
    std::vector<std::string> lines;
    std::istringstream in(Out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

SimResult RunSim(const std::filesystem::path& dir, const std::string& args, bool oneStream) {
    const auto out = dir / "stdout";
    const auto err = dir / "stderr";
    // Nothing is quoted, so a space in a path would split it. "2>&1" has to follow the redirection
    // of standard output to land in the same file.
    const std::string command = std::string(QV_SIM_PATH) + " " + args + " >" + out.string() +
                                (oneStream ? " 2>&1" : " 2>" + err.string());
    SimResult run;
    const int raw = std::system(command.c_str());
    // A process ended by a signal gets the shell's convention: signal 11 becomes 139.
    run.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    run.Out = Slurp(out);
    run.Err = Slurp(err);
    return run;
}

std::filesystem::path FreshTestFolder(const std::string& prefix) {
    const auto dir = std::filesystem::temp_directory_path() /
                     (prefix + std::to_string(getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
