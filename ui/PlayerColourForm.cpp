// TPlayerColourBox: its layout and the recolouring on Ok.
#include "ui/PlayerColourForm.h"

#include "players/Player.h"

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
        {"PlayerColourLabel", ckLabel, 8, 8, 62, 13, "Player Colour"},
        {"PlayerColour", ckListBox, 0, 24, 106, 73, "Yellow\nRed\nGray\nPink\nBlue", 0, cfNone, 0,
         13},
        {"Button1", ckButton, 0, 104, 105, 25, "Ok", 1},
    },
};

}  // namespace

TPlayerColourBox::TPlayerColourBox(Player* player, TForm* owner) : Owner(owner), Edited(player) {
    Build(PlayerColourBoxLayout);
    PlayerColour = Find<TListBox>("PlayerColour");
    Button1 = Find<TButton>("Button1");
    PlayerColour->SetItemIndex(Edited->GetColour());
    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
}

void TPlayerColourBox::Button1Click(TObject*) {
    // With nothing selected there is no colour to give, so the player keeps its own.
    const int selected = PlayerColour->ItemIndex();
    if (selected >= 0) {
        Edited->SetColour(selected);
    }
    Close();
}
