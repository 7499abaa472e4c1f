// TGameOverBox: its layout and its two buttons.
#include "ui/dialogs/GameOverBox.h"

const TFormSpec TGameOverBox::Layout = {
    "GameOverBox",
    "Game Over",
    300,
    250,
    330,
    132,
    11,
    {
        // name, kind, left, top, width, height, caption, tab order, flags, font pixels, item
        // height, binding
        {"WinnerText", ckLabel, 16, 12, 290, 24, "", -1, cfNone, 19, 0,
         Bind(&TGameOverBox::WinnerText)},
        {"PlayedText", ckLabel, 16, 42, 290, 16, "", -1, cfNone, 13, 0,
         Bind(&TGameOverBox::PlayedText)},
        {"NewGameButton", ckButton, 16, 72, 92, 28, "New Game", 0, cfDefault, 0, 0,
         Bind(&TGameOverBox::NewGameButton, &TGameOverBox::NewGameClick)},
        {"ChartButton", ckButton, 118, 72, 92, 28, "Chart", 1, cfNone, 0, 0,
         Bind(&TGameOverBox::ChartButton, &TGameOverBox::ChartClick)},
        {"CloseButton", ckButton, 220, 72, 92, 28, "Close", 2, cfCancel, 0, 0,
         Bind(&TGameOverBox::CloseButton, &TGameOverBox::CloseClick)},
    },
};

namespace {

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
    Build(Layout);
    WinnerText->SetCaption(winner + " Has Won!");
    PlayedText->SetCaption("The game ended " + PlayedFor(rounds, moves) + ".");
}

void TGameOverBox::ChartClick(TObject*) {
    // The box stays: the chart is one more look at the game that ended.
    if (OnChart) {
        OnChart();
    }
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
