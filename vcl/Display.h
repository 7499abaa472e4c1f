// Whether the window can be shown at all, asked before the application object exists: the
// toolkit aborts the process when its platform finds no display.
#pragma once

#include <string>

// A connection to the X server made the way the toolkit's X11 platform makes its own. libxcb is
// loaded by hand: it is there wherever that platform is, and no build needs its headers. The
// connection is held until the application has made its own: an X server resets itself when its
// last client leaves, and on a bare server the toolkit would first wait for that reset.
class DisplayProbe {
public:
    DisplayProbe() = default;
    ~DisplayProbe() { Close(); }
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    // Whether the X server accepts a connection.
    bool Answers();
    void Close();

private:
    using DisconnectFn = void (*)(void* connection);
    void* Library = nullptr;
    void* Connection = nullptr;
    DisconnectFn Disconnect = nullptr;
};

// Empty when the window can be shown, else the reason; the probe keeps the connection it made.
std::string DisplayProblem(int argc, char** argv, DisplayProbe& probe);
