// By hand: how long the program's settings take to be read as the window's start uses them, and
// to take one choice, on the settings file the environment leads to (XDG_CONFIG_HOME, HOME).
// Usage: qv-settings-time [TOGGLES]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "vcl/Settings.h"

int main(int argc, char** argv) {
    const int toggles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // The settings the window reads as it starts, each through a settings object of its own.
    bool on = true;
    for (const char* key : {"Options/Hints", "moveList", "SeatMarks", "computerSpeed", "Hints"}) {
        on = TSettings().ReadBool(key, on);
    }
    const auto read = Clock::now();
    for (int i = 0; i < toggles; ++i) {
        on = !on;
        TSettings().WriteBool("Options/Hints", on);
    }
    const auto written = Clock::now();
    const std::chrono::duration<double> reading = read - start;
    const std::chrono::duration<double> writing = written - read;
    std::printf("start's reads %.4f s, one toggle %.4f s\n", reading.count(),
                writing.count() / toggles);
    return 0;
}
