// TApplication: the toolkit's application object, its message loop and its idle event.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "vcl/System.h"

class TForm;

class TApplication : public TObject {
public:
    // Makes the toolkit's application object; Application points at it while it lives.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void SetTitle(const std::string& title);
    const std::string& Title() const;
    // The desktop entry's name, so window managers match the window with its menu entry.
    void SetDesktopFileName(const std::string& name);
    // Every window's icon, for the title bar and the task switcher; an SVG needs Qt's SVG
    // plugins at run time. A file that cannot be read leaves the windows without one. Reading and
    // drawing it would hold up the first picture: while no form is active, the windows get it at
    // the next activation of a form, by when that form shows what it shows at first.
    void SetIcon(const std::string& file);
    // Told by the forms of each activation.
    void FormActivated();
    void SetMainForm(TForm* form);
    TForm* MainForm() const;
    // Runs the message loop until the main form closes or Terminate().
    void Run();
    void Terminate();

    // Called once each time the event queue has emptied (also during modal loops), then not
    // again until another event has arrived, unless the handler clears Done.
    TIdleEvent OnIdle;

    // The error box: titled with the application's title, an error icon and an OK button. When
    // OnMessage is set (the tests) it receives the text instead.
    void ShowError(const std::string& message);
    void ShowException(const Exception& e) { ShowError(e.Message()); }
    std::function<void(const std::string& message)> OnMessage;

    // Runs a handler the way the message loop does: an Exception escaping it is shown.
    void Dispatch(const std::function<void()>& handler);

private:
    struct Impl;
    std::unique_ptr<Impl> P;
};

extern TApplication* Application;
