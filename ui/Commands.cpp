// The Player, Special, Options and Help menu commands, and File > Quit.
#include <cstdlib>
#include <memory>

#include "players/ComputerPlayer.h"
#include "players/HumanPlayer.h"
#include "ui/AboutBox.h"
#include "ui/PlayerColourForm.h"
#include "ui/PlayerNameBox.h"
#include "ui/Quorvane.h"

namespace {

constexpr int FortPrice = 8;

}  // namespace

void TMain::ChangeNameClick(TObject*) {
    {
        TPlayerNameBox box(Players[CurrentPlayer].get(), this);
        box.ShowModal();
    }
    UpdateStatusBar();
}

void TMain::ChangeColourClick(TObject*) {
    {
        TPlayerColourBox box(Players[CurrentPlayer].get(), this);
        box.ShowModal();
    }
    NeedsRedraw = true;
    FullRedraw = true;
    PaintCB(this);
}

void TMain::Computer1Click(TObject*) {
    const Player& old = *Players[CurrentPlayer];
    std::unique_ptr<Player> replacement;
    switch (old.GetType()) {
        case ptHuman:
            replacement =
                std::make_unique<ComputerPlayer>(CurrentPlayer, old.GetColour(), old.GetName());
            break;
        case ptComputer:
            replacement =
                std::make_unique<HumanPlayer>(CurrentPlayer, old.GetColour(), old.GetName());
            break;
        default:
            return;
    }
    // The seat keeps where it started, so a later save still records its start cell.
    replacement->SetStart(old.GetStartX(), old.GetStartY());
    Players[CurrentPlayer] = std::move(replacement);
    GameState = Players[CurrentPlayer]->TakeTurn(GameUnits.get());
}

void TMain::BuildFortCB(TObject*) {
    if (GameState != gsChooseTo) {
        return;
    }
    if (GameUnits->IsFort(SelX, SelY) || GameUnits->GetUnits(SelX, SelY) < FortPrice) {
        return;
    }
    GameUnits->BuildFort(SelX, SelY);
    // The fort takes the place of a move: the go ends as after an accepted one.
    EndOfGo();
    NeedsRedraw = true;
    SkipPlayersOut();
    PaintCB(this);
    if (GameState != gsGameOver) {
        GameState = Players[CurrentPlayer]->TakeTurn(GameUnits.get());
    }
}

void TMain::AboutCB(TObject*) {
    TAboutForm box(this);
    box.ShowModal();
}

void TMain::HelpCB(TObject*) {}

void TMain::Sound_CB(TObject*) {}

void TMain::Quit_CB(TObject*) {
    std::exit(0);
}
