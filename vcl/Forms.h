// Forms (the main window and modal boxes) and their layout tables.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "vcl/Application.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"
#include "vcl/System.h"

class QWidget;
class TForm;

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

enum TComponentKind {
    ckLabel,
    ckEdit,
    ckListBox,
    ckRadioButton,
    ckButton,
    ckMemo,
    ckGroupBox,
    ckImage,
    ckStatusBar
};

// Settings of a component in a layout table.
enum TComponentFlag : unsigned {
    cfNone = 0,
    cfDisabled = 1u << 0,
    cfChecked = 1u << 1,   // radio button
    cfCentred = 1u << 2,   // label caption or memo lines
    cfDefault = 1u << 3,   // button pressed by Enter
    cfCancel = 1u << 4,    // button pressed by Escape
    cfAlignTop = 1u << 5,  // follows the client area's top edge at its own height
    cfReadOnly = 1u << 6,  // memo or edit box
};

// What a row of a layout table binds once its control is made: the form's member that keeps the
// control, and the form's handler of its event. Made by Bind below.
using TComponentBinding = std::function<void(TForm& form, TControl& control)>;

// One row of a form's layout table.
struct TComponentSpec {
    std::string Name;
    TComponentKind Kind;
    int Left, Top, Width, Height;
    // Caption or text; list box items and memo lines are separated by '\n'.
    std::string Caption;
    int TabOrder = -1;  // -1: not a tab stop
    unsigned Flags = cfNone;
    int FontPixels = 0;  // 0: the form's font
    int ItemHeight = 0;  // list boxes; 0: the platform's
    TComponentBinding Bind = {};
};

struct TFormSpec {
    std::string Name;
    std::string Caption;
    int Left, Top, Width, Height;  // on the screen, outer size
    int FontPixels;
    std::vector<TComponentSpec> Components;
};

class TForm : public TObject {
public:
    TForm();
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // Builds the form and its controls from a layout table; the form owns the controls.
    void Build(const TFormSpec& spec);
    TControl* FindComponent(const std::string& name) const;
    template <typename T>
    T* Find(const std::string& name) const {
        return dynamic_cast<T*>(FindComponent(name));
    }
    // Controls made by hand are registered here, so the form owns them too.
    template <typename T>
    T* Add(std::unique_ptr<T> control) {
        T* raw = control.get();
        Adopt(std::move(control));
        return raw;
    }

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetBounds(int left, int top, int width, int height);
    int ClientWidth() const;  // below the menu bar, less a side panel that is shown
    int ClientHeight() const;
    // A panel along the client area's right edge, down to the controls aligned to the bottom
    // (the status bar); the form owns it. While it is shown the other controls see a client
    // area narrower by its width, and the form is told of the change as of a resize.
    void SetSidePanel(QWidget* panel, int width);
    void ShowSidePanel(bool shown);
    bool SidePanelShown() const;
    void SetFontPixels(int pixels);
    TMainMenu* Menu();  // made at first use and shown on the form

    void Show();
    // Where the window system cannot maximise, the window covers the screen's available area.
    // Restored the first time, it takes a smaller size of its own, centred in that area.
    void ShowMaximized();
    bool Visible() const;
    // Runs a nested loop until Close() or the close box; returns ModalResult (mrCancel unless a
    // handler set another value before Close()).
    TModalResult ShowModal();
    void Close();
    TModalResult ModalResult = mrNone;

    // Activation comes when the window system activates the form. The form asks for it at its
    // first show (a bare X server gives none unasked), and where even that brings none, one
    // activation is made.
    TNotifyEvent OnActivate;
    TNotifyEvent OnPaint;
    TNotifyEvent OnResize;
    // Every key pressed in the form, before the control with the focus sees it; a key the
    // handler takes goes no further. Shortcuts of the menu do not come here.
    TKeyEvent OnKeyPreview;

    QWidget* Widget() const;

    // Enter runs ok and Escape closes the form as its close box does, while no button becomes
    // the default or the cancel button, so the form looks as its table has it.
    void AnswerEnterAndEscape(std::function<void()> ok);

private:
    void Adopt(std::unique_ptr<TControl> control);
    struct Impl;
    std::unique_ptr<Impl> P;
};

// The event a layout row's handler is bound to: an edit box's OnChange, a button's, a list box's
// or a radio button's OnClick; none for the other kinds.
TNotifyEvent* BoundEvent(TControl& control);

// A row's binding: Build puts the control it made in field of the form (null where the row's
// kind is not the field's), and where a handler is given, the control's event runs that member
// of the form (with or without the sender).
template <class Form, class Control>
TComponentBinding Bind(Control* Form::*field) {
    return [field](TForm& form, TControl& control) {
        static_cast<Form&>(form).*field = dynamic_cast<Control*>(&control);
    };
}
template <class Form, class Control, class Handler>
TComponentBinding Bind(Control* Form::*field, Handler handler) {
    static_assert(std::is_member_function_pointer_v<Handler>);
    return [field, handler](TForm& form, TControl& control) {
        Form& owner = static_cast<Form&>(form);
        owner.*field = dynamic_cast<Control*>(&control);
        if (TNotifyEvent* event = BoundEvent(control)) {
            *event = [&owner, handler](TObject* sender) {
                if constexpr (std::is_invocable_v<Handler, Form&, TObject*>) {
                    (owner.*handler)(sender);
                } else {
                    (owner.*handler)();
                }
            };
        }
    };
}
