// BoardView: the board's picture: a game drawn into an off-screen picture and copied to the board
// image, the cells' place on the image, and what is painted over the picture on the screen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/Cell.h"
#include "ui/CellGrid.h"
#include "vcl/Graphics.h"

class Game;
class QPainter;
class TImage;

class BoardView {
public:
    BoardView(TImage& image, const Game& game);
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;
    ~BoardView();

    // The off-screen picture, made once at the image's size at that moment.
    void SetUp();
    // Null until SetUp.
    const TCanvas* Picture() const { return OffScreen.get(); }
    TCanvas* Picture() { return OffScreen.get(); }

    CellGrid Grid() const;
    // The colour the cell is filled with (within a fort's disc, for a fort).
    TColor CellColour(Cell cell) const;
    int CellSize() const { return CellSize_; }
    // The cell under pixel (X, Y) of the image, on the grid or not; none while cells have no
    // size.
    std::optional<Cell> CellAt(int X, int Y) const;

    // The image takes the size given; the cells follow its height, the digits the cells, and
    // the whole picture is redrawn.
    void Resize(int width, int height);
    // The cells follow the image's height for the game's grid, as a resize works them out; the
    // digits keep their size until the next resize.
    void FitCells();
    // Cells of the size given, until the next resize or fitting.
    void SetCellSize(int pixels) { CellSize_ = pixels; }

    // Where the land bar shows each seat's land, one box per seat in play from the top (of no
    // height for a seat without land), as the picture draws it.
    std::vector<TRect> SeatBands() const;

    // Asks for the picture to be redrawn; a partial copy reaches the screen over the picture's
    // first area and the neighbourhood of the cell last marked.
    void Invalidate(bool full);
    // The cell and its neighbours to the left, above and up and left reach the screen on the
    // next partial copy.
    void MarkAround(Cell cell);
    // Redraws the picture and copies it to the screen when asked to; true when it did.
    bool Paint();

    // Painters of what goes over the picture on the screen (marks, hints, a cursor). They never
    // draw into the picture, which stays the board's own.
    // Lower layers paint first; within a layer, the first added. Seat marks cover the cells
    // whole and go under the rest.
    using Overlay = std::function<void(QPainter& painter, const CellGrid& grid)>;
    int AddOverlay(Overlay overlay, int layer = 0);
    void RemoveOverlay(int id);
    // The image is shown again, with its overlays, without redrawing the picture.
    void RefreshOverlays();

    // Told the cell under the pointer whenever it changes: none when the pointer leaves the
    // grid or the image.
    using PointerWatcher = std::function<void(std::optional<Cell> cell)>;
    int WatchPointer(PointerWatcher watcher);
    void UnwatchPointer(int id);

private:
    void Draw();
    void PointerAt(std::optional<Cell> cell);

    TImage& Image;
    const Game& Model;
    std::unique_ptr<TCanvas> OffScreen;
    TRect BoardRect;  // the image's whole client area
    TRect DirtyRect;  // reaches the screen on a partial copy
    TRect BaseRect;   // the image's client area as it was at SetUp
    int CellSize_ = 30;
    bool NeedsRedraw = false;
    bool FullRedraw = false;
    struct Layered {
        int Id;
        int Layer;
        Overlay Paint;
    };
    std::vector<Layered> Overlays;
    std::vector<std::pair<int, PointerWatcher>> PointerWatchers;
    std::optional<Cell> Pointer;
    int NextId = 0;
};
