// The controls forms are made of: labels, edit boxes, lists, buttons, the board image, status bar.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/Graphics.h"
#include "vcl/System.h"

class QPainter;
class QWidget;
class TForm;

enum TAlign { alNone, alTop, alBottom, alClient };
enum TAlignment { taLeftJustify, taCenter };

// A control lives on a form and is owned by it.
class TControl : public TObject {
public:
    ~TControl() override;
    const std::string& Name() const { return Name_; }
    TForm* Form() const { return Form_; }

    void SetBounds(int left, int top, int width, int height);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetAlign(TAlign align);  // aligned controls follow the form's client area
    TAlign Align() const { return Align_; }
    void SetEnabled(bool enabled);
    bool Enabled() const;
    void SetVisible(bool visible);
    void SetFontPixels(int pixels);
    void SetTabOrder(int order);  // -1: not reached by Tab
    void SetFocus();
    bool Focused() const;

    QWidget* Widget() const { return Widget_; }  // for the layer itself and its tests

protected:
    TControl(TForm* form, std::string name, QWidget* widget);
    // Called after the bounds or the alignment change, for controls that size themselves.
    virtual void AdjustBounds() {}

private:
    TForm* Form_;
    std::string Name_;
    QWidget* Widget_;
    TAlign Align_ = alNone;
};

// With AutoSize on (the default) a label is as wide and as high as its caption in its font,
// at the Left and Top it is given, whatever its alignment; an aligned label keeps the size its
// alignment gives it.
class TLabel : public TControl {
public:
    TLabel(TForm* form, std::string name);
    ~TLabel() override;
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetAlignment(TAlignment alignment);
    void SetAutoSize(bool on);
    bool AutoSize() const { return AutoSize_; }

protected:
    void AdjustBounds() override;

private:
    bool AutoSize_ = true;
};

class TEdit : public TControl {
public:
    TEdit(TForm* form, std::string name);
    void SetText(const std::string& text);  // fires OnChange when the text changes
    std::string Text() const;
    void SetSelStart(int start);
    void SetSelLength(int length);
    int SelStart() const;
    int SelLength() const;
    TNotifyEvent OnChange;
};

class TListBox : public TControl {
public:
    TListBox(TForm* form, std::string name);
    void SetItems(const std::vector<std::string>& items);
    std::vector<std::string> Items() const;
    void SetItemHeight(int pixels);
    int ItemIndex() const;  // -1 when nothing is selected
    void SetItemIndex(int index);
    void ClickItem(int index);  // as the user's click: selects it, then OnClick
    TNotifyEvent OnClick;       // the user selected an item
};

class TRadioButton : public TControl {
public:
    TRadioButton(TForm* form, std::string name);
    void SetCaption(const std::string& caption);
    bool Checked() const;
    void SetChecked(bool checked);  // does not fire OnClick
    void Click();                   // as the user's click: checks it, then OnClick
    TNotifyEvent OnClick;
};

class TButton : public TControl {
public:
    TButton(TForm* form, std::string name);
    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetDefault(bool on);  // Enter in the form presses it
    bool Default() const;
    void SetCancel(bool on);  // Escape in the form presses it
    bool Cancel() const;
    void Click();  // as the user's click
    TNotifyEvent OnClick;
};

class TMemo : public TControl {
public:
    TMemo(TForm* form, std::string name);
    void SetLines(const std::vector<std::string>& lines);
    std::vector<std::string> Lines() const;
    void SetAlignment(TAlignment alignment);
    void SetReadOnly(bool on);
};

class TGroupBox : public TControl {
public:
    TGroupBox(TForm* form, std::string name);
    void SetCaption(const std::string& caption);
};

// Shows a picture at its top-left corner, unscaled. The picture is made at the first use of
// Canvas() with the control's size at that moment and keeps that size.
class TImage : public TControl {
public:
    TImage(TForm* form, std::string name);
    // The picture the image shows: its own, made at first use with the control's size, or the
    // one given to ShowPicture.
    TCanvas* Canvas();
    // Shows the picture given in place of the image's own (null: its own again); it must outlive
    // that. Drawing into it reaches the screen at the next repaint.
    void ShowPicture(TCanvas* picture);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    void Repaint();                                 // shows the picture on the screen at once
    void Repaint(const std::vector<TRect>& areas);  // only these parts of it
    // Shows the picture again once the events at hand are handled: many asks, one repaint.
    void Update();
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;  // the pointer moved over the image, a button pressed or not
    TNotifyEvent OnMouseLeave;
    // Paints over the picture on the screen each time the image is shown; the picture itself is
    // left as it is.
    std::function<void(QPainter& Painter)> OnPaintOver;

private:
    std::unique_ptr<TCanvas> Picture;
    TCanvas* Shown = nullptr;
};

// A row of fixed-width text panels along the form's bottom edge.
class TStatusBar : public TControl {
public:
    TStatusBar(TForm* form, std::string name);
    void AddPanel(int width, const std::string& text);
    int PanelCount() const;
    void SetPanelText(int index, const std::string& text);
    std::string PanelText(int index) const;
};
