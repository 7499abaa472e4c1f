// The menu commands of the main window but Save and Load: New, Undo and Redo, the Player and
// Special menus, About, Help, Sound and Quit.
#include <cstdlib>

#include "ui/board/SeatMarks.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/NewGame.h"
#include "ui/dialogs/PlayerColourForm.h"
#include "ui/dialogs/PlayerNameBox.h"
#include "ui/follow/PlayFollower.h"
#include "ui/guide/Guide.h"
#include "ui/window/MainWindow.h"

void MainWindow::FileNewClick() {
    std::optional<NewGameSettings> settings;
    {
        TNewGameDialog dialog(this);
        dialog.ShowModal();
        settings = dialog.Chosen();
    }
    // The close box, Cancel and an Ok that was refused give nothing: the game goes on.
    if (settings) {
        StartNewGame(*settings);
    }
}

bool MainWindow::StartNewGame(const NewGameSettings& settings) {
    LastChange = {};
    if (!Played.NewGame(settings)) {
        return false;
    }
    Board.FitCells();
    Guide_->GameBegan(true);
    Redraw(true);
    Follow->GameReplaced();
    return true;
}

void MainWindow::EditUndoClick() {
    TakeBack(true);
}

void MainWindow::EditRedoClick() {
    TakeBack(false);
}

void MainWindow::TakeBack(bool undo) {
    LastChange = {};
    if (!(undo ? Played.Undo() : Played.Redo())) {
        return;
    }
    Redraw(true);
}

void MainWindow::UpdateEditMenu() {
    EditUndo->SetEnabled(Played.CanUndo());
    EditRedo->SetEnabled(Played.CanRedo());
}

void MainWindow::PlayerNameClick() {
    // The idle driver goes on while the box is open; the box still renames the seat whose go it
    // was when it opened.
    const int seat = Played.CurrentSeat();
    if (const Player* player = Played.Seat(seat)) {
        TPlayerNameBox box(player->GetName(), this);
        box.ShowModal();
        if (const std::optional<std::string> name = box.ChosenName()) {
            Played.RenameSeat(seat, *name);
        }
    }
}

void MainWindow::PlayerColourClick() {
    const int seat = Played.CurrentSeat();
    if (const Player* player = Played.Seat(seat)) {
        TPlayerColourBox box(player->GetColour(), this);
        box.ShowModal();
        if (const std::optional<int> colour = box.ChosenColour()) {
            Played.RecolourSeat(seat, *colour);
        }
    }
    Redraw(true);
}

void MainWindow::PlayerComputerClick() {
    // Nothing is redrawn: the seat's type is not shown.
    Played.SwitchSeatType();
    LastChange = {};
}

void MainWindow::SpecialBuildFortClick() {
    LastChange = {};
    const MoveOutcome outcome = Played.Play(Move::FortAt(Played.Selection()));
    if (outcome.Accepted()) {
        Redraw(false);
    } else {
        Guide_->FortRefused(outcome.Why);
    }
}

void MainWindow::OptionsPauseClick() {
    Follow->TogglePause();
}

void MainWindow::OptionsStepClick() {
    Follow->StepComputer();
}

void MainWindow::ViewMovesClick() {
    Follow->ShowMoveList(!SidePanelShown());
}

void MainWindow::ViewChartClick() {
    Follow->ShowChart();
}

void MainWindow::HelpAboutClick() {
    TAboutForm box(this);
    box.ShowModal();
}

void MainWindow::HelpHelpClick() {
    Guide_->ShowRules();
}

void MainWindow::OptionsHintsClick() {
    Guide_->SetHintsOn(OptionsHints->Checked());
}

void MainWindow::OptionsSoundClick() {}

void MainWindow::OptionsSeatMarksClick() {
    SeatMarksOn = OptionsSeatMarks->Checked();
    seatmarks::Remember(SeatMarksOn);
    Board.RefreshOverlays();
}

void MainWindow::FileQuitClick() {
    std::exit(0);
}
