// TPlayerNameBox: its layout and the name Ok takes.
#include "ui/dialogs/PlayerNameBox.h"

const TFormSpec TPlayerNameBox::Layout = {
    "PlayerNameBox",
    "Player Name",
    18,
    621,
    114,
    116,
    11,
    {
        // name, kind, left, top, width, height, caption, tab order, flags, font, item height,
        // binding
        {"NameLabel", ckLabel, 8, 8, 60, 13, "Player Name"},
        {"NameText", ckEdit, 0, 32, 105, 21, "Player Name", 0, cfNone, 0, 0,
         Bind(&TPlayerNameBox::NameText)},
        {"OkButton", ckButton, 0, 64, 105, 25, "Ok", 1, cfNone, 0, 0,
         Bind(&TPlayerNameBox::OkButton, &TPlayerNameBox::OkButtonClick)},
    },
};

TPlayerNameBox::TPlayerNameBox(const std::string& name, TForm* owner) : Owner(owner) {
    Build(Layout);
    NameText->SetText(name);
    AnswerEnterAndEscape([this] { OkButtonClick(); });
}

void TPlayerNameBox::OkButtonClick() {
    if (std::string text = NameText->Text(); !text.empty()) {
        Chosen = std::move(text);
    }
    Close();
}
