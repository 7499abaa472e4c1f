// BoardView: cells on the image, cell colours, and the overlays and pointer over the image.
#include "ui/board/BoardView.h"

#include <algorithm>
#include <cstdio>

#include "game/Game.h"
#include "ui/board/BoardColours.h"
#include "vcl/Controls.h"

// Ties an image control to a game: pixels become cells, cells get their colours, and the image's
// paint and mouse events are passed on to overlays and pointer watchers. The handlers set on the
// image capture this view, so the destructor has to clear them. Board and seats are read through
// Model, which ShowGame can switch to another game, while the change subscription stays with
// Watched.
BoardView::BoardView(TImage& image, Game& game) : Image(image), Model(&game), Watched(game) {
    Watching = game.Watch([this](const GameChange& change) { Note(change); });
    Image.OnPaintOver = [this](QPainter& painter) { Overlays.Tell(painter, Grid()); };
    Image.OnMouseMove = [this](TObject*, TShiftState, int X, int Y) {
        std::optional<Cell> cell = CellAt(X, Y);
        // Off the grid counts as no cell, so crossing its edge tells the watchers once, not for
        // each cell beyond.
        if (cell && !Model->Board().Contains(cell->X, cell->Y)) {
            cell.reset();
        }
        PointerAt(cell);
    };
    Image.OnMouseLeave = [this](TObject*) { PointerAt(std::nullopt); };
}

BoardView::~BoardView() {
    // The image lets go of the picture first, since OffScreen is freed after this body ends.
    Image.ShowPicture(nullptr);
    Watched.Unwatch(Watching);
    Image.OnPaintOver = nullptr;
    Image.OnMouseMove = nullptr;
    Image.OnMouseLeave = nullptr;
}

CellGrid BoardView::Grid() const {
    return {CellSize_,
            CellSize_,
            Model->Board().GetWidth(),
            Model->Board().GetHeight(),
            Image.ClientWidth(),
            Image.ClientHeight()};
}

std::optional<Cell> BoardView::CellAt(int X, int Y) const {
    if (CellSize_ <= 0) {
        return std::nullopt;
    }
    // With cells of 30 pixels, (65, 29) gives cell (2, 0).
    return Cell{X / CellSize_, Y / CellSize_};
}

const TColor* BoardView::SeatColour(int seat) const {
    const Player* player = Model->Seat(seat);
    if (player == nullptr) {
        return nullptr;
    }
    // A colour index outside the five seat colours (a damaged saved game) is held to the nearest.
    return &Colours.Seats[static_cast<std::size_t>(
        std::clamp(player->GetColour(), 0, SeatColourCount - 1))];
}

TColor BoardView::CellColour(Cell cell) const {
    const GameBoard& board = Model->Board();
    if (board.GetTerrain(cell.X, cell.Y) == Terrain::Water) {
        return Colours.Water;
    }
    return LandColour(board.GetOwner(cell.X, cell.Y));
}

TColor BoardView::LandColour(int owner) const {
    // Owner 3 means seat 2; owner 0, or a seat without a player, ends as Neutral.
    const TColor* seat = owner != 0 ? SeatColour(owner - 1) : nullptr;
    return seat != nullptr ? *seat : Colours.Neutral;
}

int BoardView::AddOverlay(Overlay overlay, int layer) {
    const int id = Overlays.Add(std::move(overlay), layer);
    RefreshOverlays();
    return id;
}

void BoardView::RemoveOverlay(int id) {
    Overlays.Remove(id);
    RefreshOverlays();
}

void BoardView::ShowGame(const Game* other) {
    // Model is set before the redraw is asked for; null goes back to the game played.
    Model = other ? other : &Watched;
    Invalidate(true);
    RefreshOverlays();
}

void BoardView::RefreshOverlays() {
    // Overlays change with every step of the game and of the pointer: one repaint serves them all.
    Image.Update();
}

int BoardView::WatchPointer(PointerWatcher watcher) {
    return PointerWatchers.Add(std::move(watcher));
}

void BoardView::UnwatchPointer(int id) {
    PointerWatchers.Remove(id);
}

void BoardView::PointerAt(std::optional<Cell> cell) {
    if (cell == Pointer) {
        return;
    }
    // Stored before the watchers are told, so a nested call with the same cell returns early.
    Pointer = cell;
    PointerWatchers.Tell(cell);
}
