// The main menu: a bar of menus, each a list of entries with captions, shortcuts and handlers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/System.h"

class QMenu;
class QAction;
class TForm;

class TMenuItem : public TObject {
public:
    const std::string& Name() const { return Name_; }
    // Without the mnemonic mark: "&File" reads "File" ("&&" is a plain '&').
    std::string Caption() const;
    std::string ShortCut() const;  // e.g. "Ctrl+L"; empty when it has none
    bool RadioItem() const { return RadioItem_; }
    // A check mark the program sets; each choice of the entry toggles it before OnClick.
    void SetCheckable(bool on);
    void SetChecked(bool on);
    bool Checked() const;
    // A greyed entry cannot be chosen, by the menu or by its shortcut.
    void SetEnabled(bool on);
    bool Enabled() const;
    void Click();  // as the user's choice
    TNotifyEvent OnClick;

    QAction* Action() const { return Action_; }

private:
    friend class TMainMenu;
    TMenuItem(std::string name, QAction* action, bool radioItem);
    std::string Name_;
    QAction* Action_;
    bool RadioItem_;
};

class TMainMenu : public TObject {
public:
    explicit TMainMenu(TForm* form);
    ~TMainMenu() override;

    // Captions may mark a mnemonic with '&' ("&File": Alt+F opens it). F10 opens the first menu,
    // from where the arrow keys go on.
    // A menu on the bar; isDefault draws its caption as the default item (bold).
    TMenuItem* AddMenu(const std::string& name, const std::string& caption, bool isDefault = false);
    // A menu within menu, at its end; entries go into it with AddItem.
    TMenuItem* AddSubmenu(TMenuItem* menu, const std::string& name, const std::string& caption);
    // An entry at the end of menu; shortCut like "Ctrl+S", several like "Ctrl+Shift+Z; Ctrl+Y"
    // (the first is shown), or empty.
    TMenuItem* AddItem(TMenuItem* menu, const std::string& name, const std::string& caption,
                       const std::string& shortCut = "", bool radioItem = false);
    TMenuItem* Find(const std::string& name) const;
    std::vector<TMenuItem*> Menus() const;  // those on the bar
    std::vector<TMenuItem*> Items(TMenuItem* menu) const;

private:
    struct Impl;
    std::unique_ptr<Impl> P;
};
