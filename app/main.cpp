// The program's entry: the application object, the main window and the message loop.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "game/Game.h"
#include "ui/follow/PlayFollower.h"
#include "ui/window/MainWindow.h"
#include "vcl/Forms.h"
#include "vcl/System.h"

namespace {

bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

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
    bool Answers() {
        Library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
        if (Library == nullptr) {
            return false;
        }
        using Connect = void* (*)(const char* display, int* screen);
        using HasError = int (*)(void* connection);
        const auto connect = reinterpret_cast<Connect>(dlsym(Library, "xcb_connect"));
        const auto hasError =
            reinterpret_cast<HasError>(dlsym(Library, "xcb_connection_has_error"));
        Disconnect = reinterpret_cast<DisconnectFn>(dlsym(Library, "xcb_disconnect"));
        if (connect == nullptr || hasError == nullptr || Disconnect == nullptr) {
            return false;
        }
        Connection = connect(nullptr, nullptr);
        return hasError(Connection) == 0;
    }

    void Close() {
        if (Connection != nullptr) {
            Disconnect(Connection);  // frees a failed connection too
            Connection = nullptr;
        }
        if (Library != nullptr) {
            dlclose(Library);
            Library = nullptr;
        }
    }

private:
    using DisconnectFn = void (*)(void* connection);
    void* Library = nullptr;
    void* Connection = nullptr;
    DisconnectFn Disconnect = nullptr;
};

// The toolkit aborts the process when its platform finds no display, so that case is caught
// before the application object exists. Empty when the window can be shown, else the reason.
std::string DisplayProblem(int argc, char** argv, DisplayProbe& probe) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) {
            return {};  // chosen by hand: that platform speaks for itself
        }
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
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

}  // namespace

int main(int argc, char** argv) {
    DisplayProbe probe;
    if (const std::string problem = DisplayProblem(argc, argv, probe); !problem.empty()) {
        std::fprintf(stderr, "quorvane: %s\n", problem.c_str());
        return 1;
    }

    // The window goes before the application object it stands on, and the game after it.
    Game game;
    std::unique_ptr<TApplication> application;
    std::unique_ptr<MainWindow> window;
    try {
        application = std::make_unique<TApplication>(argc, argv);
        probe.Close();
        application->SetTitle("Quorvane");
        application->SetDesktopFileName("org.quorvane.Quorvane");
        application->SetIcon(":/icons/org.quorvane.Quorvane.svg");
        window = std::make_unique<MainWindow>(game);
        // The computer speed and the move list as the player left them; the window's own
        // defaults are the plain game's.
        window->Following().UseRememberedChoices();
        application->SetMainForm(window.get());
        window->ShowMaximized();
        application->Run();
    } catch (const Exception& e) {
        if (application) {
            application->ShowException(e);
        } else {
            std::fprintf(stderr, "quorvane: %s\n", e.Message().c_str());
        }
    }
    return 0;
}
