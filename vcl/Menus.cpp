// The main menu on a QMenuBar of the form's window.
#include "vcl/Menus.h"

#include <QAction>
#include <QActionGroup>
#include <QFont>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleOptionMenuItem>
#include <set>

#include "vcl/Forms.h"
#include "vcl/Vcl_p.h"

using vcl::Q;
using vcl::S;

namespace {

// Draws the bar's default menus in bold, as the platform draws a default item, and makes room
// for the wider text.
class MenuBarStyle : public QProxyStyle {
public:
    // Keyed by the caption with its '&' mark, because the style option hands over the item's text
    // and not its action. Two menus with the same caption would both be bold.
    std::set<QString> Bold;

    // Everything but a bar item listed in Bold goes straight to the base style. The painter is
    // shared by the items drawn after this one, so the bold font is set between save and restore.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuBarItem || !item || !Bold.count(item->text)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        painter->save();
        QFont font = painter->font();
        font.setBold(true);
        painter->setFont(font);
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->restore();
    }

    // The base style measures with the widget's regular font, so the difference between the bold
    // and the regular width is added: a caption of 30 pixels that takes 34 in bold widens the item
    // by 4. Without it the bold text would not fit its box.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type == CT_MenuBarItem && item && widget && Bold.count(item->text)) {
            QFont bold = widget->font();
            bold.setBold(true);
            result.rwidth() += QFontMetrics(bold).horizontalAdvance(item->text) -
                               widget->fontMetrics().horizontalAdvance(item->text);
        }
        return result;
    }
};

}  // namespace

// The connection names no receiver object, so deleting the item does not cut it, and the lambda
// would keep a dangling this. The menu's destructor therefore disconnects the action first. The
// item does not own the action.
TMenuItem::TMenuItem(std::string name, QAction* action, bool radioItem)
    : Name_(std::move(name)), Action_(action), RadioItem_(radioItem) {
    QObject::connect(Action_, &QAction::triggered, [this] {
        // The program never checks a radio item; the toolkit's own toggle is undone.
        if (RadioItem_) {
            // setChecked emits toggled, not triggered, so this does not come back into the
            // handler.
            Action_->setChecked(false);
        }
        if (OnClick) {
            vcl::RunHandler([this] { OnClick(this); });
        }
    });
}

// A '&' is skipped and the character after it is taken as it is, without being looked at as a
// mark: "Save && E&xit" gives "Save & Exit". A '&' at the very end has nothing to mark and stays.
std::string TMenuItem::Caption() const {
    const QString text = Action_->text();
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return S(plain);
}

// Ignored for radio items: AddItem has made them checkable for their group, and they stay so.
void TMenuItem::SetCheckable(bool on) {
    if (!RadioItem_) {
        Action_->setCheckable(on);
    }
}

// Does not run OnClick, which hangs on triggered alone.
void TMenuItem::SetChecked(bool on) {
    Action_->setChecked(on);
}

bool TMenuItem::Checked() const {
    return Action_->isChecked();
}

// Gives the first shortcut only, in the portable form that AddItem parses: "Ctrl+Shift+Z; Ctrl+Y"
// reads back as "Ctrl+Shift+Z".
std::string TMenuItem::ShortCut() const {
    return S(Action_->shortcut().toString(QKeySequence::PortableText));
}

void TMenuItem::SetEnabled(bool on) {
    Action_->setEnabled(on);
}

bool TMenuItem::Enabled() const {
    return Action_->isEnabled();
}

// Takes the same path as a choice by hand: a disabled entry does nothing, a checkable one toggles
// first, then OnClick runs.
void TMenuItem::Click() {
    Action_->trigger();
}

struct TMainMenu::Impl {
    vcl::FormWindow* Window = nullptr;
    QMenuBar* Bar = nullptr;
    MenuBarStyle* Style = nullptr;
    struct Entry {
        // Held by pointer so that the TMenuItem handed to the caller keeps its address when
        // Entries grows; the Entry itself may move.
        std::unique_ptr<TMenuItem> Menu;
        QMenu* Popup = nullptr;
        // One group per menu, made when its first radio item is added.
        QActionGroup* Radios = nullptr;
        std::vector<std::unique_ptr<TMenuItem>> Items;
        bool OnBar = true;
    };
    // Flat list in the order of adding; submenus stand beside the menus of the bar, told apart by
    // OnBar.
    std::vector<Entry> Entries;

    // Finds a menu by identity; null for a plain entry or a null pointer. The result points into
    // Entries and is good only until the next push_back.
    Entry* EntryOf(const TMenuItem* menu) {
        for (Entry& entry : Entries) {
            if (entry.Menu.get() == menu) {
                return &entry;
            }
        }
        return nullptr;
    }
};

TMainMenu::TMainMenu(TForm* form) : P(std::make_unique<Impl>()) {
    P->Window = vcl::WindowOf(form);
    P->Bar = new QMenuBar(P->Window);
    // Keeps the bar inside the window even where the platform has a global one, which would not be
    // drawn by MenuBarStyle.
    P->Bar->setNativeMenuBar(false);
    P->Style = new MenuBarStyle;
    // setStyle does not take ownership, so the bar is made the parent and deletes the style with
    // itself.
    P->Style->setParent(P->Bar);
    P->Bar->setStyle(P->Style);
    P->Window->MenuBar = P->Bar;
    // The platform's key for the menu bar. Escape closes the menu and leaves the bar chosen, a
    // second Escape gives the focus back to where it was.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), P->Bar);
    QObject::connect(f10, &QShortcut::activated, P->Bar, [bar = P->Bar] {
        const QList<QAction*> menus = bar->actions();
        if (!menus.isEmpty()) {
            bar->setActiveAction(menus.first());
        }
    });
    // A child widget added to a window already on screen stays hidden until it is shown.
    if (P->Window->isVisible()) {
        P->Bar->show();
    }
    P->Window->Relayout();
}

TMainMenu::~TMainMenu() {
    // The actions belong to the menu bar and outlive their items by a moment.
    for (Impl::Entry& entry : P->Entries) {
        for (auto& item : entry.Items) {
            // The null receiver and slot cut every connection of triggered, as the item's own has
            // no receiver to name. The actions must still exist here.
            QObject::disconnect(item->Action(), &QAction::triggered, nullptr, nullptr);
        }
        QObject::disconnect(entry.Menu->Action(), &QAction::triggered, nullptr, nullptr);
    }
}

TMenuItem* TMainMenu::AddMenu(const std::string& name, const std::string& caption, bool isDefault) {
    QMenu* popup = P->Bar->addMenu(Q(caption));
    popup->setObjectName(Q(name));
    if (isDefault) {
        P->Style->Bold.insert(Q(caption));
        // The menu joined the bar before its caption was in Bold, so its size and drawing are
        // asked for anew.
        P->Bar->updateGeometry();
        P->Bar->update();
    }
    Impl::Entry entry;
    entry.Menu.reset(new TMenuItem(name, popup->menuAction(), false));
    entry.Popup = popup;
    P->Entries.push_back(std::move(entry));
    P->Window->Relayout();
    return P->Entries.back().Menu.get();
}

// The submenu becomes an Entry of its own, not one of the parent's Items: Find reaches it,
// Items(menu) does not list it. parent is used only before the push_back, which may move it.
TMenuItem* TMainMenu::AddSubmenu(TMenuItem* menu, const std::string& name,
                                 const std::string& caption) {
    Impl::Entry* parent = P->EntryOf(menu);
    if (!parent) {
        return nullptr;
    }
    QMenu* popup = parent->Popup->addMenu(Q(caption));
    popup->setObjectName(Q(name));
    Impl::Entry entry;
    entry.Menu.reset(new TMenuItem(name, popup->menuAction(), false));
    entry.Popup = popup;
    entry.OnBar = false;
    P->Entries.push_back(std::move(entry));
    return P->Entries.back().Menu.get();
}

TMenuItem* TMainMenu::AddItem(TMenuItem* menu, const std::string& name, const std::string& caption,
                              const std::string& shortCut, bool radioItem) {
    Impl::Entry* entry = P->EntryOf(menu);
    if (!entry) {
        return nullptr;
    }
    QAction* action = entry->Popup->addAction(Q(caption));
    action->setObjectName(Q(name));
    if (!shortCut.empty()) {
        action->setShortcuts(QKeySequence::listFromString(Q(shortCut), QKeySequence::PortableText));
        // The shortcut works whenever the form's window is active, menu open or not.
        P->Window->addAction(action);
    }
    if (radioItem) {
        if (!entry->Radios) {
            entry->Radios = new QActionGroup(entry->Popup);
            // At most one entry of the group is checked, and none is allowed too.
            entry->Radios->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        }
        action->setCheckable(true);
        entry->Radios->addAction(action);
    }
    // The constructor is private and open to TMainMenu as a friend, which std::make_unique is not.
    entry->Items.emplace_back(new TMenuItem(name, action, radioItem));
    return entry->Items.back().get();
}

// Exact match in the order of adding, each menu before its own entries; with duplicate names the
// first wins.
TMenuItem* TMainMenu::Find(const std::string& name) const {
    for (const Impl::Entry& entry : P->Entries) {
        if (entry.Menu->Name() == name) {
            return entry.Menu.get();
        }
        for (const auto& item : entry.Items) {
            if (item->Name() == name) {
                return item.get();
            }
        }
    }
    return nullptr;
}

std::vector<TMenuItem*> TMainMenu::Menus() const {
    std::vector<TMenuItem*> menus;
    for (const Impl::Entry& entry : P->Entries) {
        if (entry.OnBar) {
            menus.push_back(entry.Menu.get());
        }
    }
    return menus;
}

// Empty when menu is not one of this menu's own.
std::vector<TMenuItem*> TMainMenu::Items(TMenuItem* menu) const {
    std::vector<TMenuItem*> items;
    if (Impl::Entry* entry = P->EntryOf(menu)) {
        for (const auto& item : entry->Items) {
            items.push_back(item.get());
        }
    }
    return items;
}
