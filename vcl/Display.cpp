// The display probe: libxcb's connect and disconnect, and the reasons the window cannot be shown.
#include "vcl/Display.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Decides, before the toolkit starts, whether a window can be opened, and words the reason when it
// cannot. DisplayProblem first lets through the platforms it does not judge, then has the probe
// try a real X connection, and looks at the Wayland and X variables after that has failed. A
// connection that worked stays open in the probe until its owner calls Close or destroys it.
bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

}  // namespace

bool DisplayProbe::Answers() {
    Library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (Library == nullptr) {
        return false;
    }
    using Connect = void* (*)(const char* display, int* screen);
    using HasError = int (*)(void* connection);
    const auto connect = reinterpret_cast<Connect>(dlsym(Library, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(Library, "xcb_connection_has_error"));
    Disconnect = reinterpret_cast<DisconnectFn>(dlsym(Library, "xcb_disconnect"));
    if (connect == nullptr || hasError == nullptr || Disconnect == nullptr) {
        return false;
    }
    // The null name makes libxcb read DISPLAY itself. Even a failed connect returns an object, so
    // only the error check tells.
    Connection = connect(nullptr, nullptr);
    return hasError(Connection) == 0;
}

void DisplayProbe::Close() {
    // Disconnect points into the library, so the connection must go before dlclose. The nulls make
    // a second call harmless.
    if (Connection != nullptr) {
        Disconnect(Connection);  // frees a failed connection too
        Connection = nullptr;
    }
    if (Library != nullptr) {
        dlclose(Library);
        Library = nullptr;
    }
}

std::string DisplayProblem(int argc, char** argv, DisplayProbe& probe) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) {
            return {};  // chosen by hand: that platform speaks for itself
        }
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // Compares the prefix only: "xcb:name" is still probed, "offscreen" is let through.
    if (IsSet(platform) && std::strncmp(platform, "xcb", 3) != 0) {
        return {};
    }
    if (probe.Answers()) {
        return {};
    }
    if (!IsSet(platform) && IsSet(std::getenv("WAYLAND_DISPLAY"))) {
        return {};  // the toolkit may well choose Wayland
    }
    const char* display = std::getenv("DISPLAY");
    if (!IsSet(display)) {
        return "no display to open the window on (DISPLAY is not set)";
    }
    return std::string("cannot connect to the X display \"") + display + "\"";
}
