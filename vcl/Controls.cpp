// The controls on Qt widgets: each TControl owns one widget inside its form's client area.
#include "vcl/Controls.h"

#include <qdrawutil.h>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <limits>

#include "vcl/Forms.h"
#include "vcl/Vcl_p.h"

using vcl::Q;
using vcl::RunHandler;
using vcl::S;

namespace {

// State the Qt widgets carry for their controls.
class ListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;
    bool Quiet = false;  // selection made by the program: no OnClick
    // Row height in pixels that HeightDelegate imposes; at 0 or less the rows keep the height Qt
    // works out.
    int ItemHeight = 0;

protected:
    // The platform's single-choice list cannot be emptied by the user: Qt's Ctrl+click and
    // Ctrl+Space would take the choice away and leave ItemIndex() at -1.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
        const QItemSelectionModel::SelectionFlags command =
            QListWidget::selectionCommand(index, event);
        // Only a command that deselects or toggles without also selecting can leave the list with
        // no choice, so that one becomes NoUpdate. A plain click arrives as ClearAndSelect, which
        // carries the Select flag and passes through unchanged.
        if (selectionMode() == SingleSelection &&
            command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle) &&
            !(command & QItemSelectionModel::Select)) {
            return QItemSelectionModel::NoUpdate;
        }
        return command;
    }
};

// Passes font changes on to its TLabel, including those inherited from a parent widget, which
// never go through a method of the control.
class LabelWidget : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> OnFontChange;

protected:
    void changeEvent(QEvent* e) override {
        QLabel::changeEvent(e);
        if (e->type() == QEvent::FontChange && OnFontChange) {
            OnFontChange();
        }
    }
};

// Reads ItemHeight from the list at each size request, so a new height needs a fresh layout but no
// new delegate. The list is also its Qt parent and deletes it, so the List pointer stays valid for
// the delegate's whole life.
class HeightDelegate : public QStyledItemDelegate {
public:
    explicit HeightDelegate(ListWidget* list) : QStyledItemDelegate(list), List(list) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (List->ItemHeight > 0) {
            size.setHeight(List->ItemHeight);
        }
        return size;
    }

private:
    ListWidget* List;
};

class RadioWidget : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
    // Set while the program changes the state, so that the toggled handler does not take the
    // change for a click.
    bool Quiet = false;
};

class ButtonWidget : public QPushButton {
public:
    using QPushButton::QPushButton;
    // Qt's push button has no cancel role, so the mark is kept here; the widget itself does
    // nothing with it.
    bool IsCancel = false;
};

class MemoWidget : public QTextEdit {
public:
    using QTextEdit::QTextEdit;
    Qt::Alignment Alignment = Qt::AlignLeft;
    // In a QTextEdit the alignment belongs to each paragraph, not to the widget, so it has to be
    // merged into every block of the document. Merging leaves the blocks' other formatting alone,
    // and the separate cursor leaves the user's caret and selection where they were.
    void ApplyAlignment() {
        QTextCursor cursor(document());
        cursor.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setAlignment(Alignment);
        cursor.mergeBlockFormat(format);
    }
};

// Draws whatever picture Source returns at the moment of painting and keeps no copy, so a changed
// picture needs only a repaint. Mouse events go to the owner's handlers through RunHandler, which
// keeps standard exceptions from crossing Qt's event loop.
class ImageWidget : public QWidget {
public:
    ImageWidget(QWidget* parent, TImage* owner) : QWidget(parent), Owner(owner) {
        // Without tracking, Qt reports mouse movement only while a button is held, and OnMouseMove
        // would miss plain hovering.
        setMouseTracking(true);
    }
    // Asked anew at each paint; a null result or a null image draws nothing.
    std::function<const QImage*()> Source;

protected:
    void paintEvent(QPaintEvent* e) override {
        const QImage* image = Source ? Source() : nullptr;
        if (image && !image->isNull()) {
            QPainter painter(this);
            // Only the exposed rectangles are copied, each from the same place in the image and
            // unscaled: a 5 by 5 part at (10, 20) shows the image's pixels from (10, 20).
            for (const QRect& part : e->region()) {
                painter.drawImage(part.topLeft(), *image, part);
            }
        }
        TImage* owner = Owner;
        // The overlay comes after the picture, or the picture would cover it. It gets a painter of
        // its own, and the picture's painter has ended with its block by now, because Qt allows
        // only one active painter on a widget.
        if (owner->OnPaintOver) {
            QPainter painter(this);
            RunHandler([&] { owner->OnPaintOver(painter); });
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Any button other than right and middle, side buttons included, is reported as left.
        TMouseButton button = mbLeft;
        if (e->button() == Qt::RightButton) {
            button = mbRight;
        } else if (e->button() == Qt::MiddleButton) {
            button = mbMiddle;
        }
        const TShiftState shift = vcl::ShiftOf(e->modifiers());
        // Qt gives a fractional position within the widget; toPoint() rounds to the nearest pixel,
        // so 10.6 becomes 11.
        const QPoint at = e->position().toPoint();
        TImage* owner = Owner;
        if (owner->OnMouseDown) {
            RunHandler([&] { owner->OnMouseDown(owner, button, shift, at.x(), at.y()); });
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const TShiftState shift = vcl::ShiftOf(e->modifiers());
        const QPoint at = e->position().toPoint();
        TImage* owner = Owner;
        if (owner->OnMouseMove) {
            RunHandler([&] { owner->OnMouseMove(owner, shift, at.x(), at.y()); });
        }
    }
    void leaveEvent(QEvent*) override {
        TImage* owner = Owner;
        if (owner->OnMouseLeave) {
            RunHandler([&] { owner->OnMouseLeave(owner); });
        }
    }

private:
    TImage* Owner;
};

// The platform's group box: an etched frame whose top line runs at half the caption's height,
// broken by the caption 8 pixels in. Qt's styles draw the whole frame below the caption, where it
// runs through controls placed for the platform's frame.
class GroupBoxWidget : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics = fontMetrics();
        // With a font 16 pixels high the frame's top moves down to 16 / 2 - 1 = 7, and the
        // two-pixel etched line covers rows 7 and 8, the middle of the caption.
        qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2 - 1, 0, 0), palette(),
                       true, 1, 0);
        if (title().isEmpty()) {
            return;
        }
        const QRect caption(8, 0, metrics.horizontalAdvance(title()), metrics.height());
        // Painting the background over the frame makes the gap for the caption, so this has to
        // come after the frame and before the text.
        painter.fillRect(caption, palette().brush(QPalette::Window));
        style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                              palette(), isEnabled(), title(), QPalette::WindowText);
    }
};

class StatusWidget : public QWidget {
public:
    using QWidget::QWidget;
    // In order from left to right. The labels are Qt children of this widget, which deletes them;
    // the vector only refers to them.
    std::vector<QLabel*> Panels;
};

// The cast is unchecked: W must be the class the control's constructor made, or a base of it, as
// when a LabelWidget is used as a QLabel.
template <typename W>
W* As(QWidget* widget) {
    return static_cast<W*>(widget);
}

}  // namespace

// ---- TControl

TControl::TControl(TForm* form, std::string name, QWidget* widget)
    : Form_(form), Name_(std::move(name)), Widget_(widget) {
    Widget_->setObjectName(Q(Name_));
    if (vcl::FormWindow* window = vcl::WindowOf(form)) {
        window->Controls.push_back(this);
        // Qt shows children together with their parent, but one added to a parent already on
        // screen stays hidden until it is shown itself.
        if (window->Client->isVisible()) {
            Widget_->show();
        }
    }
}

// The derived part of the control is already destroyed when this runs, while the widget and its
// connected lambdas still exist. The control leaves the window's list first, so that the list
// keeps no pointer to it.
TControl::~TControl() {
    if (vcl::FormWindow* window = vcl::WindowOf(Form_)) {
        auto& list = window->Controls;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // Qt widgets emit signals while they are taken apart; no handler may run then.
    Widget_->blockSignals(true);
    delete Widget_;
}

// Negative sizes count as 0. For an aligned control the form's layout runs again after the change.
// An unaligned label that sizes itself keeps the new left and top but returns to its caption's
// width and height.
void TControl::SetBounds(int left, int top, int width, int height) {
    Widget_->setGeometry(left, top, std::max(0, width), std::max(0, height));
    if (Align_ != alNone) {
        if (vcl::FormWindow* window = vcl::WindowOf(Form_)) {
            window->AlignControls();
        }
    }
    AdjustBounds();
}

int TControl::Left() const {
    return Widget_->x();
}
int TControl::Top() const {
    return Widget_->y();
}
int TControl::Width() const {
    return Widget_->width();
}
int TControl::Height() const {
    return Widget_->height();
}

// The whole form is laid out again, not just this control. AdjustBounds follows because a
// self-sizing label is not measured while aligned and needs its caption's size again once it
// returns to alNone.
void TControl::SetAlign(TAlign align) {
    Align_ = align;
    if (vcl::FormWindow* window = vcl::WindowOf(Form_)) {
        window->AlignControls();
    }
    AdjustBounds();
}

void TControl::SetEnabled(bool enabled) {
    Widget_->setEnabled(enabled);
}

// Counts the control's own state and that of the parents between it and the window, but not the
// window's: a disabled form does not make its controls read as disabled.
bool TControl::Enabled() const {
    return Widget_->isEnabledTo(Widget_->window());
}

void TControl::SetVisible(bool visible) {
    Widget_->setVisible(visible);
}

// Qt accepts only pixel sizes above 0, so others are ignored. The font is changed as a copy of the
// current one, which keeps its family and style; setting it also makes a TLabel measure itself
// again, through OnFontChange.
void TControl::SetFontPixels(int pixels) {
    if (pixels <= 0) {
        return;
    }
    QFont font = Widget_->font();
    font.setPixelSize(pixels);
    Widget_->setFont(font);
}

void TControl::SetTabOrder(int order) {
    // The order is kept as a property of the widget, where code that has only the QWidget can read
    // it.
    Widget_->setProperty("qvTabOrder", order);
    if (vcl::FormWindow* window = vcl::WindowOf(Form_)) {
        window->UpdateTabChain();
    }
}

void TControl::SetFocus() {
    Widget_->setFocus(Qt::OtherFocusReason);
}

// Asks which widget holds the focus within its own window, so the answer can be true while another
// window is the active one.
bool TControl::Focused() const {
    return Widget_->window()->focusWidget() == Widget_;
}

// ---- TLabel

TLabel::TLabel(TForm* form, std::string name)
    : TControl(form, std::move(name), new LabelWidget(vcl::ClientOf(form))) {
    auto* label = As<LabelWidget>(Widget());
    // A caption such as "<b>" is shown as typed; by default Qt would guess whether the text is
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The form's font may change after the label is made; the caption's size goes with it.
    label->OnFontChange = [this] { AdjustBounds(); };
    AdjustBounds();
}

TLabel::~TLabel() {
    // The widget outlives this destructor and is deleted only in ~TControl; a font change in
    // between would otherwise call AdjustBounds() on a label already destroyed.
    As<LabelWidget>(Widget())->OnFontChange = nullptr;
}

void TLabel::SetCaption(const std::string& caption) {
    As<QLabel>(Widget())->setText(Q(caption));
    AdjustBounds();
}

void TLabel::SetAutoSize(bool on) {
    AutoSize_ = on;
    AdjustBounds();
}

// Does nothing for an aligned label, whose size belongs to the form's layout. A caption with line
// breaks gets the width of its widest line and the height of all its lines.
void TLabel::AdjustBounds() {
    if (!AutoSize_ || Align() != alNone) {
        return;
    }
    QWidget* label = Widget();
    // Measured as QLabel lays the caption out, so that none of it is clipped.
    const QSize size = label->fontMetrics().size(0, As<QLabel>(label)->text());
    // Set on the widget directly, because SetBounds() ends by calling AdjustBounds() and the two
    // would call each other without end.
    label->setGeometry(label->x(), label->y(), size.width(), size.height());
}

std::string TLabel::Caption() const {
    return S(As<QLabel>(Widget())->text());
}

void TLabel::SetAlignment(TAlignment alignment) {
    As<QLabel>(Widget())->setAlignment((alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft) |
                                       Qt::AlignTop);
}

// ---- TEdit

TEdit::TEdit(TForm* form, std::string name)
    : TControl(form, std::move(name), new QLineEdit(vcl::ClientOf(form))) {
    // An edit box takes text of any length; Qt's own default would cut it at 32,767 characters
    // without a word.
    As<QLineEdit>(Widget())->setMaxLength(std::numeric_limits<int>::max());
    // Fires for text set by the program as well as for typing, unlike the list box and radio
    // button, which silence program changes. An OnChange handler that calls SetText() with a
    // different text is therefore entered again.
    QObject::connect(As<QLineEdit>(Widget()), &QLineEdit::textChanged, [this] {
        if (OnChange) {
            RunHandler([this] { OnChange(this); });
        }
    });
}

void TEdit::SetText(const std::string& text) {
    As<QLineEdit>(Widget())->setText(Q(text));
}

std::string TEdit::Text() const {
    return S(As<QLineEdit>(Widget())->text());
}

// Moves the caret and drops any selection, so it has to come before SetSelLength(): on the text
// "42", start 0 and then length 1 selects the "4".
void TEdit::SetSelStart(int start) {
    As<QLineEdit>(Widget())->setCursorPosition(std::max(0, start));
}

void TEdit::SetSelLength(int length) {
    auto* edit = As<QLineEdit>(Widget());
    const int start = SelStart();
    edit->setSelection(start, std::max(0, length));
}

// Qt puts the caret at the end of a selection made by SetSelLength(): with 2 characters selected
// from position 3 the caret is at 5, while the start is 3. The caret's position serves only when
// nothing is selected.
int TEdit::SelStart() const {
    auto* edit = As<QLineEdit>(Widget());
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

int TEdit::SelLength() const {
    // Counted in QString's UTF-16 units, which can differ from the number of bytes in the
    // std::string that Text() returns.
    return static_cast<int>(As<QLineEdit>(Widget())->selectedText().size());
}

// ---- TListBox

TListBox::TListBox(TForm* form, std::string name)
    : TControl(form, std::move(name), new ListWidget(vcl::ClientOf(form))) {
    auto* list = As<ListWidget>(Widget());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets Qt measure one row and use its size for the rest, which holds because HeightDelegate
    // gives all rows the same height.
    list->setUniformItemSizes(true);
    list->setItemDelegate(new HeightDelegate(list));
    // The user's selection, by mouse or keys; not the current row Qt moves on a focus change.
    QObject::connect(list, &QListWidget::itemSelectionChanged, [this, list] {
        // The signal also comes when the selection is emptied; the index check keeps OnClick to
        // cases where a row is chosen.
        if (!list->Quiet && ItemIndex() >= 0 && OnClick) {
            RunHandler([this] { OnClick(this); });
        }
    });
}

void TListBox::SetItems(const std::vector<std::string>& items) {
    auto* list = As<ListWidget>(Widget());
    // Clearing a list that has a chosen row changes the selection, so the flag stays up until the
    // new items are in and the choice is reset.
    list->Quiet = true;
    list->clear();
    for (const std::string& item : items) {
        list->addItem(Q(item));
    }
    // Qt keeps the current row and the selection apart, so both are reset; ItemIndex() is -1 after
    // a refill, whatever was chosen before.
    list->setCurrentRow(-1);
    list->clearSelection();
    list->Quiet = false;
}

std::vector<std::string> TListBox::Items() const {
    auto* list = As<ListWidget>(Widget());
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i) {
        items.push_back(S(list->item(i)->text()));
    }
    return items;
}

void TListBox::SetItemHeight(int pixels) {
    auto* list = As<ListWidget>(Widget());
    list->ItemHeight = pixels;
    // Makes the view ask the delegate for sizes again; storing the number alone would not move
    // rows already laid out.
    list->doItemsLayout();
}

// Reads the selection, not Qt's current row, which can move without the user choosing anything.
// Returns -1 when no row is selected.
int TListBox::ItemIndex() const {
    auto* list = As<ListWidget>(Widget());
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// An index outside the list, such as -1, removes the choice. OnClick stays silent either way.
void TListBox::SetItemIndex(int index) {
    auto* list = As<ListWidget>(Widget());
    list->Quiet = true;
    if (index >= 0 && index < list->count()) {
        list->setCurrentRow(index);
    } else {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
    list->Quiet = false;
}

// Acts as a user's click made by the program. The row is selected quietly and OnClick is then
// called directly, so it runs exactly once, even when the row was already chosen and Qt would
// signal no change. A disabled list or an index out of range does nothing.
void TListBox::ClickItem(int index) {
    auto* list = As<ListWidget>(Widget());
    if (index < 0 || index >= list->count() || !list->isEnabled()) {
        return;
    }
    SetItemIndex(index);
    if (OnClick) {
        RunHandler([this] { OnClick(this); });
    }
}

// ---- TRadioButton

TRadioButton::TRadioButton(TForm* form, std::string name)
    : TControl(form, std::move(name), new RadioWidget(vcl::ClientOf(form))) {
    auto* radio = As<RadioWidget>(Widget());
    // Only a change to checked is a click, as with the platform's radio buttons.
    QObject::connect(radio, &QRadioButton::toggled, [this, radio](bool checked) {
        if (checked && !radio->Quiet && OnClick) {
            RunHandler([this] { OnClick(this); });
        }
    });
}

void TRadioButton::SetCaption(const std::string& caption) {
    As<RadioWidget>(Widget())->setText(Q(caption));
}

bool TRadioButton::Checked() const {
    return As<RadioWidget>(Widget())->isChecked();
}

void TRadioButton::SetChecked(bool checked) {
    auto* radio = As<RadioWidget>(Widget());
    radio->Quiet = true;
    // Qt will not uncheck the checked button of an exclusive group; the platform does.
    radio->setAutoExclusive(checked);
    // When checking, the group is still exclusive, so Qt unchecks the sibling buttons here. Their
    // own Quiet is not set, but a change to unchecked never raises OnClick.
    radio->setChecked(checked);
    radio->setAutoExclusive(true);
    radio->Quiet = false;
}

// Goes through Qt's click, so OnClick runs if this checks the button, unlike with SetChecked(). A
// button that is disabled or already checked raises nothing.
void TRadioButton::Click() {
    As<RadioWidget>(Widget())->click();
}

// ---- TButton

TButton::TButton(TForm* form, std::string name)
    : TControl(form, std::move(name), new ButtonWidget(vcl::ClientOf(form))) {
    auto* button = As<ButtonWidget>(Widget());
    // Enter means the default button only, never whichever button has the focus.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, [this] {
        if (OnClick) {
            RunHandler([this] { OnClick(this); });
        }
    });
}

void TButton::SetCaption(const std::string& caption) {
    As<ButtonWidget>(Widget())->setText(Q(caption));
}

std::string TButton::Caption() const {
    return S(As<ButtonWidget>(Widget())->text());
}

void TButton::SetDefault(bool on) {
    As<ButtonWidget>(Widget())->setDefault(on);
}

bool TButton::Default() const {
    return As<ButtonWidget>(Widget())->isDefault();
}

void TButton::SetCancel(bool on) {
    As<ButtonWidget>(Widget())->IsCancel = on;
}

bool TButton::Cancel() const {
    return As<ButtonWidget>(Widget())->IsCancel;
}

// Takes the same path as a mouse click and so reaches OnClick; Qt ignores it while the button is
// disabled.
void TButton::Click() {
    As<ButtonWidget>(Widget())->click();
}

// ---- TMemo

TMemo::TMemo(TForm* form, std::string name)
    : TControl(form, std::move(name), new MemoWidget(vcl::ClientOf(form))) {
    auto* memo = As<MemoWidget>(Widget());
    // Pasted text loses its formatting, so the memo holds plain text only.
    memo->setAcceptRichText(false);
    // The platform's memo has no scroll bars unless asked, and keeps about a pixel between its
    // border and the text; Qt's scroll bar and its margin of four take the width of lines
    // that fit there.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->document()->setDocumentMargin(1);
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
    auto* memo = As<MemoWidget>(Widget());
    QStringList text;
    for (const std::string& line : lines) {
        text << Q(line);
    }
    memo->setPlainText(text.join('\n'));
    // setPlainText() builds new paragraphs, which need the stored alignment applied to them.
    memo->ApplyAlignment();
}

std::vector<std::string> TMemo::Lines() const {
    const QString text = As<MemoWidget>(Widget())->toPlainText();
    std::vector<std::string> lines;
    // Splitting an empty text would give one empty line instead of none. As a result, a memo set
    // to a single empty line reads back as having no lines.
    if (text.isEmpty()) {
        return lines;
    }
    for (const QString& line : text.split('\n')) {
        lines.push_back(S(line));
    }
    return lines;
}

void TMemo::SetAlignment(TAlignment alignment) {
    auto* memo = As<MemoWidget>(Widget());
    // Remembered as well as applied, so that SetLines() can use it for later texts.
    memo->Alignment = alignment == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    memo->ApplyAlignment();
}

void TMemo::SetReadOnly(bool on) {
    As<MemoWidget>(Widget())->setReadOnly(on);
}

// ---- TGroupBox

TGroupBox::TGroupBox(TForm* form, std::string name)
    : TControl(form, std::move(name), new GroupBoxWidget(vcl::ClientOf(form))) {
    // A frame only: it must not lie over the controls drawn inside it and take their clicks.
    Widget()->lower();
}

void TGroupBox::SetCaption(const std::string& caption) {
    As<QGroupBox>(Widget())->setTitle(Q(caption));
}

// ---- TImage

TImage::TImage(TForm* form, std::string name)
    : TControl(form, std::move(name), new ImageWidget(vcl::ClientOf(form), this)) {
    // Decided at each paint: the picture given to ShowPicture() first, then the image's own, and
    // with neither nothing is drawn.
    As<ImageWidget>(Widget())->Source = [this]() -> const QImage* {
        const TCanvas* shown = Shown != nullptr ? Shown : Picture.get();
        return shown != nullptr ? &shown->Image() : nullptr;
    };
}

// The picture is not owned: the caller has to keep it alive until another one, or null, is shown.
// Null brings back the image's own picture.
void TImage::ShowPicture(TCanvas* picture) {
    Shown = picture;
    Widget()->update();
}

// Joins the areas into one region, so they are painted together in one pass and the rest of the
// image is left as it is.
void TImage::Repaint(const std::vector<TRect>& areas) {
    QRegion region;
    for (const TRect& area : areas) {
        region += QRect(area.Left, area.Top, area.Width(), area.Height());
    }
    vcl::FormWindow* window = vcl::WindowOf(Form());
    if (window && window->InClientPaint) {
        Widget()->update(region);
    } else {
        Widget()->repaint(region);
    }
}

// While a picture from ShowPicture() is shown, drawing goes to that one. Otherwise the image's own
// canvas is made on first use, at the widget's size of that moment; a later resize does not change
// it here.
TCanvas* TImage::Canvas() {
    if (Shown != nullptr) {
        return Shown;
    }
    if (!Picture) {
        Picture = std::make_unique<TCanvas>(Widget()->width(), Widget()->height());
        QWidget* widget = Widget();
        // Drawing on the image's own canvas thus schedules a paint by itself. No such link is made
        // here for a picture passed to ShowPicture().
        Picture->OnChange = [widget] { widget->update(); };
    }
    return Picture.get();
}

int TImage::ClientWidth() const {
    return Widget()->width();
}

int TImage::ClientHeight() const {
    return Widget()->height();
}

// Resizes the widget directly, without the new form layout that SetBounds() starts for an aligned
// control.
void TImage::SetClientWidth(int width) {
    Widget()->resize(std::max(0, width), Widget()->height());
}

void TImage::SetClientHeight(int height) {
    Widget()->resize(Widget()->width(), std::max(0, height));
}

void TImage::Repaint() {
    vcl::FormWindow* window = vcl::WindowOf(Form());
    // Inside the form's own paint event Qt cannot paint again at once; it follows right after.
    if (window && window->InClientPaint) {
        Widget()->update();
    } else {
        Widget()->repaint();
    }
}

// Only queues a paint, and Qt merges several requests into one; Repaint() draws before it returns,
// except during the form's own painting.
void TImage::Update() {
    Widget()->update();
}

// ---- TStatusBar

TStatusBar::TStatusBar(TForm* form, std::string name)
    : TControl(form, std::move(name), new StatusWidget(vcl::ClientOf(form))) {
    // The height is set before aligning, so the layout that SetAlign() starts already finds it.
    Widget()->resize(Widget()->width(), vcl::StatusBarHeight);
    SetAlign(alBottom);
}

// A new panel starts where the widths of the earlier ones end: after panels of 80 and 120 pixels
// the third begins at 200.
void TStatusBar::AddPanel(int width, const std::string& text) {
    auto* bar = As<StatusWidget>(Widget());
    int left = 0;
    for (const QLabel* panel : bar->Panels) {
        left += panel->width();
    }
    auto* label = new QLabel(bar);
    // GameStatus puts player names in these panels, and a name containing tags has to appear as
    // typed.
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(left, 0, std::max(0, width), vcl::StatusBarHeight);
    label->setText(Q(text));
    if (bar->isVisible()) {
        label->show();
    }
    bar->Panels.push_back(label);
}

int TStatusBar::PanelCount() const {
    return static_cast<int>(As<StatusWidget>(Widget())->Panels.size());
}

// An index without a panel is ignored. GameStatus relies on this: it writes panels 2 + 2 * i and 3
// + 2 * i for seat i, so 8 and 9 for seat 3, without asking how many exist.
void TStatusBar::SetPanelText(int index, const std::string& text) {
    auto* bar = As<StatusWidget>(Widget());
    if (index >= 0 && index < PanelCount()) {
        bar->Panels[static_cast<std::size_t>(index)]->setText(Q(text));
    }
}

// An index without a panel gives an empty string, the same answer as a panel with no text.
std::string TStatusBar::PanelText(int index) const {
    auto* bar = As<StatusWidget>(Widget());
    if (index < 0 || index >= PanelCount()) {
        return {};
    }
    return S(bar->Panels[static_cast<std::size_t>(index)]->text());
}
