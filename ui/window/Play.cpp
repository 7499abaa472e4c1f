// Play in the window: clicks on the board, the idle driver of computer seats, and redraws.
#include <cstdio>
#include <string>

#include "game/Clicks.h"
#include "ui/follow/PlayFollower.h"
#include "ui/guide/Guide.h"
#include "ui/window/MainWindow.h"
#include "ui/window/StatusBar.h"
#include "vcl/Controls.h"

namespace {

std::string OneDigitAtLeast(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1d", n);
    return text;
}

}  // namespace

void MainWindow::BoardImageMouseDown(int X, int Y) {
    // A board under review takes no move; its banner takes the player back.
    if (Follow->Reviewing()) {
        if (const std::optional<QRect> banner = Follow->BannerArea();
            banner && banner->contains(X, Y)) {
            Follow->EndReview();
        }
        return;
    }
    const std::optional<Cell> cell = Board.CellAt(X, Y);
    if (!cell) {
        return;
    }
    Keyboard->Clicked(*cell);
    ChooseCell(*cell);
}

void MainWindow::ChooseCell(Cell cell) {
    if (Follow->Reviewing()) {
        return;
    }
    LastChange = {};
    Guide_->BeforeClick();
    // A count that is not a number throws from here, before the game has changed: the click
    // ends with the error shown and the source still selected.
    const ClickOutcome click = ClickCell(Played, cell, [this, cell] {
        try {
            return StrToInt(CountBox->Text());
        } catch (const EConvertError&) {
            Guide_->CountNotNumber(cell);
            throw;
        }
    });
    ShowClick(click.Click, cell);
    Guide_->AfterClick(cell, click);
}

void MainWindow::Idle() {
    Follow->Idle();
}

void MainWindow::IdleStep() {
    const std::optional<Move> move = Played.PendingMove();
    // A computer seat's move is played on the board as the mouse would play it; while the
    // cells have no size there is no board to play on.
    if (move && Board.CellSize() <= 0) {
        return;
    }
    if (move && Played.State() == GameState::ComputerTo) {
        CountBox->SetText(OneDigitAtLeast(move->Count));
    }
    LastChange = {};
    const IdleResult step = Played.Idle();
    switch (step.Step) {
        case IdleStep::ComputerSource:
            ShowClick(step.Click, move->From);
            break;
        case IdleStep::ComputerDestination:
            ShowClick(step.Click, move->To);
            break;
        case IdleStep::Terrain:  // drawn once a game is set up
        case IdleStep::Nothing:
            break;
    }
}

void MainWindow::ShowClick(ClickResult result, Cell cell) {
    switch (result) {
        case ClickResult::Ignored:
            return;
        case ClickResult::SourceChosen:
            ShowCellUnits(cell);
            break;
        case ClickResult::StartPlaced:
        case ClickResult::SourceDropped:
        case ClickResult::MoveRefused:
        case ClickResult::MoveMade:
            break;
    }
    Redraw(false);
}

void MainWindow::ShowCellUnits(Cell cell) {
    CountBox->SetText(OneDigitAtLeast(Played.Board().GetUnits(cell.X, cell.Y)));
    CountBox->SetSelStart(0);
    CountBox->SetSelLength(1);
}

void MainWindow::Redraw(bool full) {
    Board.Invalidate(full || LastChange.Reinforced == Reinforcement::EndOfGo);
    LastChange = {};
    FormPaint();
}

void MainWindow::FormPaint() {
    if (Board.Paint()) {
        Status->BoardDrawn();
    }
}

void MainWindow::FormResize() {
    // The board image takes what the label above it and the status bar below it leave.
    Board.Resize(ClientWidth(),
                 std::max(ClientHeight() - CountLabel->Height() - StatusBar->Height(), 0));
    FormPaint();
}
