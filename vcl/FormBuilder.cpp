// TForm::Build: a form and its controls made from a layout table, bound to the form's members.
#include <QLineEdit>
#include <algorithm>

#include "vcl/Forms.h"
#include "vcl/Vcl_p.h"

// Turns a layout table into a live form: the window's own name, caption, bounds and font first,
// then one control for each table entry, in table order. The switch creates the control and fills
// in what only its kind has; the steps after it apply what all kinds share, ending with the
// entry's Bind hook. The form owns the controls, so the pointers here are only borrowed.
// BoundEvent serves the wiring side by finding the one event a control of a given kind offers.
void TForm::Build(const TFormSpec& spec) {
    P->Window->setObjectName(vcl::Q(spec.Name));
    SetCaption(spec.Caption);
    SetBounds(spec.Left, spec.Top, spec.Width, spec.Height);
    SetFontPixels(spec.FontPixels);
    for (const TComponentSpec& c : spec.Components) {
        // Splits the caption at line feeds: "a\nb" gives "a" and "b", a trailing line feed adds an
        // empty last line, and an empty caption gives one empty line.
        const auto lines = [&c] {
            std::vector<std::string> out;
            std::size_t start = 0;
            while (true) {
                const std::size_t end = c.Caption.find('\n', start);
                // Without a further line feed, end is npos and the count stays larger than what is
                // left, so substr takes the rest.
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
                // An empty caption must mean no items; lines() would give one blank, selectable
                // row.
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
        // A kind the switch does not know leaves no control, and its entry is skipped.
        if (!control) {
            continue;
        }
        // Aligned first: a label that follows the client area keeps the table's height
        // instead of sizing itself to its caption.
        if (c.Flags & cfAlignTop) {
            control->SetAlign(alTop);
        }
        // The status bar's height is fixed, so the table's value for it is ignored.
        const int height = c.Kind == ckStatusBar ? vcl::StatusBarHeight : c.Height;
        control->SetBounds(c.Left, c.Top, c.Width, height);
        control->SetFontPixels(c.FontPixels);
        if (c.Flags & cfDisabled) {
            control->SetEnabled(false);
        }
        control->SetTabOrder(c.TabOrder);
        // Bind comes last: it gets a finished control, and handlers it attaches miss the changes
        // made while filling it, such as the edit's SetText.
        if (c.Bind) {
            c.Bind(*this, *control);
        }
    }
    // Top-aligned controls stack by their heights, which are all set only now: two of 20 and 30
    // pixels land at 0 and 20, and the next at 50.
    P->Window->Relayout();
}

// Tries the kinds in turn and returns the address of the control's own event member, so assigning
// through it sets the handler; it is valid only while the control lives. Kinds not tried here,
// such as labels and images, give null, which the caller must check.
TNotifyEvent* BoundEvent(TControl& control) {
    if (auto* edit = dynamic_cast<TEdit*>(&control)) {
        return &edit->OnChange;
    }
    if (auto* list = dynamic_cast<TListBox*>(&control)) {
        return &list->OnClick;
    }
    if (auto* radio = dynamic_cast<TRadioButton*>(&control)) {
        return &radio->OnClick;
    }
    if (auto* button = dynamic_cast<TButton*>(&control)) {
        return &button->OnClick;
    }
    return nullptr;
}
