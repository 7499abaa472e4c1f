// TPlayerColourBox: its layout and the colour Ok takes.
#include "ui/dialogs/PlayerColourForm.h"

namespace {

const TFormSpec PlayerColourBoxLayout = {
    "PlayerColourBox",
    "Player Colour",
    247,
    198,
    114,
    161,
    11,
    {
        // name, kind, left, top, width, height, caption or items, tab order, flags, font, item
        // height
        {"ColourLabel", ckLabel, 8, 8, 62, 13, "Player Colour"},
        {"ColourList", ckListBox, 0, 24, 106, 73, "Yellow\nRed\nGray\nPink\nBlue", 0, cfNone, 0,
         13},
        {"OkButton", ckButton, 0, 104, 105, 25, "Ok", 1},
    },
};

}  // namespace

TPlayerColourBox::TPlayerColourBox(int colour, TForm* owner) : Owner(owner) {
    Build(PlayerColourBoxLayout);
    ColourList = Find<TListBox>("ColourList");
    OkButton = Find<TButton>("OkButton");
    ColourList->SetItemIndex(colour);
    OkButton->OnClick = [this](TObject*) { OkButtonClick(); };
}

void TPlayerColourBox::OkButtonClick() {
    // With nothing selected there is no colour to give, so the seat keeps its own.
    if (const int selected = ColourList->ItemIndex(); selected >= 0) {
        Chosen = selected;
    }
    Close();
}
