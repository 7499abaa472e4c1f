// The program's entry: the application object, the main window and the message loop.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "game/Game.h"
#include "ui/follow/PlayFollower.h"
#include "ui/window/MainWindow.h"
#include "vcl/Display.h"
#include "vcl/Forms.h"
#include "vcl/System.h"

int main(int argc, char** argv) {
    // --help and the like need no display.
    if (const std::optional<int> status = AnswerCommandLine(argc, argv)) {
        return *status;
    }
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
