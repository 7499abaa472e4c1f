// Forms on top-level Qt widgets, modal showing, and the application object with its idle event.
#include "vcl/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <cstdio>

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

struct TForm::Impl {
    vcl::FormWindow* Window = nullptr;
    std::vector<std::unique_ptr<TControl>> Controls;
    std::unique_ptr<TMainMenu> Menu;
};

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

void TForm::Build(const TFormSpec& spec) {
    P->Window->setObjectName(vcl::Q(spec.Name));
    SetCaption(spec.Caption);
    SetBounds(spec.Left, spec.Top, spec.Width, spec.Height);
    SetFontPixels(spec.FontPixels);
    for (const TComponentSpec& c : spec.Components) {
        const auto lines = [&c] {
            std::vector<std::string> out;
            std::size_t start = 0;
            while (true) {
                const std::size_t end = c.Caption.find('\n', start);
                out.push_back(c.Caption.substr(start, end - start));
                if (end == std::string::npos) {
                    return out;
                }
                start = end + 1;
            }
        };
        TControl* control = nullptr;
        switch (c.Kind) {
            case ckLabel: {
                auto* label = Add(std::make_unique<TLabel>(this, c.Name));
                label->SetCaption(c.Caption);
                label->SetAlignment(c.Flags & cfCentred ? taCenter : taLeftJustify);
                control = label;
                break;
            }
            case ckEdit: {
                auto* edit = Add(std::make_unique<TEdit>(this, c.Name));
                edit->SetText(c.Caption);
                static_cast<QLineEdit*>(edit->Widget())->setReadOnly(c.Flags & cfReadOnly);
                control = edit;
                break;
            }
            case ckListBox: {
                auto* list = Add(std::make_unique<TListBox>(this, c.Name));
                list->SetItems(c.Caption.empty() ? std::vector<std::string>{} : lines());
                if (c.ItemHeight > 0) {
                    list->SetItemHeight(c.ItemHeight);
                }
                control = list;
                break;
            }
            case ckRadioButton: {
                auto* radio = Add(std::make_unique<TRadioButton>(this, c.Name));
                radio->SetCaption(c.Caption);
                radio->SetChecked(c.Flags & cfChecked);
                control = radio;
                break;
            }
            case ckButton: {
                auto* button = Add(std::make_unique<TButton>(this, c.Name));
                button->SetCaption(c.Caption);
                button->SetDefault(c.Flags & cfDefault);
                button->SetCancel(c.Flags & cfCancel);
                control = button;
                break;
            }
            case ckMemo: {
                auto* memo = Add(std::make_unique<TMemo>(this, c.Name));
                memo->SetLines(lines());
                memo->SetAlignment(c.Flags & cfCentred ? taCenter : taLeftJustify);
                memo->SetReadOnly(c.Flags & cfReadOnly);
                control = memo;
                break;
            }
            case ckGroupBox: {
                auto* group = Add(std::make_unique<TGroupBox>(this, c.Name));
                group->SetCaption(c.Caption);
                control = group;
                break;
            }
            case ckImage:
                control = Add(std::make_unique<TImage>(this, c.Name));
                break;
            case ckStatusBar:
                control = Add(std::make_unique<TStatusBar>(this, c.Name));
                break;
        }
        if (!control) {
            continue;
        }
        // Aligned first: a label that follows the client area keeps the table's height
        // instead of sizing itself to its caption.
        if (c.Flags & cfAlignTop) {
            control->SetAlign(alTop);
        }
        const int height = c.Kind == ckStatusBar ? vcl::StatusBarHeight : c.Height;
        control->SetBounds(c.Left, c.Top, c.Width, height);
        control->SetFontPixels(c.FontPixels);
        if (c.Flags & cfDisabled) {
            control->SetEnabled(false);
        }
        control->SetTabOrder(c.TabOrder);
    }
    P->Window->Relayout();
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

// ---- TApplication and its idle event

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
};

TApplication::TApplication(int& argc, char** argv) : P(std::make_unique<Impl>()) {
    P->App = std::make_unique<QApplication>(argc, argv);
    // The main form's closing ends the program; the last window of some other kind does not.
    QApplication::setQuitOnLastWindowClosed(false);
    P->Idle = std::make_unique<IdleWatch>(this);
    P->App->installEventFilter(P->Idle.get());
    Application = this;
}

TApplication::~TApplication() {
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
    QApplication::setWindowIcon(QIcon(vcl::Q(file)));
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
