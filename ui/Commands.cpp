// The menu commands of the main window but Save and Load: New, the Player and Special menus,
// About, Help, Sound and Quit.
#include <cstdlib>

#include "ui/AboutBox.h"
#include "ui/MainWindow.h"
#include "ui/NewGame.h"
#include "ui/PlayerColourForm.h"
#include "ui/PlayerNameBox.h"
#include "ui/SeatMarks.h"

void MainWindow::FileNewClick() {
    // The tenth byte of each name is ours and stays zero, so a name holds at most nine.
    char names[MaxSeats][10] = {};
    int seatCount = 2;
    int colours[MaxSeats] = {};
    int types[MaxSeats] = {};
    int width = 24;
    int height = 20;
    bool completed = false;
    {
        TNewGameDialog dialog(&seatCount, names[0], names[1], names[2], names[3], colours, types,
                              &width, &height, this);
        dialog.ShowModal();
        completed = dialog.Completed();
    }
    // The close box and an Ok that stopped part-way leave outputs unset or half written: only an
    // Ok that ran to its end starts a game.
    if (!completed) {
        return;
    }
    NewGameSettings settings;
    settings.SeatCount = seatCount;
    for (std::size_t i = 0; i < settings.Seats.size(); ++i) {
        settings.Seats[i] = {names[i], colours[i], types[i]};
    }
    settings.Width = width;
    settings.Height = height;
    StartNewGame(settings);
}

bool MainWindow::StartNewGame(const NewGameSettings& settings) {
    LastChange = {};
    if (!Played.NewGame(settings)) {
        return false;
    }
    Board.FitCells();
    Redraw(true);
    return true;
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
    UpdateStatusBar();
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
    if (Played.BuildFort()) {
        Redraw(false);
    }
}

void MainWindow::HelpAboutClick() {
    TAboutForm box(this);
    box.ShowModal();
}

void MainWindow::HelpHelpClick() {}

void MainWindow::OptionsSoundClick() {}

void MainWindow::OptionsSeatMarksClick() {
    SeatMarksOn = OptionsSeatMarks->Checked();
    seatmarks::Remember(SeatMarksOn);
    Board.RefreshOverlays();
}

void MainWindow::FileQuitClick() {
    std::exit(0);
}
