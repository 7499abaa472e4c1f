// TPlayerColourBox: its layout and the colour Ok takes.
#include "ui/dialogs/PlayerColourForm.h"

const TFormSpec TPlayerColourBox::Layout = {
    "PlayerColourBox",
    "Player Colour",
    247,
    198,
    114,
    161,
    11,
    {
        // name, kind, left, top, width, height, caption or items, tab order, flags, font, item
        // height, binding
        {"ColourLabel", ckLabel, 8, 8, 62, 13, "Player Colour"},
        {"ColourList", ckListBox, 0, 24, 106, 73, "Yellow\nRed\nGray\nPink\nBlue", 0, cfNone, 0, 13,
         Bind(&TPlayerColourBox::ColourList)},
        {"OkButton", ckButton, 0, 104, 105, 25, "Ok", 1, cfNone, 0, 0,
         Bind(&TPlayerColourBox::OkButton, &TPlayerColourBox::OkButtonClick)},
    },
};

TPlayerColourBox::TPlayerColourBox(int colour, TForm* owner) : Owner(owner) {
    Build(Layout);
    ColourList->SetItemIndex(colour);
    AnswerEnterAndEscape([this] { OkButtonClick(); });
}

void TPlayerColourBox::OkButtonClick() {
    // With nothing selected there is no colour to give, so the seat keeps its own.
    if (const int selected = ColourList->ItemIndex(); selected >= 0) {
        Chosen = selected;
    }
    Close();
}
