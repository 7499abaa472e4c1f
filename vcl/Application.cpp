// The application object: the message loop, the error box, handler dispatch and the idle event.
#include "vcl/Application.h"

#include <dlfcn.h>

#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <system_error>
#include <thread>

#include "vcl/Forms.h"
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

vcl::IdleArrivals& CountedArrivals() {
    static vcl::IdleArrivals counts;
    return counts;
}

// Marks every event that arrives and calls the idle handler once the queue has stayed empty
// for a whole pass of the loop.
class IdleWatch : public QObject {
public:
    explicit IdleWatch(TApplication* app) : App(app) {
        Timer.setSingleShot(true);
        Timer.setInterval(0);
        QObject::connect(&Timer, &QTimer::timeout, this, [this] { Fire(); });
        Arm();
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == &Timer || (CountedArrivals() && !CountedArrivals()(object, event))) {
            return false;
        }
        // Events sent by the idle handler itself are part of it, not arrivals; a modal loop
        // it opens receives real ones.
        if (InIdle && QThread::currentThread()->loopLevel() <= IdleLevel) {
            return false;
        }
        ++Arrived;
        if (!Timer.isActive()) {
            Arm();
        }
        return false;
    }

private:
    void Arm() {
        Armed = Arrived;
        Timer.start();
    }

    void Fire() {
        if (Arrived != Armed) {
            Arm();
            return;
        }
        if (InIdle || !App->OnIdle) {
            return;
        }
        InIdle = true;
        IdleLevel = QThread::currentThread()->loopLevel();
        const unsigned long long before = Arrived;
        bool done = true;
        TApplication* app = App;
        app->Dispatch([app, &done] { app->OnIdle(app, done); });
        InIdle = false;
        if (!done || Arrived != before) {
            Arm();
        }
    }

    TApplication* App;
    QTimer Timer;
    unsigned long long Arrived = 0;
    unsigned long long Armed = 0;
    bool InIdle = false;
    int IdleLevel = 0;
};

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

void vcl::SetIdleArrivals(IdleArrivals counts) {
    CountedArrivals() = std::move(counts);
}

struct TApplication::Impl {
    std::unique_ptr<QApplication> App;
    std::unique_ptr<IdleWatch> Idle;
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
    P->Idle = std::make_unique<IdleWatch>(this);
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
