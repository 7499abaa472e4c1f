// The status bar: the round, whose go it is or who has won, and each seat's units and land.
#include "ui/window/StatusBar.h"

#include <algorithm>
#include <string>

#include "game/Game.h"
#include "vcl/Controls.h"

GameStatus::GameStatus(Game& game, TStatusBar& bar) : Played(game), Bar(bar) {
    Watching = Played.Watch([this](const GameChange& change) { Changed(change); });
}

GameStatus::~GameStatus() {
    Played.Unwatch(Watching);
}

void GameStatus::Changed(const GameChange& change) {
    Stale = true;
    if (change.Cells.empty() && !change.AllCells) {
        Show();  // the board has nothing to draw for it
    }
}

void GameStatus::BoardDrawn() {
    if (Stale) {
        Show();
    }
}

void GameStatus::Show() {
    Stale = false;
    Bar.SetPanelText(0, "Turn: " + std::to_string(Played.Round()));
    // Names have no length limit and may hold any character, so the texts are joined, never
    // formatted.
    if (const Player* current = Played.Seat(Played.CurrentSeat())) {
        const std::string& name = current->GetName();
        // Until a game is set up or loaded, nobody's go has begun.
        Bar.SetPanelText(1, Played.State() == GameState::NoGame     ? "Waiting For Game"
                            : Played.State() == GameState::GameOver ? name + " Has Won!"
                                                                    : "It is " + name + "'s Go");
    }
    // Panels of seats beyond the game's keep what they last showed.
    const GameBoard& board = Played.Board();
    for (int i = 0; i < std::min(Played.SeatCount(), MaxSeats); ++i) {
        const Player* seat = Played.Seat(i);
        if (!seat) {
            continue;
        }
        const std::string& name = seat->GetName();
        Bar.SetPanelText(2 + 2 * i, name + "'s Units: " + std::to_string(board.GetPlayerUnits(i)));
        Bar.SetPanelText(3 + 2 * i, name + "'s Land: " + std::to_string(board.GetPlayerLand(i)));
    }
}
