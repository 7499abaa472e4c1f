// TNewGameDialog: its layout, the enabling of the seat columns, and the reading of its choices.
#include "ui/dialogs/NewGame.h"

#include <string>
#include <utility>

namespace {

// One row per line. OkClick stores the row number itself as the seat's colour, so the order
// matters: Yellow is 0 and Blue is 4.
const char* const ColourItems = "Yellow\nRed\nGray\nPink\nBlue";
// Human has to stay the first row, because OkClick tells the types apart by comparing the row with
// 0.
const char* const TypeItems = "Human\nComputer";

}  // namespace

using Dialog = TNewGameDialog;

// Every control's event but the labels' marks the dialog changed; the seat count's buttons also
// enable the seat columns, and the two buttons close it.
const TFormSpec TNewGameDialog::Layout = {
    "NewGameDialog",
    "New Game Set Up",
    338,
    115,
    481,
    292,
    11,
    {
        // name, kind, left, top, width, height, caption, tab order, flags, font, item height,
        // binding
        {"PlayersFrame", ckGroupBox, 64, 0, 409, 153, "Players", 17},
        {"P2Game", ckRadioButton, 176, 8, 65, 17, "Player 2", 2, cfChecked, 0, 0,
         Bind(&Dialog::P2Game, &Dialog::P2GameClick)},
        {"P3Game", ckRadioButton, 272, 8, 65, 17, "Player 3", 3, cfNone, 0, 0,
         Bind(&Dialog::P3Game, &Dialog::P3GameClick)},
        {"P4Game", ckRadioButton, 368, 8, 65, 17, "Player 4", 4, cfNone, 0, 0,
         Bind(&Dialog::P4Game, &Dialog::P4GameClick)},
        {"NameLabel", ckLabel, 8, 40, 28, 13, "Name", -1, cfCentred},
        {"P1Name", ckEdit, 72, 40, 81, 21, "Player 1", 5, cfNone, 0, 0,
         Bind(&Dialog::P1Name, &Dialog::AnyChange)},
        {"P2Name", ckEdit, 168, 40, 81, 21, "Player 2", 6, cfNone, 0, 0,
         Bind(&Dialog::P2Name, &Dialog::AnyChange)},
        {"P3Name", ckEdit, 264, 40, 81, 21, "Player 3", 7, cfDisabled, 0, 0,
         Bind(&Dialog::P3Name, &Dialog::AnyChange)},
        {"P4Name", ckEdit, 360, 40, 81, 21, "Player 4", 8, cfDisabled, 0, 0,
         Bind(&Dialog::P4Name, &Dialog::AnyChange)},
        {"ColourLabel", ckLabel, 8, 80, 30, 13, "Colour", -1, cfCentred},
        {"P1ColourList", ckListBox, 72, 64, 81, 33, ColourItems, 9, cfNone, 0, 13,
         Bind(&Dialog::P1ColourList, &Dialog::AnyChange)},
        {"P2ColourList", ckListBox, 168, 64, 81, 33, ColourItems, 10, cfNone, 0, 0,
         Bind(&Dialog::P2ColourList, &Dialog::AnyChange)},
        {"P3ColourList", ckListBox, 264, 64, 81, 33, ColourItems, 11, cfDisabled, 0, 0,
         Bind(&Dialog::P3ColourList, &Dialog::AnyChange)},
        {"P4ColourList", ckListBox, 360, 64, 81, 33, ColourItems, 12, cfDisabled, 0, 0,
         Bind(&Dialog::P4ColourList, &Dialog::AnyChange)},
        {"TypeLabel", ckLabel, 8, 120, 24, 13, "Type", -1, cfCentred},
        {"P1Type", ckListBox, 72, 112, 81, 33, TypeItems, 13, cfNone, 0, 13,
         Bind(&Dialog::P1Type, &Dialog::AnyChange)},
        {"P2Type", ckListBox, 168, 112, 81, 33, TypeItems, 14, cfNone, 0, 0,
         Bind(&Dialog::P2Type, &Dialog::AnyChange)},
        {"P3Type", ckListBox, 264, 112, 81, 33, TypeItems, 15, cfDisabled, 0, 0,
         Bind(&Dialog::P3Type, &Dialog::AnyChange)},
        {"P4Type", ckListBox, 360, 112, 81, 33, TypeItems, 16, cfDisabled, 0, 0,
         Bind(&Dialog::P4Type, &Dialog::AnyChange)},
        {"GridWidthLabel", ckLabel, 16, 160, 50, 13, "Grid Width"},
        {"GridWidth", ckEdit, 88, 160, 41, 21, "24", 19, cfNone, 0, 0,
         Bind(&Dialog::GridWidth, &Dialog::AnyChange)},
        {"GridHeightLabel", ckLabel, 16, 192, 53, 13, "Grid Height"},
        {"GridHeight", ckEdit, 88, 192, 41, 21, "20", 18, cfNone, 0, 0,
         Bind(&Dialog::GridHeight, &Dialog::AnyChange)},
        {"Ok", ckButton, 56, 224, 145, 25, "Ok", 1, cfNone, 0, 0,
         Bind(&Dialog::Ok, &Dialog::OkClick)},
        {"Cancel", ckButton, 280, 224, 145, 25, "Cancel", 0, cfDefault | cfCancel, 0, 0,
         Bind(&Dialog::Cancel, &Dialog::CancelClick)},
    },
};

// Build comes first: the control pointers are null until the layout's bindings fill them, and the
// three arrays copy those pointers.
TNewGameDialog::TNewGameDialog(TForm* owner) : Owner(owner) {
    Build(Layout);
    NameEdits = {P1Name, P2Name, P3Name, P4Name};
    ColourLists = {P1ColourList, P2ColourList, P3ColourList, P4ColourList};
    TypeLists = {P1Type, P2Type, P3Type, P4Type};

    // Setting a list's item is no change: it fires no event.
    for (int i = 0; i < 4; ++i) {
        TypeLists[i]->SetItemIndex(0);
        // Each seat starts with a colour of its own: Player 1 gets row 0, Yellow, and Player 4
        // gets row 3, Pink. Blue is left over.
        ColourLists[i]->SetItemIndex(i);
    }
}

// Columns count from 0, so column 2 is Player 3. Only the enabled state changes: OkClick still
// reads the name, colour and type of a disabled column.
void TNewGameDialog::EnableColumn(int column, bool enabled) {
    NameEdits[column]->SetEnabled(enabled);
    ColourLists[column]->SetEnabled(enabled);
    TypeLists[column]->SetEnabled(enabled);
}

// The three seat count handlers each clear the other two buttons and set both optional columns
// outright, so the result doesn't depend on the count chosen before. Columns 0 and 1 are in use at
// every count and are left alone.
void TNewGameDialog::P2GameClick() {
    P3Game->SetChecked(false);
    P4Game->SetChecked(false);
    EnableColumn(2, false);
    EnableColumn(3, false);
    AnyChange();
}

// Going from four players to three, column 2 stays enabled and column 3 is switched off.
void TNewGameDialog::P3GameClick() {
    P2Game->SetChecked(false);
    P4Game->SetChecked(false);
    EnableColumn(2, true);
    EnableColumn(3, false);
    AnyChange();
}

void TNewGameDialog::P4GameClick() {
    P2Game->SetChecked(false);
    P3Game->SetChecked(false);
    EnableColumn(2, true);
    EnableColumn(3, true);
    AnyChange();
}

// The layout makes Cancel the default button, so Enter in an untouched dialog cancels. The first
// change hands that role to Ok, and repeating the call does no harm.
void TNewGameDialog::AnyChange() {
    Cancel->SetDefault(false);
    Ok->SetDefault(true);
}

// Both limits are themselves accepted. The caller's message spells them out as 1 to 60, so that
// text must change along with MinGridSize or MaxGridSize.
std::optional<int> TNewGameDialog::ReadGridSize(const TEdit* edit, const char* message) const {
    const int value = StrToInt(edit->Text());
    if (value < MinGridSize || value > MaxGridSize) {
        Application->ShowError(message);
        return std::nullopt;
    }
    return value;
}

void TNewGameDialog::OkClick() {
    // Dropping the earlier choice first means that each early return below leaves Chosen() empty.
    Settings.reset();
    NewGameSettings settings;
    // Two seats is the fallback when neither of the other buttons is checked, so P2Game itself is
    // not read.
    settings.SeatCount = P3Game->Checked() ? 3 : P4Game->Checked() ? 4 : 2;
    // The control arrays hold four entries, which settings.Seats must not exceed.
    for (std::size_t i = 0; i < settings.Seats.size(); ++i) {
        // The list's first entry is "Human"; any other choice, or none, is the computer.
        const PlayerType type =
            TypeLists[i]->ItemIndex() == 0 ? PlayerType::Human : PlayerType::Computer;
        settings.Seats[i] = {NameEdits[i]->Text(), ColourLists[i]->ItemIndex(), type};
    }
    // Width is read before height, and the first failure ends the attempt: with width 70 and
    // height "abc", only the width message appears.
    try {
        const std::optional<int> width =
            ReadGridSize(GridWidth, "Grid width must be a whole number from 1 to 60.");
        if (!width) {
            return;
        }
        const std::optional<int> height =
            ReadGridSize(GridHeight, "Grid height must be a whole number from 1 to 60.");
        if (!height) {
            return;
        }
        settings.Width = *width;
        settings.Height = *height;
    } catch (const EConvertError& e) {
        // Text that is no number lands here from either box, and returning without Close keeps the
        // dialog open for another try.
        Application->ShowException(e);
        return;
    }
    // Reached only once both sizes have passed, so Settings never holds a partly read choice.
    Settings = std::move(settings);
    Close();
}

void TNewGameDialog::CancelClick() {
    Settings.reset();
    Close();
}
