// Forms on top-level Qt widgets: their windows, keys, activation, sizes and modal showing.
#include "vcl/Forms.h"

#include <dlfcn.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "vcl/Vcl_p.h"

namespace vcl {

QFont FormFont(int pixels) {
    QFont font = QApplication::font();
    if (QFontDatabase::hasFamily(QString::fromLatin1(FormFace))) {
        font.setFamily(QString::fromLatin1(FormFace));
    }
    if (pixels > 0) {
        font.setPixelSize(pixels);
    }
    return font;
}

namespace {

// The client area: the part of the form below the menu bar; its paint events are the form's.
class ClientArea : public QWidget {
public:
    ClientArea(FormWindow* window) : QWidget(window), Window(window) {}

protected:
    void paintEvent(QPaintEvent*) override {
        TForm* form = Window->Form;
        if (!form || !form->OnPaint) {
            return;
        }
        const bool outer = Window->InClientPaint;
        Window->InClientPaint = true;
        RunHandler([form] { form->OnPaint(form); });
        Window->InClientPaint = outer;
    }

private:
    FormWindow* Window;
};

// How long a window that asked for its activation waits for it before one is made.
constexpr int ActivationWaitMs = 300;
// How often, and for how long after its first show, a window looks whether it is on the screen.
constexpr int MapCheckMs = 400;
constexpr int MapCheckCount = 15;

// Asks the X server once more to map the window. A window manager starting at the same moment
// as the program may take the first request and never act on it: the window stays unmapped and
// no one shows it. A second request reaches the window manager once it runs; one for a window
// already on the screen does nothing.
void MapAgainOnX11(QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    // The toolkit's own libxcb, already loaded: no build needs its headers.
    static void* const library = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (library == nullptr) {
        return;
    }
    using MapWindow = unsigned (*)(void* connection, std::uint32_t window);
    using Flush = int (*)(void* connection);
    static const auto map = reinterpret_cast<MapWindow>(dlsym(library, "xcb_map_window"));
    static const auto flush = reinterpret_cast<Flush>(dlsym(library, "xcb_flush"));
    if (map == nullptr || flush == nullptr) {
        return;
    }
    map(x11->connection(), static_cast<std::uint32_t>(window->winId()));
    flush(x11->connection());
}

}  // namespace

FormWindow::FormWindow(TForm* form) : Form(form), Client(new ClientArea(this)) {
    setFont(FormFont(0));
    // Keys go to the focused control first; the form previews them on their way there.
    QApplication::instance()->installEventFilter(this);
    ActivationFallback.setSingleShot(true);
    ActivationFallback.setInterval(ActivationWaitMs);
    QObject::connect(&ActivationFallback, &QTimer::timeout, this, [this] {
        if (!ActivatedOnce) {
            Activate();
        }
    });
    MapCheck.setInterval(MapCheckMs);
    QObject::connect(&MapCheck, &QTimer::timeout, this, [this] { CheckMapped(); });
}

void FormWindow::CheckMapped() {
    const QWindow* handle = windowHandle();
    if (!isVisible() || !handle || handle->isExposed() || ++MapChecks > MapCheckCount) {
        MapCheck.stop();
        return;
    }
    if (!(windowState() & Qt::WindowMinimized)) {
        MapAgainOnX11(this);
    }
}

int FormWindow::MenuHeight() const {
    if (!MenuBar) {
        return 0;
    }
    const int h = MenuBar->heightForWidth(width());
    return h > 0 ? h : MenuBar->sizeHint().height();
}

void FormWindow::Relayout() {
    const int menu = MenuHeight();
    if (MenuBar) {
        MenuBar->setGeometry(0, 0, width(), menu);
    }
    Client->setGeometry(0, menu, width(), std::max(0, height() - menu));
    AlignControls();
}

void FormWindow::AlignControls() {
    const int full = Client->width();
    const int width = std::max(0, full - SideWidth());
    int top = 0;
    int bottom = Client->height();
    for (TControl* control : Controls) {
        if (control->Align() == alTop) {
            const int h = control->Widget()->height();
            control->Widget()->setGeometry(0, top, width, h);
            top += h;
        }
    }
    for (TControl* control : Controls) {
        if (control->Align() == alBottom) {
            const int h =
                dynamic_cast<TStatusBar*>(control) ? StatusBarHeight : control->Widget()->height();
            control->Widget()->setGeometry(0, bottom - h, full, h);
            bottom -= h;
        }
    }
    for (TControl* control : Controls) {
        if (control->Align() == alClient) {
            control->Widget()->setGeometry(0, top, width, std::max(0, bottom - top));
        }
    }
    if (SidePanel) {
        SidePanel->setGeometry(width, 0, full - width, std::max(0, bottom));
        SidePanel->setVisible(SidePanelShown);
    }
}

void FormWindow::UpdateTabChain() {
    std::vector<std::pair<int, QWidget*>> chain;
    for (TControl* control : Controls) {
        QWidget* widget = control->Widget();
        const QVariant order = widget->property("qvTabOrder");
        if (!order.isValid()) {
            continue;
        }
        QVariant policy = widget->property("qvFocusPolicy");
        if (!policy.isValid()) {
            policy = static_cast<int>(widget->focusPolicy());
            widget->setProperty("qvFocusPolicy", policy);
        }
        const auto own = static_cast<Qt::FocusPolicy>(policy.toInt());
        if (order.toInt() < 0) {
            // Not a tab stop, but still focused by a click, as the platform's controls are.
            widget->setFocusPolicy(own & Qt::ClickFocus ? Qt::ClickFocus : Qt::NoFocus);
        } else {
            widget->setFocusPolicy(own);
            if (own & Qt::TabFocus) {
                chain.emplace_back(order.toInt(), widget);
            }
        }
    }
    std::stable_sort(chain.begin(), chain.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1].second, chain[i].second);
    }
}

void FormWindow::FocusFirst() {
    QWidget* first = nullptr;
    int best = 0;
    for (TControl* control : Controls) {
        QWidget* widget = control->Widget();
        const QVariant order = widget->property("qvTabOrder");
        if (!order.isValid() || order.toInt() < 0 || !(widget->focusPolicy() & Qt::TabFocus) ||
            !widget->isEnabledTo(this) || !widget->isVisibleTo(this)) {
            continue;
        }
        if (!first || order.toInt() < best) {
            first = widget;
            best = order.toInt();
        }
    }
    if (first) {
        first->setFocus(Qt::TabFocusReason);
    }
}

void FormWindow::SetOuterBounds(int left, int top, int width, int height) {
    OuterWanted = true;
    OuterWidth = width;
    OuterHeight = height;
    move(left, top);
    const QRect frame = frameGeometry();
    const int dw = isVisible() ? frame.width() - this->width() : 0;
    const int dh = isVisible() ? frame.height() - this->height() : 0;
    resize(std::max(1, width - dw), std::max(1, height - dh));
    Relayout();
}

// Once the window system has put its frame around the window, the outer size is known.
void FormWindow::FitOuterSize() {
    if (!OuterWanted || isMaximized() || isFullScreen()) {
        return;
    }
    const QRect frame = frameGeometry();
    const int dw = frame.width() - width();
    const int dh = frame.height() - height();
    if (dw > 0 || dh > 0) {
        OuterWanted = false;
        resize(std::max(1, OuterWidth - dw), std::max(1, OuterHeight - dh));
    }
}

void FormWindow::AskForFirstActivation() {
    // Where no window manager hands the focus out (a bare X server), nothing activates the window
    // unless it asks, and keys and shortcuts go to the active window only. Asked once it is shown,
    // the activation follows its mapping at once (the toolkit holds the request until then);
    // under a window manager it is the activation that comes anyway.
    if (!ActivatedOnce && isVisible() && !(windowFlags() & Qt::WindowDoesNotAcceptFocus)) {
        activateWindow();
    }
}

void FormWindow::Activate() {
    ActivationFallback.stop();
    ActivatedOnce = true;
    FitOuterSize();
    TForm* form = Form;
    if (form && form->OnActivate) {
        RunHandler([form] { form->OnActivate(form); });
    }
    if (Application) {
        Application->FormActivated();
    }
}

bool FormWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        const bool handled = QWidget::event(e);
        Activate();
        return handled;
    }
    return QWidget::event(e);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* e) {
    // The menu's keys are the window's: the unit count's own undo and redo must not take Ctrl+Z
    // and Ctrl+Y from the menu's entries.
    if (e->type() == QEvent::ShortcutOverride) {
        return watched == QApplication::focusWidget() &&
               static_cast<QWidget*>(watched)->window() == this &&
               MenuKey(static_cast<QKeyEvent*>(e)->keyCombination());
    }
    if (e->type() != QEvent::KeyPress || !Form || !Form->OnKeyPreview) {
        return false;
    }
    // A key the focused widget leaves alone is offered to its parents too: preview it once, on
    // its way to the first of them.
    QWidget* first = QApplication::focusWidget();
    if (!first || first->window() != this) {
        first = this;
    }
    if (watched != first) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(e);
    const TKeyPress press{key->key(), ShiftOf(key->modifiers()), S(key->text())};
    bool handled = false;
    TForm* form = Form;
    RunHandler([&] { handled = form->OnKeyPreview(form, press); });
    return handled;
}

bool FormWindow::MenuKey(QKeyCombination key) const {
    const QKeySequence pressed(key);
    for (const QAction* action : actions()) {
        for (const QKeySequence& shortcut : action->shortcuts()) {
            if (shortcut == pressed) {
                return true;
            }
        }
    }
    return false;
}

void FormWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Relayout();
    TForm* form = Form;
    if (form && form->OnResize) {
        RunHandler([form] { form->OnResize(form); });
    }
}

void FormWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || !RestoreToNormalSize) {
        return;
    }
    const auto* change = static_cast<const QWindowStateChangeEvent*>(e);
    const Qt::WindowStates other = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
    if (!(change->oldState() & Qt::WindowMaximized) || (windowState() & other)) {
        return;
    }
    RestoreToNormalSize = false;
    QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!on) {
        return;
    }
    // Three quarters of the available area each way, centred, so the title bar is in sight and
    // the window can be moved about; wide enough for the status bar's panels where there is room.
    const QRect area = on->availableGeometry();
    const int frameWidth = frameGeometry().width() - this->width();
    const int frameHeight = frameGeometry().height() - this->height();
    int width = area.width() * 3 / 4;
    for (const TControl* control : Controls) {
        if (dynamic_cast<const TStatusBar*>(control)) {
            width = std::max(width, control->Widget()->childrenRect().right() + 1 + frameWidth);
        }
    }
    width = std::min(width, area.width());
    const int height = area.height() * 3 / 4;
    move(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2);
    resize(std::max(1, width - frameWidth), std::max(1, height - frameHeight));
    // The frame of the restored window may differ a little from the maximised one's; the client
    // keeps the size given here rather than shrinking to an outer size later.
    OuterWanted = false;
}

void FormWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (Shown || e->spontaneous()) {
        return;
    }
    Shown = true;
    FocusFirst();
    if (!ActivatedOnce) {
        ActivationFallback.start();
    }
    MapChecks = 0;
    MapCheck.start();
    QTimer::singleShot(0, this, [this] { FitOuterSize(); });
}

void FormWindow::closeEvent(QCloseEvent* e) {
    e->accept();
    if (!Form) {
        return;
    }
    if (ModalLoop) {
        // The close box: a cancel, and no handler runs.
        Form->ModalResult = mrCancel;
        ModalLoop->quit();
        return;
    }
    if (Application && Application->MainForm() == Form) {
        Application->Terminate();
    }
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
    // Keys reach the form when the focused control leaves them alone.
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                       (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool escape = e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier;
    if (Form && (enter || escape)) {
        for (TControl* control : Controls) {
            auto* button = dynamic_cast<TButton*>(control);
            if (button && (enter ? button->Default() : button->Cancel()) &&
                button->Widget()->isEnabledTo(this) && button->Widget()->isVisibleTo(this)) {
                e->accept();
                button->Click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(e);
}

}  // namespace vcl

// ---- TForm

TForm::TForm() : P(std::make_unique<Impl>()) {
    P->Window = new vcl::FormWindow(this);
    P->Window->Relayout();
}

TForm::~TForm() {
    P->Window->Form = nullptr;
    P->Controls.clear();
    P->Menu.reset();
    delete P->Window;
}

TControl* TForm::FindComponent(const std::string& name) const {
    for (const auto& control : P->Controls) {
        if (control->Name() == name) {
            return control.get();
        }
    }
    return nullptr;
}

void TForm::Adopt(std::unique_ptr<TControl> control) {
    P->Controls.push_back(std::move(control));
}

void TForm::SetCaption(const std::string& caption) {
    P->Window->setWindowTitle(vcl::Q(caption));
}

std::string TForm::Caption() const {
    return vcl::S(P->Window->windowTitle());
}

void TForm::SetBounds(int left, int top, int width, int height) {
    P->Window->SetOuterBounds(left, top, width, height);
}

int TForm::ClientWidth() const {
    return std::max(0, P->Window->Client->width() - P->Window->SideWidth());
}

int TForm::ClientHeight() const {
    return P->Window->Client->height();
}

void TForm::SetFontPixels(int pixels) {
    if (pixels <= 0) {
        return;
    }
    P->Window->setFont(vcl::FormFont(pixels));
}

void TForm::SetSidePanel(QWidget* panel, int width) {
    vcl::FormWindow* window = P->Window;
    if (window->SidePanel && window->SidePanel != panel) {
        delete window->SidePanel;
    }
    window->SidePanel = panel;
    window->SidePanelWidth = std::max(0, width);
    if (panel) {
        panel->setParent(window->Client);
    }
    ShowSidePanel(window->SidePanelShown);
}

void TForm::ShowSidePanel(bool shown) {
    vcl::FormWindow* window = P->Window;
    const int before = ClientWidth();
    window->SidePanelShown = shown;
    window->AlignControls();
    if (ClientWidth() != before && OnResize) {
        vcl::RunHandler([this] { OnResize(this); });
    }
}

bool TForm::SidePanelShown() const {
    return P->Window->SidePanel && P->Window->SidePanelShown;
}

TMainMenu* TForm::Menu() {
    if (!P->Menu) {
        P->Menu = std::make_unique<TMainMenu>(this);
    }
    return P->Menu.get();
}

namespace {

void ActivateShown(QWidget* window, bool request) {
    if (request) {
        window->activateWindow();
    }
    // A window shown again may still be the window system's focus window from before it was
    // hidden; then no activation comes, so it is made here.
    if (QGuiApplication::focusWindow() == window->windowHandle() && !window->isActiveWindow()) {
        QApplication::setActiveWindow(window);
    }
}

}  // namespace

void TForm::Show() {
    P->Window->show();
    P->Window->AskForFirstActivation();
    ActivateShown(P->Window, false);
}

void TForm::ShowMaximized() {
    vcl::FormWindow* window = P->Window;
    // Where no window manager maximises, the window already covers the available area.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        window->setGeometry(screen->availableGeometry());
    }
    window->RestoreToNormalSize = true;
    window->showMaximized();
    window->AskForFirstActivation();
    ActivateShown(window, false);
}

bool TForm::Visible() const {
    return P->Window->isVisible();
}

TModalResult TForm::ShowModal() {
    vcl::FormWindow* window = P->Window;
    ModalResult = mrNone;
    QEventLoop loop;
    window->ModalLoop = &loop;
    window->setWindowFlag(Qt::Dialog, true);
    window->setWindowModality(Qt::ApplicationModal);
    QPointer<QWidget> owner = QApplication::activeWindow();
    window->show();
    if (QGuiApplication::platformName() != "offscreen") {
        window->raise();
    }
    ActivateShown(window, true);
    loop.exec(QEventLoop::DialogExec);
    window->ModalLoop = nullptr;
    window->hide();
    window->setWindowModality(Qt::NonModal);
    // The window that was active before gets the focus back, as the platform's owner window
    // does, also where no window manager hands it back.
    if (owner && owner != window && owner->isVisible()) {
        owner->activateWindow();
    }
    if (ModalResult == mrNone) {
        ModalResult = mrCancel;
    }
    return ModalResult;
}

void TForm::AnswerEnterAndEscape(std::function<void()> ok) {
    OnKeyPreview = [this, ok = std::move(ok)](TObject*, const TKeyPress& key) {
        if (key.Shift != 0) {
            return false;
        }
        if (key.Key == Qt::Key_Return || key.Key == Qt::Key_Enter) {
            ok();
            return true;
        }
        if (key.Key == Qt::Key_Escape) {
            Close();
            return true;
        }
        return false;
    };
}

void TForm::Close() {
    vcl::FormWindow* window = P->Window;
    if (window->ModalLoop) {
        if (ModalResult == mrNone) {
            ModalResult = mrCancel;
        }
        window->ModalLoop->quit();
        return;
    }
    window->close();
}

QWidget* TForm::Widget() const {
    return P->Window;
}
