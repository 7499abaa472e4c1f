// BoardView: the off-screen picture, the redraw and what reaches the screen, the geometry of a
// resize, cell colours, and the overlays and pointer over the image.
#include "ui/BoardView.h"

#include <algorithm>
#include <cstdio>

#include "game/Game.h"
#include "ui/BoardColours.h"
#include "vcl/Controls.h"

namespace {

// The colour of the seat's player, or none where the seat holds nobody. A colour index outside
// the five seat colours (a damaged saved game) is held to the nearest one.
const TColor* SeatColour(const Game& game, int seat) {
    const Player* player = game.Seat(seat);
    if (player == nullptr) {
        return nullptr;
    }
    return &Colours.Seats[static_cast<std::size_t>(
        std::clamp(player->GetColour(), 0, SeatColourCount - 1))];
}

// A band of the land bar ends where the count times the scale, added to the previous band's
// truncated end, truncates to.
int BandBottom(int top, int count, float scale) {
    // The count is scaled in double and the sum cut towards zero, so each band starts on a whole
    // pixel. With a scale of 1.25, a count of 3 from top 0 ends at 3 (3.75 cut), and another 3
    // from there ends at 6 (6.75 cut).
    return static_cast<int>(top + count * static_cast<double>(scale));
}

}  // namespace

// The image's three hooks capture this, so the view must stay at one address while they are set.
// Image and Model are held by reference and must outlive the view.
BoardView::BoardView(TImage& image, const Game& game) : Image(image), Model(game) {
    Image.OnPaintOver = [this](QPainter& painter) {
        const CellGrid grid = Grid();
        // A copy, so that an overlay may take itself off while it paints.
        const auto overlays = Overlays;
        for (const Layered& overlay : overlays) {
            overlay.Paint(painter, grid);
        }
    };
    Image.OnMouseMove = [this](TObject*, TShiftState, int X, int Y) {
        // CellAt also names cells off the grid: with 24 columns of 30 pixels, X = 725 gives column
        // 24. The board's own bounds turn such a cell into none, so the land bar counts as
        // outside.
        std::optional<Cell> cell = CellAt(X, Y);
        if (cell && !Model.Board().Contains(cell->X, cell->Y)) {
            cell.reset();
        }
        PointerAt(cell);
    };
    Image.OnMouseLeave = [this](TObject*) { PointerAt(std::nullopt); };
}

// The image is not owned and may live on; clearing the hooks keeps it from calling into a
// destroyed view.
BoardView::~BoardView() {
    Image.OnPaintOver = nullptr;
    Image.OnMouseMove = nullptr;
    Image.OnMouseLeave = nullptr;
}

void BoardView::SetUp() {
    const int w = Image.ClientWidth();
    const int h = Image.ClientHeight();
    OffScreen = std::make_unique<TCanvas>(w, h);
    BoardRect = {0, 0, w, h};
    // Resize moves BoardRect but not this one, so a partial copy goes on covering the area the
    // image had here.
    BaseRect = BoardRect;
    OffScreen->FillRect(BoardRect, Colours.Pen);
    OffScreen->SetFontSize(18);
    Image.Canvas()->CopyRect(BoardRect, *OffScreen, BoardRect);
    // The blank picture has just been copied, so nothing is pending. A redraw asked for before
    // this point is dropped too, and the board appears only after a later Invalidate.
    NeedsRedraw = false;
    FullRedraw = false;
}

CellGrid BoardView::Grid() const {
    return {CellSize_,
            CellSize_,
            Model.Board().GetWidth(),
            Model.Board().GetHeight(),
            Image.ClientWidth(),
            Image.ClientHeight()};
}

std::optional<Cell> BoardView::CellAt(int X, int Y) const {
    if (CellSize_ <= 0) {
        return std::nullopt;
    }
    return Cell{X / CellSize_, Y / CellSize_};
}

void BoardView::Resize(int width, int height) {
    Image.SetClientWidth(width);
    Image.SetClientHeight(height);
    const int W = Image.ClientWidth();
    const int H = Image.ClientHeight();
    BoardRect = {0, 0, W, H};
    // A grid without rows is never set up; it must still not divide by zero.
    CellSize_ = H / std::max(Model.Board().GetHeight(), 1);
    // The strip from one column past the grid to the right edge, where the land bar stands. It
    // replaces whatever MarkAround had set, which the full copy asked for below makes up for.
    DirtyRect = {(Model.Board().GetWidth() + 1) * CellSize_, 0, W, H};
    if (OffScreen) {
        // The division comes first, so digits grow in steps of 6 for every 10 pixels: cells of 30
        // to 39 pixels all get size 18.
        OffScreen->SetFontSize((CellSize_ / 10) * 6);
    }
    Invalidate(true);
}

// Only the geometry changes here; the caller has to ask for the redraw, as StartNewGame does.
// Without rows the size becomes 0, and CellAt then answers none.
void BoardView::FitCells() {
    const int rows = Model.Board().GetHeight();
    const int height = Image.ClientHeight();
    CellSize_ = rows > 0 ? height / rows : 0;
    DirtyRect = {(Model.Board().GetWidth() + 1) * CellSize_, 0, Image.ClientWidth(), height};
}

void BoardView::Invalidate(bool full) {
    NeedsRedraw = true;
    // A full request sticks until Paint has served it, so a partial one that follows cannot narrow
    // it.
    FullRedraw = FullRedraw || full;
}

void BoardView::MarkAround(Cell cell) {
    // Right and bottom are the cell's own far edges. Cell (5, 3) at 30 pixels gives 120, 60, 180,
    // 120, a block of two by two cells; in column or row 0 the lower bound keeps the corner at 0.
    DirtyRect = {std::max(cell.X - 1, 0) * CellSize_, std::max(cell.Y - 1, 0) * CellSize_,
                 (cell.X + 1) * CellSize_, (cell.Y + 1) * CellSize_};
}

TColor BoardView::CellColour(Cell cell) const {
    const Units& board = Model.Board();
    if (board.GetTerrain(cell.X, cell.Y) == tWater) {
        return Colours.Water;
    }
    // Owners count from 1 and seats from 0, with 0 for unowned land. Land whose owner's seat holds
    // nobody falls through to the neutral colour.
    if (const int owner = board.GetOwner(cell.X, cell.Y); owner != 0) {
        if (const TColor* seat = SeatColour(Model, owner - 1)) {
            return *seat;
        }
    }
    return Colours.Neutral;
}

bool BoardView::Paint() {
    // Paint events come from the window system from the first show on; there is nothing to
    // draw into before the picture is made.
    if (!OffScreen || !NeedsRedraw) {
        return false;
    }
    // The picture is redrawn whole each time; only the copy to the screen may be partial.
    Draw();
    TCanvas* screen = Image.Canvas();
    if (FullRedraw) {
        screen->CopyRect(BoardRect, *OffScreen, BoardRect);
        FullRedraw = false;
    } else {
        screen->CopyRect(BaseRect, *OffScreen, BaseRect);
        screen->CopyRect(DirtyRect, *OffScreen, DirtyRect);
    }
    // Cleared first: a paint that the repaint brings about finds nothing to do.
    NeedsRedraw = false;
    Image.Repaint();
    return true;
}

void BoardView::Draw() {
    const Units& board = Model.Board();
    const int columns = board.GetWidth();
    const int rows = board.GetHeight();
    const Cell selected = Model.Selection();
    const int w0 = OffScreen->TextWidth("0");
    const int h0 = OffScreen->TextHeight("0");
    const int W = Image.ClientWidth();
    const int H = Image.ClientHeight();
    const int CW = CellSize_;
    const int CH = CellSize_;

    const int free = board.GetFreeLand();
    const int cells = columns * rows;
    // Starts as all cells that are not free land; the loop over the bands takes off each seat's
    // land, and what remains is drawn as water.
    int rest = cells - free;
    const float scale = cells > 0 ? static_cast<float>(static_cast<double>(H) / cells) : 0.0f;
    // The room right of the grid; its right half holds the bar. For W = 800 and 24 columns of 25
    // pixels the gap is 200, so the bar is 100 wide and starts at 700.
    const int gap = W - columns * CW;
    const int B = gap / 2;
    const int XB = W - B;

    OffScreen->FillRect(BoardRect, Colours.Pen);
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            OffScreen->Pen.Color =
                x == selected.X && y == selected.Y ? Colours.SelectedPen : Colours.Pen;
            const bool fort = board.IsFort(x, y);
            const TColor colour = CellColour({x, y});
            OffScreen->Brush.Color = fort ? Colours.Fort : colour;
            const int x1 = x * CW;
            const int y1 = y * CH;
            OffScreen->Rectangle(x1, y1, x1 + CW, y1 + CH);
            // A fort's square is already filled with the fort colour, so its owner's colour goes
            // on top as a disc, before the number.
            if (fort) {
                OffScreen->Brush.Color = colour;
                OffScreen->Ellipse(x1, y1, x1 + CW, y1 + CH);
            }
            if (const int n = board.GetUnits(x, y); n > 0) {
                char text[16];
                std::snprintf(text, sizeof text, "%.1d", n);
                OffScreen->TextOut(x1 + (CW - w0) / 2, y1 + (CH - h0) / 2, text);
            }
        }
    }

    OffScreen->Pen.Color = Colours.Pen;
    int t = 0;
    const std::vector<TRect> bands = SeatBands();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const int seat = static_cast<int>(i);
        // Taken off even when the seat holds nobody: its band is then left unpainted but keeps its
        // place, so the bands below do not move up.
        rest -= board.GetPlayerLand(seat);
        if (const TColor* colour = SeatColour(Model, seat)) {
            OffScreen->Brush.Color = *colour;
            OffScreen->Rectangle(bands[i].Left, bands[i].Top, bands[i].Right, bands[i].Bottom);
        }
        t = bands[i].Bottom;
    }
    int bottom = BandBottom(t, free, scale);
    OffScreen->Brush.Color = Colours.Neutral;
    OffScreen->Rectangle(XB, t, XB + B, bottom);
    t = bottom;
    // What is left of the cells after the free land and every seat's land is water.
    bottom = BandBottom(t, rest, scale);
    OffScreen->Brush.Color = Colours.Water;
    OffScreen->Rectangle(XB, t, XB + B, bottom);

    if (const TColor* colour = SeatColour(Model, Model.CurrentSeat())) {
        OffScreen->Brush.Color = *colour;
        // The current seat's mark is one cell in size, on the bottom edge, starting midway across
        // the half of the gap left of the bar. With a gap of 200 that is 50 pixels past the grid.
        const int XM = columns * CW + (gap - B) / 2;
        OffScreen->Rectangle(XM, H - CH, XM + CW, H);
    }
}

std::vector<TRect> BoardView::SeatBands() const {
    const Units& board = Model.Board();
    const int W = Image.ClientWidth();
    const int H = Image.ClientHeight();
    const int cells = board.GetWidth() * board.GetHeight();
    // Pixels of bar height per cell, worked out as in Draw, which stacks the free land and water
    // under these boxes; the two must stay in step. An empty grid gives 0 and bands of no height.
    const float scale = cells > 0 ? static_cast<float>(static_cast<double>(H) / cells) : 0.0f;
    const int B = (W - board.GetWidth() * CellSize_) / 2;
    const int XB = W - B;
    std::vector<TRect> bands;
    int t = 0;
    for (int i = 0; i < std::min(Model.SeatCount(), MaxSeats); ++i) {
        const int bottom = BandBottom(t, board.GetPlayerLand(i), scale);
        bands.push_back({XB, t, XB + B, bottom});
        t = bottom;
    }
    return bands;
}

int BoardView::AddOverlay(Overlay overlay, int layer) {
    const int id = NextId++;
    // Stops at the first strictly higher layer, so equal layers keep the order they were added in:
    // a new layer 0 among layers 0, 0, 2 goes third.
    const auto above = std::find_if(Overlays.begin(), Overlays.end(),
                                    [layer](const Layered& other) { return other.Layer > layer; });
    Overlays.insert(above, {id, layer, std::move(overlay)});
    RefreshOverlays();
    return id;
}

void BoardView::RemoveOverlay(int id) {
    std::erase_if(Overlays, [id](const Layered& overlay) { return overlay.Id == id; });
    RefreshOverlays();
}

void BoardView::RefreshOverlays() {
    Image.Repaint();
}

int BoardView::WatchPointer(PointerWatcher watcher) {
    // Ids come from the counter that overlays use too, so an overlay and a watcher never share
    // one.
    const int id = NextId++;
    PointerWatchers.emplace_back(id, std::move(watcher));
    return id;
}

void BoardView::UnwatchPointer(int id) {
    std::erase_if(PointerWatchers, [id](const auto& entry) { return entry.first == id; });
}

void BoardView::PointerAt(std::optional<Cell> cell) {
    if (cell == Pointer) {
        return;
    }
    // Stored before the watchers run, so a nested call with the same cell returns at once. They
    // are called from a copy, which lets a watcher add or remove entries meanwhile; one removed
    // during the round is still told this time.
    Pointer = cell;
    const auto watchers = PointerWatchers;
    for (const auto& [id, watcher] : watchers) {
        watcher(cell);
    }
}
