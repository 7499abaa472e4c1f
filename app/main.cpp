// The program's entry: the application object, the main window and the message loop.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "game/Game.h"
#include "ui/MainWindow.h"
#include "ui/PlayFollower.h"
#include "vcl/Forms.h"
#include "vcl/System.h"

namespace {

bool IsSet(const char* value) {
    return value != nullptr && *value != '\0';
}

// Connects to the X server the way the toolkit's X11 platform would, and hangs up again.
// libxcb is loaded by hand: it is there wherever that platform is, and no build needs its headers.
bool XServerAnswers() {
    void* library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return false;
    }
    using Connect = void* (*)(const char* display, int* screen);
    using HasError = int (*)(void* connection);
    using Disconnect = void (*)(void* connection);
    const auto connect = reinterpret_cast<Connect>(dlsym(library, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(library, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(library, "xcb_disconnect"));
    bool answers = false;
    if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
        void* connection = connect(nullptr, nullptr);
        answers = hasError(connection) == 0;
        disconnect(connection);
    }
    dlclose(library);
    return answers;
}

// The toolkit aborts the process when its platform finds no display, so that case is caught
// before the application object exists. Empty when the window can be shown, else the reason.
std::string DisplayProblem(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) {
            return {};  // chosen by hand: that platform speaks for itself
        }
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (IsSet(platform) && std::strncmp(platform, "xcb", 3) != 0) {
        return {};
    }
    if (XServerAnswers()) {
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
    if (const std::string problem = DisplayProblem(argc, argv); !problem.empty()) {
        std::fprintf(stderr, "quorvane: %s\n", problem.c_str());
        return 1;
    }

    // The window goes before the application object it stands on, and the game after it.
    Game game;
    std::unique_ptr<TApplication> application;
    std::unique_ptr<MainWindow> window;
    try {
        application = std::make_unique<TApplication>(argc, argv);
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
