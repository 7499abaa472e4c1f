// TGameOverBox: its layout and its two buttons.
#include "ui/dialogs/GameOverBox.h"

namespace {

const TFormSpec GameOverLayout = {
    "GameOverBox",
    "Game Over",
    300,
    250,
    330,
    132,
    11,
    {
        // name, kind, left, top, width, height, caption, tab order, flags, font pixels
        {"WinnerText", ckLabel, 16, 12, 290, 24, "", -1, cfNone, 19},
        {"PlayedText", ckLabel, 16, 42, 290, 16, "", -1, cfNone, 13},
        {"NewGameButton", ckButton, 16, 72, 140, 28, "New Game", 0, cfDefault},
        {"CloseButton", ckButton, 168, 72, 140, 28, "Close", 1, cfCancel},
    },
};

std::string Counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string PlayedFor(int rounds, int moves) {
    const std::string played = "after " + Counted(rounds, "round", "rounds");
    return moves < 0 ? played : played + " and " + Counted(moves, "move", "moves");
}

TGameOverBox::TGameOverBox(const std::string& winner, int rounds, int moves, TForm* owner)
    : Owner(owner) {
    Build(GameOverLayout);
    WinnerText = Find<TLabel>("WinnerText");
    PlayedText = Find<TLabel>("PlayedText");
    NewGameButton = Find<TButton>("NewGameButton");
    CloseButton = Find<TButton>("CloseButton");
    WinnerText->SetCaption(winner + " has won!");
    PlayedText->SetCaption("The game ended " + PlayedFor(rounds, moves) + ".");
    NewGameButton->OnClick = [this](TObject* sender) { NewGameClick(sender); };
    CloseButton->OnClick = [this](TObject* sender) { CloseClick(sender); };
}

void TGameOverBox::NewGameClick(TObject*) {
    ModalResult = mrOk;
    Close();
    if (OnNewGame) {
        OnNewGame();
    }
}

void TGameOverBox::CloseClick(TObject*) {
    ModalResult = mrCancel;
    Close();
}
