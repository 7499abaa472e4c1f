// The application object: the message loop, the error box, handler dispatch, and the idle
// event's watch (Idle) installed over its queue.
#include "vcl/Application.h"

#include <dlfcn.h>

#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <cstdio>
#include <system_error>
#include <thread>

#include "vcl/Forms.h"
#include "vcl/Idle_p.h"
#include "vcl/Vcl_p.h"

TApplication* Application = nullptr;

namespace vcl {

void RunHandler(const std::function<void()>& handler) {
    if (Application) {
        Application->Dispatch(handler);
        return;
    }
    try {
        handler();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
}

}  // namespace vcl

namespace {

// Loads the system's font configuration on a thread of its own while the toolkit starts and
// connects to the display: reading it is a fifth of the start-up's work, and the toolkit needs it
// only once the first text is measured, when its own call finds it loaded. The library is the one
// the toolkit links, looked up by hand so that no build needs its headers.
class FontConfigLoad {
public:
    FontConfigLoad() {
        Library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
        if (Library == nullptr) {
            return;
        }
        using Init = int (*)();
        if (const auto init = reinterpret_cast<Init>(dlsym(Library, "FcInit"))) {
            try {
                Loader = std::thread([init] { init(); });
            } catch (const std::system_error&) {
                // No thread to spare: the toolkit loads it when it first needs it.
            }
        }
    }
    // Waits for the load to end.
    ~FontConfigLoad() {
        if (Loader.joinable()) {
            Loader.join();
        }
        if (Library != nullptr) {
            dlclose(Library);
        }
    }
    FontConfigLoad(const FontConfigLoad&) = delete;
    FontConfigLoad& operator=(const FontConfigLoad&) = delete;

private:
    void* Library = nullptr;
    std::thread Loader;
};

}  // namespace

struct TApplication::Impl {
    std::unique_ptr<QApplication> App;
    std::unique_ptr<vcl::IdleWatch> Idle;
    std::string Title;
    TForm* MainForm = nullptr;
    bool Terminated = false;
    std::string Icon;  // the icon file, until the windows have it
    std::thread ImagePlugins;
};

TApplication::TApplication(int& argc, char** argv) : P(std::make_unique<Impl>()) {
    {
        const FontConfigLoad fonts;
        P->App = std::make_unique<QApplication>(argc, argv);
    }
    // The main form's closing ends the program; the last window of some other kind does not.
    QApplication::setQuitOnLastWindowClosed(false);
    // The first image read has every image format plugin loaded to be asked about it, and the
    // menu bar reads one as it is made (its overflow button's icon). They are loaded on a thread
    // of their own meanwhile: the toolkit's plugin loader is thread-safe and hands the plugins
    // to the main thread; a reader that gets there first waits for the one that loads.
    try {
        P->ImagePlugins = std::thread([] {
            QBuffer nothing;
            nothing.setData(QByteArray(16, '\0'));
            nothing.open(QIODevice::ReadOnly);
            QImageReader(&nothing).canRead();
        });
    } catch (const std::system_error&) {
        // No thread to spare: the plugins are loaded where first needed.
    }
    P->Idle = std::make_unique<vcl::IdleWatch>(this);
    P->App->installEventFilter(P->Idle.get());
    Application = this;
}

TApplication::~TApplication() {
    if (P->ImagePlugins.joinable()) {
        P->ImagePlugins.join();
    }
    P->App->removeEventFilter(P->Idle.get());
    P->Idle.reset();
    if (Application == this) {
        Application = nullptr;
    }
}

void TApplication::SetTitle(const std::string& title) {
    P->Title = title;
}

const std::string& TApplication::Title() const {
    return P->Title;
}

void TApplication::SetDesktopFileName(const std::string& name) {
    QGuiApplication::setDesktopFileName(vcl::Q(name));
}

void TApplication::SetIcon(const std::string& file) {
    P->Icon = file;
    if (QApplication::activeWindow() != nullptr) {
        FormActivated();
    }
}

void TApplication::FormActivated() {
    if (!P->Icon.empty()) {
        QApplication::setWindowIcon(QIcon(vcl::Q(P->Icon)));
        P->Icon.clear();
    }
}

void TApplication::SetMainForm(TForm* form) {
    P->MainForm = form;
}

TForm* TApplication::MainForm() const {
    return P->MainForm;
}

void TApplication::Run() {
    if (P->Terminated) {
        return;
    }
    if (P->MainForm && !P->MainForm->Visible()) {
        P->MainForm->Show();
    }
    QApplication::exec();
}

void TApplication::Terminate() {
    P->Terminated = true;
    QCoreApplication::exit(0);
}

void TApplication::ShowError(const std::string& message) {
    if (OnMessage) {
        OnMessage(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, vcl::Q(P->Title), vcl::Q(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void TApplication::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Exception& e) {
        ShowException(e);
    } catch (const std::exception& e) {
        // Nothing but the platform's exception is expected; none may cross Qt's loop.
        ShowError(e.what());
    }
}
