// TNewGameDialog: the modal box that sets up a new game's seats and grid size.
#pragma once

#include <array>
#include <optional>

#include "game/Game.h"
#include "vcl/Forms.h"

// Its choices are the new game's settings, given once Ok has read them all: the seat count, all
// four seats' names as typed (the game keeps the first nine bytes), colours and types (all
// four, in use or not), and the grid size. A grid size that is not a whole number, or lies
// outside MinGridSize..MaxGridSize, is shown in the error box and keeps the dialog open.
class TNewGameDialog : public TForm {
public:
    explicit TNewGameDialog(TForm* owner);

    // What the last Ok chose; none after Cancel, Escape, the close box or a refused Ok.
    const std::optional<NewGameSettings>& Chosen() const { return Settings; }

    TForm* const Owner;

    // Components of the layout (owned by the form).
    TRadioButton* P2Game = nullptr;
    TRadioButton* P3Game = nullptr;
    TRadioButton* P4Game = nullptr;
    TEdit* P1Name = nullptr;
    TEdit* P2Name = nullptr;
    TEdit* P3Name = nullptr;
    TEdit* P4Name = nullptr;
    TListBox* P1ColourList = nullptr;
    TListBox* P2ColourList = nullptr;
    TListBox* P3ColourList = nullptr;
    TListBox* P4ColourList = nullptr;
    TListBox* P1Type = nullptr;
    TListBox* P2Type = nullptr;
    TListBox* P3Type = nullptr;
    TListBox* P4Type = nullptr;
    TEdit* GridWidth = nullptr;
    TEdit* GridHeight = nullptr;
    TButton* Ok = nullptr;
    TButton* Cancel = nullptr;

private:
    static const TFormSpec Layout;  // binds the controls to their handlers

    void OkClick();
    void CancelClick();
    void P2GameClick();
    void P3GameClick();
    void P4GameClick();
    void AnyChange();
    void EnableColumn(int column, bool enabled);
    // The edit box's whole number in MinGridSize..MaxGridSize; otherwise the error box says why
    // (a text that is no number throws the conversion's error) and there is none.
    std::optional<int> ReadGridSize(const TEdit* edit, const char* message) const;

    // The four seats' controls, column by column.
    std::array<TEdit*, 4> NameEdits;
    std::array<TListBox*, 4> ColourLists;
    std::array<TListBox*, 4> TypeLists;

    std::optional<NewGameSettings> Settings;
};
