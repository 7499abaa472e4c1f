// BoardView: the board's picture: a game drawn into an off-screen picture and copied to the board
// image, the cells' place on the image, and what is painted over the picture on the screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/Cell.h"
#include "board/WatcherList.h"
#include "game/Game.h"
#include "ui/board/CellGrid.h"
#include "vcl/Graphics.h"

class QPainter;
class TImage;

class BoardView {
public:
    // The view hears of the game's changes from the start; the game outlives it.
    BoardView(TImage& image, Game& game);
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;
    ~BoardView();

    // The board's picture, at the image's size, which the image shows; it follows the image's
    // size from then on.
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

    // The image takes the size given, the cells fit it, and the whole picture is redrawn.
    void Resize(int width, int height);
    // The cells fit the image for the game's grid: the image's height over the rows, or smaller
    // where the grid, the turn marker and the land bar would not stand side by side, apart, in
    // its width. The digits follow the cells.
    void FitCells();
    // Cells of the size given, until the next resize or fitting; the digits follow them.
    void SetCellSize(int pixels);

    // Where the land bar shows each seat's land, one box per seat in play from the top (of no
    // height for a seat without land), as the picture draws it.
    std::vector<TRect> SeatBands() const;

    // Draws the game given in place of the one played, which it outlives, until ShowGame(none);
    // the whole picture is redrawn. Overlays that follow the game played leave such a board
    // alone.
    void ShowGame(const Game* other);
    bool ShowingOther() const { return Model != &Watched; }

    // Asks for the picture to be redrawn: all of it when full, otherwise what changed since the
    // last redraw (cells, the land bar, the turn marker). Only there is the image painted again
    // with its overlays: an overlay whose look changes elsewhere asks for RefreshOverlays.
    void Invalidate(bool full);
    // Redraws the picture and copies it to the screen when asked to; true when it did.
    bool Paint();

    // Painters of what goes over the picture on the screen (marks, hints, a cursor). They never
    // draw into the picture, which stays the board's own.
    // Lower layers paint first; within a layer, the first added. Seat marks cover the cells
    // whole and go under the rest.
    using Overlay = WatcherList<void(QPainter& painter, const CellGrid& grid)>::Watcher;
    int AddOverlay(Overlay overlay, int layer = 0);
    void RemoveOverlay(int id);
    // The image is shown again, with its overlays, without redrawing the picture, once the
    // events at hand are handled.
    void RefreshOverlays();

    // Told the cell under the pointer whenever it changes: none when the pointer leaves the
    // grid or the image.
    using PointerWatcher = WatcherList<void(std::optional<Cell> cell)>::Watcher;
    int WatchPointer(PointerWatcher watcher);
    void UnwatchPointer(int id);

private:
    // What a cell shows: its fill, a fort, the selection's frame and the units' digits.
    struct CellLook {
        TColor Fill = 0;
        bool Fort = false;
        bool Selected = false;
        int Units = 0;
        bool operator==(const CellLook&) const = default;
    };
    // What the places of the cells, the land bar and the turn marker follow from.
    struct Layout {
        int Width = 0;
        int Height = 0;
        int CellSize = 0;
        int Columns = 0;
        int Rows = 0;
        int Points = 0;
        bool operator==(const Layout&) const = default;
    };
    // One pixel row of the land bar: black, or a band's colour, all pen or framed by it.
    struct BarRow {
        bool Band = false;
        TColor Colour = 0;
        bool Edge = false;
        bool operator==(const BarRow&) const = default;
    };
    // The land bar's place and bands, from which its rows follow.
    struct BarShape {
        int Left = 0, Width = 0, Height = 0;
        struct Drawn {
            int Top, Bottom;
            bool Shown;
            TColor Colour;
            bool operator==(const Drawn&) const = default;
        };
        std::vector<Drawn> Bands;
        bool operator==(const BarShape&) const = default;
    };
    struct Marker {
        bool Shown = false;
        TColor Colour = 0;
        TRect Box;
        bool operator==(const Marker&) const = default;
    };
    struct Band {
        int Top, Bottom;
        const TColor* Colour;  // none: the seat holds no player, and no band is drawn
    };
    struct Side;  // where the land bar and the turn marker stand

    const TColor* SeatColour(int seat) const;
    // The fill of a land cell of the owner code given (0 nobody, seat + 1).
    TColor LandColour(int owner) const;
    void Note(const GameChange& change);
    Side SideOf() const;
    CellLook LookOf(int x, int y) const;
    void DrawCell(const Side& side, int x, int y, const CellLook& look);
    // The look drawn with the box's top-left corner at (x1, y1), call by call.
    void PaintLook(TCanvas& canvas, const Side& side, int x1, int y1, const CellLook& look) const;
    // The tiles follow the side's measures; false where a digit reaches past its cell.
    bool PrepareTiles(const Side& side);
    // The look drawn once on a picture of one cell, for copying; none where the look has no
    // tile or the tiles were made for other measures.
    const TCanvas* Tile(const Side& side, const CellLook& look);
    const TCanvas* TileOf(const Side& side, const CellLook& look);  // once they are prepared
    // The tile's index among Tiles, the tile made where it was not yet, for a fill's index
    // among TileFills; none where the look has no tile.
    std::optional<std::uint32_t> TileIndex(const Side& side, const CellLook& look,
                                           std::size_t fill);
    std::size_t FillIndex(TColor fill);
    // Where the look's tile stands among Tiles, for a fill's index among TileFills.
    static std::size_t TileSlot(std::size_t fill, const CellLook& look) {
        return fill * TilesPerFill + static_cast<std::size_t>(look.Units) * 4 +
               static_cast<std::size_t>(look.Fort) * 2 + look.Selected;
    }
    // Every cell's look into DrawnCells, and with tiles each cell's tile into CellTiles; true
    // where every cell has its tile.
    bool LooksAndTiles(const Side& side);
    // Black where nothing else is drawn: right of and below the grid.
    void ClearAroundGrid(const Side& side);
    // The bar and the marker, dy pixels lower.
    void DrawBarAndMarker(TCanvas& canvas, const Side& side, int dy = 0) const;
    // Each kind of line that the picture has right of the grid and below it, into Beside, and
    // for each picture line its kind into BesideLines.
    bool DrawBeside(const Side& side);
    void DrawAll(const Side& side);
    bool CellsStandApart(const Side& side);
    // False, having drawn nothing, where only a whole repaint can do.
    bool DrawChanges(const Side& side);
    void Redraw(const TRect& area, const Side& side);  // the bar and the marker within the area
    void Remember(const Side& side);
    std::vector<BarRow> BarRows(const Side& side) const;
    BarShape BarShapeOf(const Side& side) const;
    Marker MarkerOf(const Side& side) const;
    void PointerAt(std::optional<Cell> cell);

    TImage& Image;
    const Game* Model;  // the game drawn: the one played, or one shown in its place
    Game& Watched;
    int Watching = -1;
    std::unique_ptr<TCanvas> OffScreen;
    int CellSize_ = 30;
    bool NeedsRedraw = false;
    bool FullRedraw = false;
    // The picture as last drawn, and what changed since.
    bool Drawn = false;
    Layout DrawnLayout;
    bool DrawnApart = false;  // each cell paints only its own box, clear of the bar and marker
    std::vector<CellLook> DrawnCells;  // column by column
    std::vector<BarRow> DrawnBar;
    BarShape DrawnBarShape;  // the rows of DrawnBar follow from it
    Marker DrawnMarker;
    std::array<TColor, MaxSeats> DrawnSeatColours{};
    std::array<bool, MaxSeats> DrawnSeats{};
    Cell DrawnSelection;
    std::vector<Cell> ChangedCells;
    bool AllCellsChanged = true;
    std::vector<TRect> Changed;  // parts of the picture to show again
    // Where no digit reaches past its cell, a cell's pixels follow from its look alone: each
    // look is drawn once, at the cells' size and in the digits' font, and copied.
    bool UseTiles = false;
    std::array<int, 5> TileMeasures{};  // the cells' size, the font and the measure of "0"
    bool DigitsFit = false;             // at those measures
    // By fill, in TileFills' order; within a fill by units, fort and selection.
    static constexpr std::size_t TilesPerFill = (GameBoard::MaxUnits + 1) * 4;
    std::vector<TColor> TileFills;
    std::vector<std::unique_ptr<TCanvas>> Tiles;
    std::vector<const TCanvas*> TilePictures;  // the same, as CopyTiles takes them
    std::vector<std::uint32_t> CellTiles;      // column by column, into Tiles
    std::unique_ptr<TCanvas> Beside;
    std::vector<std::uint32_t> BesideLines;
    WatcherList<void(QPainter& painter, const CellGrid& grid)> Overlays;
    WatcherList<void(std::optional<Cell> cell)> PointerWatchers;
    std::optional<Cell> Pointer;
};
