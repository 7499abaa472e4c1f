// TNewGameDialog: its layout, the enabling of the seat columns, and the reading of its choices.
#include "ui/dialogs/NewGame.h"

#include <string>
#include <utility>

namespace {

const char* const ColourItems = "Yellow\nRed\nGray\nPink\nBlue";
const char* const TypeItems = "Human\nComputer";

const TFormSpec NewGameDialogLayout = {
    "NewGameDialog",
    "New Game Set Up",
    338,
    115,
    481,
    292,
    11,
    {
        // name, kind, left, top, width, height, caption, tab order, flags, font, item height
        {"PlayersFrame", ckGroupBox, 64, 0, 409, 153, "Players", 17},
        {"P2Game", ckRadioButton, 176, 8, 65, 17, "Player 2", 2, cfChecked},
        {"P3Game", ckRadioButton, 272, 8, 65, 17, "Player 3", 3},
        {"P4Game", ckRadioButton, 368, 8, 65, 17, "Player 4", 4},
        {"NameLabel", ckLabel, 8, 40, 28, 13, "Name", -1, cfCentred},
        {"P1Name", ckEdit, 72, 40, 81, 21, "Player 1", 5},
        {"P2Name", ckEdit, 168, 40, 81, 21, "Player 2", 6},
        {"P3Name", ckEdit, 264, 40, 81, 21, "Player 3", 7, cfDisabled},
        {"P4Name", ckEdit, 360, 40, 81, 21, "Player 4", 8, cfDisabled},
        {"ColourLabel", ckLabel, 8, 80, 30, 13, "Colour", -1, cfCentred},
        {"P1ColourList", ckListBox, 72, 64, 81, 33, ColourItems, 9, cfNone, 0, 13},
        {"P2ColourList", ckListBox, 168, 64, 81, 33, ColourItems, 10},
        {"P3ColourList", ckListBox, 264, 64, 81, 33, ColourItems, 11, cfDisabled},
        {"P4ColourList", ckListBox, 360, 64, 81, 33, ColourItems, 12, cfDisabled},
        {"TypeLabel", ckLabel, 8, 120, 24, 13, "Type", -1, cfCentred},
        {"P1Type", ckListBox, 72, 112, 81, 33, TypeItems, 13, cfNone, 0, 13},
        {"P2Type", ckListBox, 168, 112, 81, 33, TypeItems, 14},
        {"P3Type", ckListBox, 264, 112, 81, 33, TypeItems, 15, cfDisabled},
        {"P4Type", ckListBox, 360, 112, 81, 33, TypeItems, 16, cfDisabled},
        {"GridWidthLabel", ckLabel, 16, 160, 50, 13, "Grid Width"},
        {"GridWidth", ckEdit, 88, 160, 41, 21, "24", 19},
        {"GridHeightLabel", ckLabel, 16, 192, 53, 13, "Grid Height"},
        {"GridHeight", ckEdit, 88, 192, 41, 21, "20", 18},
        {"Ok", ckButton, 56, 224, 145, 25, "Ok", 1},
        {"Cancel", ckButton, 280, 224, 145, 25, "Cancel", 0, cfDefault | cfCancel},
    },
};

}  // namespace

// Which handler each control's event runs: an edit box's change, any other control's click.
struct NewGameDialogEvents {
    using Handler = void (TNewGameDialog::*)();
    struct Binding {
        const char* Component;
        Handler Run;
    };
    static constexpr Binding Bindings[] = {
        {"P2Game", &TNewGameDialog::P2GameClick},     {"P3Game", &TNewGameDialog::P3GameClick},
        {"P4Game", &TNewGameDialog::P4GameClick},     {"P1Name", &TNewGameDialog::AnyChange},
        {"P2Name", &TNewGameDialog::AnyChange},       {"P3Name", &TNewGameDialog::AnyChange},
        {"P4Name", &TNewGameDialog::AnyChange},       {"P1ColourList", &TNewGameDialog::AnyChange},
        {"P2ColourList", &TNewGameDialog::AnyChange}, {"P3ColourList", &TNewGameDialog::AnyChange},
        {"P4ColourList", &TNewGameDialog::AnyChange}, {"P1Type", &TNewGameDialog::AnyChange},
        {"P2Type", &TNewGameDialog::AnyChange},       {"P3Type", &TNewGameDialog::AnyChange},
        {"P4Type", &TNewGameDialog::AnyChange},       {"GridWidth", &TNewGameDialog::AnyChange},
        {"GridHeight", &TNewGameDialog::AnyChange},   {"Ok", &TNewGameDialog::OkClick},
        {"Cancel", &TNewGameDialog::CancelClick},
    };

    static void Bind(TNewGameDialog* dialog, const Binding& binding) {
        TNotifyEvent event = [dialog, run = binding.Run](TObject*) { (dialog->*run)(); };
        TControl* control = dialog->FindComponent(binding.Component);
        if (auto* edit = dynamic_cast<TEdit*>(control)) {
            edit->OnChange = event;
        } else if (auto* list = dynamic_cast<TListBox*>(control)) {
            list->OnClick = event;
        } else if (auto* radio = dynamic_cast<TRadioButton*>(control)) {
            radio->OnClick = event;
        } else if (auto* button = dynamic_cast<TButton*>(control)) {
            button->OnClick = event;
        }
    }
};

TNewGameDialog::TNewGameDialog(TForm* owner) : Owner(owner) {
    Build(NewGameDialogLayout);
    P2Game = Find<TRadioButton>("P2Game");
    P3Game = Find<TRadioButton>("P3Game");
    P4Game = Find<TRadioButton>("P4Game");
    P1Name = Find<TEdit>("P1Name");
    P2Name = Find<TEdit>("P2Name");
    P3Name = Find<TEdit>("P3Name");
    P4Name = Find<TEdit>("P4Name");
    P1ColourList = Find<TListBox>("P1ColourList");
    P2ColourList = Find<TListBox>("P2ColourList");
    P3ColourList = Find<TListBox>("P3ColourList");
    P4ColourList = Find<TListBox>("P4ColourList");
    P1Type = Find<TListBox>("P1Type");
    P2Type = Find<TListBox>("P2Type");
    P3Type = Find<TListBox>("P3Type");
    P4Type = Find<TListBox>("P4Type");
    GridWidth = Find<TEdit>("GridWidth");
    GridHeight = Find<TEdit>("GridHeight");
    Ok = Find<TButton>("Ok");
    Cancel = Find<TButton>("Cancel");
    NameEdits = {P1Name, P2Name, P3Name, P4Name};
    ColourLists = {P1ColourList, P2ColourList, P3ColourList, P4ColourList};
    TypeLists = {P1Type, P2Type, P3Type, P4Type};

    for (int i = 0; i < 4; ++i) {
        TypeLists[i]->SetItemIndex(0);
        ColourLists[i]->SetItemIndex(i);
    }
    // Bound last, so that setting the start values counts as no change.
    for (const NewGameDialogEvents::Binding& binding : NewGameDialogEvents::Bindings) {
        NewGameDialogEvents::Bind(this, binding);
    }
}

void TNewGameDialog::EnableColumn(int column, bool enabled) {
    NameEdits[column]->SetEnabled(enabled);
    ColourLists[column]->SetEnabled(enabled);
    TypeLists[column]->SetEnabled(enabled);
}

void TNewGameDialog::P2GameClick() {
    P3Game->SetChecked(false);
    P4Game->SetChecked(false);
    EnableColumn(2, false);
    EnableColumn(3, false);
    AnyChange();
}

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

void TNewGameDialog::AnyChange() {
    Cancel->SetDefault(false);
    Ok->SetDefault(true);
}

std::optional<int> TNewGameDialog::ReadGridSize(const TEdit* edit, const char* message) const {
    const int value = StrToInt(edit->Text());
    if (value < MinGridSize || value > MaxGridSize) {
        Application->ShowError(message);
        return std::nullopt;
    }
    return value;
}

void TNewGameDialog::OkClick() {
    Settings.reset();
    NewGameSettings settings;
    settings.SeatCount = P3Game->Checked() ? 3 : P4Game->Checked() ? 4 : 2;
    for (std::size_t i = 0; i < settings.Seats.size(); ++i) {
        // The list's first entry is "Human"; any other choice, or none, is the computer.
        const PlayerType type =
            TypeLists[i]->ItemIndex() == 0 ? PlayerType::Human : PlayerType::Computer;
        settings.Seats[i] = {NameEdits[i]->Text(), ColourLists[i]->ItemIndex(), type};
    }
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
        Application->ShowException(e);
        return;
    }
    Settings = std::move(settings);
    Close();
}

void TNewGameDialog::CancelClick() {
    Settings.reset();
    Close();
}
