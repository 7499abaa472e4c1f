// Board input, the turn state machine, the computer driver and File > New.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "players/ComputerPlayer.h"
#include "players/HumanPlayer.h"
#include "ui/NewGame.h"
#include "ui/Quorvane.h"

int ComputerIdle = 1;

namespace {

std::string OneDigitAtLeast(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1d", n);
    return text;
}

bool Adjacent(int x1, int y1, int x2, int y2) {
    const int dx = x1 > x2 ? x1 - x2 : x2 - x1;
    const int dy = y1 > y2 ? y1 - y2 : y2 - y1;
    return dx + dy == 1;
}

// The seat whose go it is, or none when the state does not name a seat of a running game (the
// turn code then does nothing rather than read outside Players or the board's totals).
Player* Current(const TMain& m) {
    if (!m.GameUnits || m.NumPlayers < 1 || m.NumPlayers > Units::MaxPlayers ||
        m.CurrentPlayer < 0 || m.CurrentPlayer >= m.NumPlayers) {
        return nullptr;
    }
    return m.Players[static_cast<std::size_t>(m.CurrentPlayer)].get();
}

// On the grid the window works with and on the board that holds it.
bool OnGrid(const TMain& m, int x, int y) {
    return x >= 0 && x < m.MapWidth && y >= 0 && y < m.MapHeight && x < m.GameUnits->GetWidth() &&
           y < m.GameUnits->GetHeight();
}

// The cell under pixel (X, Y); false while the cells have no size (a board image shorter than the
// grid has rows) or the pixel lies off the grid.
bool CellAt(const TMain& m, int X, int Y, int& x, int& y) {
    if (m.CellWidth <= 0 || m.CellHeight <= 0) {
        return false;
    }
    x = X / m.CellWidth;
    y = Y / m.CellHeight;
    return OnGrid(m, x, y);
}

// The go passes to the next seat; a completed round is counted and every fifth one reinforces.
void NextSeat(TMain& m, bool redrawAllAfterReinforcement) {
    m.CurrentPlayer = (m.CurrentPlayer + 1) % m.NumPlayers;
    if (m.CurrentPlayer != 0) {
        return;
    }
    // A count loaded at the top of the int range stays there instead of overflowing.
    if (m.Turn < std::numeric_limits<int>::max()) {
        ++m.Turn;
    }
    if (m.Turn % 5 == 0) {
        m.GameUnits->Reinforce();
        if (redrawAllAfterReinforcement) {
            m.FullRedraw = true;
        }
    }
}

// The seat's go begins: its player says what the game waits for next.
void BeginGo(TMain& m) {
    if (Player* seat = Current(m)) {
        m.GameState = seat->TakeTurn(m.GameUnits.get());
    }
}

}  // namespace

void TMain::MouseDownCB(TObject* Sender, TMouseButton, TShiftState, int X, int Y) {
    switch (GameState) {
        case gsPlacing:
            PlaceClick(Sender, X, Y);
            break;
        case gsChooseFrom:
        case gsChooseTo:
            MoveClick(Sender, X, Y);
            break;
        default:
            break;
    }
}

void TMain::PlaceClick(TObject* Sender, int X, int Y) {
    Player* seat = Current(*this);
    int x = 0;
    int y = 0;
    if (!seat || !CellAt(*this, X, Y, x, y) || !ValidStart(x, y)) {
        return;
    }
    GameUnits->PlaceStart(x, y, CurrentPlayer);
    seat->SetStart(x, y);
    ++CurrentPlayer;
    if (CurrentPlayer >= NumPlayers) {
        GameUnits->FillNeutral();
        CurrentPlayer = 0;
        BeginGo(*this);
    }
    DirtyRect = NeighbourRect(x, y);
    NeedsRedraw = true;
    PaintCB(Sender);
}

bool TMain::ValidStart(int x, int y) const {
    if (!GameUnits || x < 1 || x > MapWidth - 2 || y < 1 || y > MapHeight - 2) {
        return false;
    }
    static constexpr int Cross[5][2] = {{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (const auto& [dx, dy] : Cross) {
        const int cx = x + dx;
        const int cy = y + dy;
        if (!OnGrid(*this, cx, cy) || GameUnits->GetTerrain(cx, cy) != tLand ||
            GameUnits->GetOwner(cx, cy) != 0) {
            return false;
        }
    }
    return true;
}

void TMain::MoveClick(TObject* Sender, int X, int Y) {
    int x = 0;
    int y = 0;
    if (!Current(*this) || !CellAt(*this, X, Y, x, y)) {
        return;
    }
    const int ownCode = CurrentPlayer + 1;

    if (GameState == gsChooseFrom || GameState == gsComputerFrom) {
        if (GameUnits->GetOwner(x, y) != ownCode) {
            return;
        }
        SelX = x;
        SelY = y;
        DirtyRect = NeighbourRect(x, y);
        ShowCellUnits(x, y);
        GameState = gsChooseTo;
        NeedsRedraw = true;
        PaintCB(Sender);
        return;
    }
    if (GameState != gsChooseTo && GameState != gsComputerTo) {
        return;
    }

    if (x == SelX && y == SelY) {
        GameState = gsChooseFrom;
        NeedsRedraw = true;
        PaintCB(Sender);
        return;
    }
    // A count that is not a number throws here, before anything has changed: the click ends
    // with the error shown and the source still selected.
    const int n = StrToInt(NumberOfUnits->Text());
    if (n < 1) {
        GameState = gsChooseFrom;
        NeedsRedraw = true;
        PaintCB(Sender);
        return;
    }
    // The board trusts its caller with the source, so a selection that is not this seat's (left
    // from an earlier go) is refused here like a move that is not to a neighbour.
    int result = -1;
    if (Adjacent(SelX, SelY, x, y) && OnGrid(*this, SelX, SelY) &&
        GameUnits->GetOwner(SelX, SelY) == ownCode) {
        result = GameUnits->MoveUnits(SelX, SelY, x, y, n);
    }
    if (result >= 0) {
        EndOfGo();
    }
    NeedsRedraw = true;
    SkipPlayersOut();
    PaintCB(Sender);
    if (GameState != gsGameOver) {
        BeginGo(*this);
    }
}

void TMain::ShowCellUnits(int x, int y) {
    NumberOfUnits->SetText(OneDigitAtLeast(GameUnits->GetUnits(x, y)));
    NumberOfUnits->SetSelStart(0);
    NumberOfUnits->SetSelLength(1);
}

void TMain::EndOfGo() {
    if (Current(*this)) {
        NextSeat(*this, true);
    }
}

void TMain::SkipPlayersOut() {
    if (!Current(*this)) {
        return;
    }
    bool countedOut[Units::MaxPlayers] = {};
    int seatsOut = 0;
    bool over = false;
    int status = GameUnits->PlayerStatus(CurrentPlayer);
    while (status < 0 && !over) {
        if (status == psNoLand && !countedOut[CurrentPlayer]) {
            countedOut[CurrentPlayer] = true;
            ++seatsOut;
        }
        // A reinforcement met while passing seats over is not drawn in full on its own.
        NextSeat(*this, false);
        status = GameUnits->PlayerStatus(CurrentPlayer);
        over = seatsOut == NumPlayers - 1;
    }
    if (over) {
        GameState = gsGameOver;
    }
}

TRect TMain::NeighbourRect(int x, int y) const {
    return {std::max(x - 1, 0) * CellWidth, std::max(y - 1, 0) * CellHeight, (x + 1) * CellWidth,
            (y + 1) * CellHeight};
}

void TMain::SetCellGeometry() {
    const int height = Board->ClientHeight();
    CellHeight = MapHeight > 0 ? height / MapHeight : 0;
    CellWidth = CellHeight;
    DirtyRect = {(MapWidth + 1) * CellWidth, 0, Board->ClientWidth(), height};
}

void TMain::IdleCB(TObject* Sender, bool&) {
    if (ComputerIdle == 0) {
        return;
    }
    if (GameState == gsNoGame && GameUnits) {
        GameUnits->GenerateTerrain();
    }
    if (GameState != gsComputerFrom && GameState != gsComputerTo) {
        return;
    }
    Player* seat = Current(*this);
    if (!seat) {
        return;
    }
    int x = 0;
    int y = 0;
    if (GameState == gsComputerFrom) {
        ComputerIdle = 0;
        seat->GetFrom(x, y);
        MoveClick(Sender, x * CellWidth, y * CellHeight);
        GameState = gsComputerTo;
    } else {
        NumberOfUnits->SetText(OneDigitAtLeast(seat->GetMoveCount()));
        seat->GetTo(x, y);
        MoveClick(Sender, x * CellWidth, y * CellHeight);
    }
    ComputerIdle = 1;
}

void TMain::New_CB(TObject*) {
    // The tenth byte of each name is ours and stays zero, so a name holds at most nine.
    char names[4][10] = {};
    NewGameSettings settings;
    bool completed = false;
    {
        TNewGameDialog dialog(&settings.NumPlayers, names[0], names[1], names[2], names[3],
                              settings.Colours.data(), settings.Types.data(), &settings.Width,
                              &settings.Height, this);
        dialog.ShowModal();
        completed = dialog.Completed();
    }
    // The close box and an Ok that stopped part-way leave outputs unset or half written: only an
    // Ok that ran to its end starts a game.
    if (!completed) {
        return;
    }
    for (std::size_t i = 0; i < settings.Names.size(); ++i) {
        settings.Names[i] = names[i];
    }
    SetUpGame(settings);
}

void TMain::SetUpGame(const NewGameSettings& settings) {
    if (settings.NumPlayers < 2 || settings.NumPlayers > Units::MaxPlayers ||
        settings.Width < MinGridSize || settings.Width > MaxGridSize ||
        settings.Height < MinGridSize || settings.Height > MaxGridSize) {
        return;
    }
    NumPlayers = settings.NumPlayers;
    MapWidth = settings.Width;
    MapHeight = settings.Height;
    GameUnits = std::make_unique<Units>(MapWidth, MapHeight, NumPlayers);
    GameUnits->GenerateTerrain();
    for (int i = 0; i < NumPlayers; ++i) {
        const auto seat = static_cast<std::size_t>(i);
        const std::string name = settings.Names[seat].substr(0, 9);
        Players[seat].reset();
        if (settings.Types[seat] == ptHuman) {
            Players[seat] = std::make_unique<HumanPlayer>(i, settings.Colours[seat], name);
        } else {
            Players[seat] = std::make_unique<ComputerPlayer>(i, settings.Colours[seat], name);
        }
    }
    GameState = gsPlacing;
    CurrentPlayer = 0;
    Turn = 0;
    SetCellGeometry();
    GameUnits->ClearBoard();
    NeedsRedraw = true;
    FullRedraw = true;
    PaintCB(this);
}
