// TPlayerNameBox: its layout and the renaming on Ok.
#include "ui/PlayerNameBox.h"

#include "players/Player.h"

namespace {

// Shows a small form whose edit field starts with the player's present name, and on Ok hands the
// edited text back to that same player before closing.
const TFormSpec PlayerNameBoxLayout = {
    "PlayerNameBox",
    "Player Name",
    18,
    621,
    114,
    116,
    11,
    {
        // name, kind, left, top, width, height, caption, tab order
        {"PlayerNameLabel", ckLabel, 8, 8, 60, 13, "Player Name"},
        {"PlayerNameText", ckEdit, 0, 32, 105, 21, "Player Name", 0},
        {"OkPlayerName", ckButton, 0, 64, 105, 25, "Ok", 1},
    },
};

}  // namespace

TPlayerNameBox::TPlayerNameBox(Player* player, TForm* owner) : Owner(owner), Edited(player) {
    Build(PlayerNameBoxLayout);
    // Find looks controls up by the names in the layout table, so it has to follow Build and use
    // the same strings.
    PlayerNameText = Find<TEdit>("PlayerNameText");
    OkPlayerName = Find<TButton>("OkPlayerName");
    PlayerNameText->SetText(Edited->GetName());
    OkPlayerName->OnClick = [this](TObject* sender) { OkPlayerNameClick(sender); };
}

void TPlayerNameBox::OkPlayerNameClick(TObject*) {
    const std::string text = PlayerNameText->Text();
    if (!text.empty()) {
        Edited->SetName(text);
    }
    Close();
}
