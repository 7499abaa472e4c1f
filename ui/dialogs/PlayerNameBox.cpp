// TPlayerNameBox: its layout and the name Ok takes.
#include "ui/dialogs/PlayerNameBox.h"

namespace {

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
        {"NameLabel", ckLabel, 8, 8, 60, 13, "Player Name"},
        {"NameText", ckEdit, 0, 32, 105, 21, "Player Name", 0},
        {"OkButton", ckButton, 0, 64, 105, 25, "Ok", 1},
    },
};

}  // namespace

TPlayerNameBox::TPlayerNameBox(const std::string& name, TForm* owner) : Owner(owner) {
    Build(PlayerNameBoxLayout);
    NameText = Find<TEdit>("NameText");
    OkButton = Find<TButton>("OkButton");
    NameText->SetText(name);
    OkButton->OnClick = [this](TObject*) { OkButtonClick(); };
}

void TPlayerNameBox::OkButtonClick() {
    if (std::string text = NameText->Text(); !text.empty()) {
        Chosen = std::move(text);
    }
    Close();
}
