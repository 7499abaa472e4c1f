// Internals shared by the platform layer's units: colours, text, handler dispatch, form windows.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QKeyCombination>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/QtPanels.h"

class QEventLoop;
class QMenuBar;

namespace vcl {

// Back from Qt's pixels to 0x00BBGGRR (ToQColor, the way there, is in vcl/QtPanels.h).
inline TColor FromQRgb(QRgb rgb) {
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

inline QString Q(const std::string& s) {
    return QString::fromStdString(s);
}
inline std::string S(const QString& s) {
    return s.toStdString();
}

// The face of forms and their controls: Arial's metrics, the nearest to the proportions the
// layout tables were made for. Where it is not installed, the platform's default face.
inline constexpr const char* FormFace = "Liberation Sans";
// FormFont (vcl/QtPanels.h) gives it at a height.

// The modifier keys of an input event.
inline TShiftState ShiftOf(Qt::KeyboardModifiers mods) {
    TShiftState shift = 0;
    if (mods & Qt::ShiftModifier) {
        shift |= ssShift;
    }
    if (mods & Qt::AltModifier) {
        shift |= ssAlt;
    }
    if (mods & Qt::ControlModifier) {
        shift |= ssCtrl;
    }
    return shift;
}

// Every handler the layer calls goes through here, so no exception crosses Qt's event loop.
void RunHandler(const std::function<void()>& handler);

// Which events the idle event counts as arrivals: every event the application receives, unless
// a test narrows them to its own so that Qt's housekeeping (cache clean-up timers, calls from
// worker threads) cannot add idle calls. An empty function counts every event again.
using IdleArrivals = std::function<bool(QObject* receiver, QEvent* event)>;
void SetIdleArrivals(IdleArrivals counts);

// The status bar's fixed height in pixels.
inline constexpr int StatusBarHeight = 26;

// The top-level window of a form: the menu bar, and below it the client area that holds the
// controls.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm* form);

    TForm* Form;  // null once the form is being destroyed: no more handlers run
    QWidget* Client;
    QMenuBar* MenuBar = nullptr;
    std::vector<TControl*> Controls;  // in creation order
    QEventLoop* ModalLoop = nullptr;
    bool InClientPaint = false;
    QPointer<QWidget> SidePanel;  // a child of Client
    int SidePanelWidth = 0;
    bool SidePanelShown = false;

    // The width the side panel takes from the client area now.
    int SideWidth() const { return SidePanel && SidePanelShown ? SidePanelWidth : 0; }

    int MenuHeight() const;
    void Relayout();        // menu bar, client area, aligned controls
    void AlignControls();   // aligned controls follow the client area
    void UpdateTabChain();  // Qt's focus chain in the controls' tab order
    void FocusFirst();      // the first control in tab order takes the focus
    void SetOuterBounds(int left, int top, int width, int height);
    void AskForFirstActivation();
    // Shown and still waiting for its first activation, or to make one.
    bool AwaitsActivation() const { return ActivationFallback.isActive(); }
    // The window is maximised over a normal size of the whole available area (the area it keeps
    // where no window manager maximises); the first restore gives it a normal size of its own.
    bool RestoreToNormalSize = false;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The key is a shortcut of one of the window's menu entries.
    bool MenuKey(QKeyCombination key) const;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Activate();
    void FitOuterSize();
    QTimer ActivationFallback;
    // After the first show: maps the window again while the X server has not shown it.
    void CheckMapped();
    QTimer MapCheck;
    int MapChecks = 0;
    bool Shown = false;
    bool ActivatedOnce = false;
    bool OuterWanted = false;
    int OuterWidth = 0;
    int OuterHeight = 0;
};

}  // namespace vcl

// What a form holds besides its window's widgets.
struct TForm::Impl {
    vcl::FormWindow* Window = nullptr;
    std::vector<std::unique_ptr<TControl>> Controls;
    std::unique_ptr<TMainMenu> Menu;
};

namespace vcl {

inline FormWindow* WindowOf(const TForm* form) {
    return form ? static_cast<FormWindow*>(form->Widget()) : nullptr;
}
inline QWidget* ClientOf(const TForm* form) {
    return form ? WindowOf(form)->Client : nullptr;
}

}  // namespace vcl
