// Test code run in a forked child, so that limits, signals or a hang end the child, not the tests.
#pragma once

#include <functional>
#include <string>

struct ChildRun {
    bool Finished = false;  // returned from its body; otherwise ended by Signal
    int Signal = 0;         // SIGALRM: the watchdog ended a child that hung
    std::string Text;       // what the body returned
};

// Runs body in a child process with a watchdog alarm; the child leaves with _exit, running no
// test teardown. The watchdog only turns a hang into a failure: nothing is timed.
ChildRun RunInChild(const std::function<std::string()>& body, unsigned watchdogSeconds = 60);
