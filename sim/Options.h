// The headless runner's command line: parsed and checked before anything else starts.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct SimOptions {
    int Width = 24;
    int Height = 20;
    int Seats = 2;
    int Idle = 0;
    std::vector<std::pair<int, int>> Starts;  // for seat 0, 1, ... in order
    std::string LoadFile;                     // empty: set up a new game
    int Rounds = 100000;
    std::string LogFile;  // "-": standard output; empty: no log
    std::string SaveFile;
    bool Help = false;  // show the options instead of playing
    bool Version = false;
};

// Limits of the numeric options; the upper ones keep every run finite and short enough.
inline constexpr int SimMaxIdle = 1000000;
inline constexpr int SimMaxRounds = 1000000;

// Fills options from argv[1..]; returns an empty text on success, otherwise one line that says
// what was wrong.
std::string ParseSimOptions(int argc, const char* const* argv, SimOptions& options);
