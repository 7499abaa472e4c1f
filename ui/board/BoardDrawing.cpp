// BoardView's picture, which the board image shows: where the cells, the land bar and the turn
// marker stand, and a redraw that paints again only what changed, pixel for pixel as a whole
// repaint would.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <string>

#include "ui/board/BoardColours.h"
#include "ui/board/BoardView.h"
#include "vcl/Controls.h"

namespace {

// A band of the land bar ends where the count times the scale, added to the previous band's
// truncated end, truncates to.
int BandBottom(int top, int count, float scale) {
    return static_cast<int>(top + count * static_cast<double>(scale));
}

// The black space right of the grid is split: the land bar takes the right half, and the turn
// marker's left edge stands in the middle of the rest.
struct Placing {
    int Gap;
    int BarWidth;
    int BarLeft;
    int MarkerLeft;
};

Placing Place(int width, int columns, int cell) {
    const int gap = width - columns * cell;
    const int bar = gap / 2;
    return {gap, bar, width - bar, columns * cell + (gap - bar) / 2};
}

// The image's height over the rows where the grid, the marker and the bar fit in the width with
// the marker clear of the bar; else the largest smaller size with which they do, or none.
int FitCellSize(int width, int height, int columns, int rows) {
    int cell = height / std::max(rows, 1);
    for (; cell > 0; --cell) {
        const Placing side = Place(width, columns, cell);
        if (side.BarWidth > 0 && side.MarkerLeft + cell <= side.BarLeft) {
            break;
        }
    }
    return cell;
}

// 30-pixel cells take 18 points, 25-pixel cells 12; under 10 pixels the platform's default.
int DigitPoints(int cell) {
    return (cell / 10) * 6;
}

// A count as "%.1d" writes it: the decimal number, at least one digit.
std::string DigitsOf(int n) {
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, n).ptr;
    return std::string(text, end);
}

bool Within(const TRect& inner, int width, int height) {
    return inner.Left >= 0 && inner.Top >= 0 && inner.Right <= width && inner.Bottom <= height;
}

}  // namespace

struct BoardView::Side {
    int W, H, CW, CH, Columns, Rows;
    int Gap, B, XB, XM;
    int W0, H0;  // the measure of "0" in the digits' font
    std::vector<Band> Bands;
    const TColor* MarkerColour;
};

void BoardView::SetUp() {
    const int w = Image.ClientWidth();
    const int h = Image.ClientHeight();
    OffScreen = std::make_unique<TCanvas>(w, h);
    const TRect all{0, 0, w, h};
    OffScreen->FillRect(all, Colours.Pen);
    OffScreen->SetFontSize(DigitPoints(CellSize_));
    // The image shows the picture itself: what is drawn reaches the screen with the next
    // repaint, and nothing is copied.
    Image.ShowPicture(OffScreen.get());
    NeedsRedraw = false;
    FullRedraw = false;
    Drawn = false;
}

void BoardView::Resize(int width, int height) {
    Image.SetClientWidth(width);
    Image.SetClientHeight(height);
    FitCells();
    Invalidate(true);
}

void BoardView::FitCells() {
    SetCellSize(FitCellSize(Image.ClientWidth(), Image.ClientHeight(), Model->Board().GetWidth(),
                            Model->Board().GetHeight()));
}

void BoardView::SetCellSize(int pixels) {
    CellSize_ = pixels;
    if (OffScreen) {
        OffScreen->SetFontSize(DigitPoints(pixels));
    }
}

void BoardView::Invalidate(bool full) {
    NeedsRedraw = true;
    FullRedraw = FullRedraw || full;
}

void BoardView::Note(const GameChange& change) {
    if (change.AllCells) {
        AllCellsChanged = true;
    } else if (!AllCellsChanged) {
        ChangedCells.insert(ChangedCells.end(), change.Cells.begin(), change.Cells.end());
    }
}

BoardView::Side BoardView::SideOf() const {
    const GameBoard& board = Model->Board();
    Side side{};
    side.W = Image.ClientWidth();
    side.H = Image.ClientHeight();
    side.CW = side.CH = CellSize_;
    side.Columns = board.GetWidth();
    side.Rows = board.GetHeight();
    const Placing placing = Place(side.W, side.Columns, side.CW);
    side.Gap = placing.Gap;
    side.B = placing.BarWidth;
    side.XB = placing.BarLeft;
    side.XM = placing.MarkerLeft;
    side.W0 = OffScreen->TextWidth("0");
    side.H0 = OffScreen->TextHeight("0");

    const int free = board.GetFreeLand();
    const int cells = side.Columns * side.Rows;
    int rest = cells - free;
    const float scale = cells > 0 ? static_cast<float>(static_cast<double>(side.H) / cells) : 0.0f;
    int t = 0;
    for (int i = 0; i < std::min(Model->SeatCount(), MaxSeats); ++i) {
        const int land = board.GetPlayerLand(i);
        rest -= land;
        const int bottom = BandBottom(t, land, scale);
        side.Bands.push_back({t, bottom, SeatColour(i)});
        t = bottom;
    }
    const int freeBottom = BandBottom(t, free, scale);
    side.Bands.push_back({t, freeBottom, &Colours.Neutral});
    // What is left of the cells after the free land and every seat's land is water.
    side.Bands.push_back({freeBottom, BandBottom(freeBottom, rest, scale), &Colours.Water});
    // Until a game exists no seat's go has begun, and there is no marker to show.
    side.MarkerColour =
        Model->State() == GameState::NoGame ? nullptr : SeatColour(Model->CurrentSeat());
    return side;
}

BoardView::CellLook BoardView::LookOf(int x, int y) const {
    const GameBoard& board = Model->Board();
    const Cell selected = Model->Selection();
    return {CellColour({x, y}), board.IsFort(x, y), x == selected.X && y == selected.Y,
            board.GetUnits(x, y)};
}

void BoardView::PaintLook(TCanvas& canvas, const Side& side, int x1, int y1,
                          const CellLook& look) const {
    canvas.Pen.Color = look.Selected ? Colours.SelectedPen : Colours.Pen;
    canvas.Brush.Color = look.Fort ? Colours.Fort : look.Fill;
    canvas.Rectangle(x1, y1, x1 + side.CW, y1 + side.CH);
    if (look.Fort) {
        canvas.Brush.Color = look.Fill;
        canvas.Ellipse(x1, y1, x1 + side.CW, y1 + side.CH);
    }
    if (look.Units > 0) {
        canvas.TextOut(x1 + (side.CW - side.W0) / 2, y1 + (side.CH - side.H0) / 2,
                       DigitsOf(look.Units));
    }
}

bool BoardView::PrepareTiles(const Side& side) {
    const std::array<int, 5> measures{side.CW, side.CH, OffScreen->FontSize(), side.W0, side.H0};
    if (measures != TileMeasures) {
        TileFills.clear();
        Tiles.clear();
        TilePictures.clear();
        TileMeasures = measures;
        DigitsFit = false;
        if (side.CW > 0 && side.CH > 0) {
            const int dx = (side.CW - side.W0) / 2;
            const int dy = (side.CH - side.H0) / 2;
            DigitsFit = true;
            for (int n = 1; n <= GameBoard::MaxUnits && DigitsFit; ++n) {
                TRect text = OffScreen->TextBounds(DigitsOf(n));
                text = {text.Left + dx, text.Top + dy, text.Right + dx, text.Bottom + dy};
                DigitsFit = Within(text, side.CW, side.CH);
            }
        }
    }
    return DigitsFit;
}

const TCanvas* BoardView::Tile(const Side& side, const CellLook& look) {
    return PrepareTiles(side) ? TileOf(side, look) : nullptr;
}

const TCanvas* BoardView::TileOf(const Side& side, const CellLook& look) {
    const std::optional<std::uint32_t> index = TileIndex(side, look, FillIndex(look.Fill));
    return index ? TilePictures[*index] : nullptr;
}

std::size_t BoardView::FillIndex(TColor fill) {
    const auto found = std::find(TileFills.begin(), TileFills.end(), fill);
    if (found != TileFills.end()) {
        return static_cast<std::size_t>(found - TileFills.begin());
    }
    TileFills.push_back(fill);
    Tiles.resize(TileFills.size() * TilesPerFill);
    TilePictures.resize(Tiles.size());
    return TileFills.size() - 1;
}

std::optional<std::uint32_t> BoardView::TileIndex(const Side& side, const CellLook& look,
                                                  std::size_t fill) {
    if (look.Units < 0 || look.Units > GameBoard::MaxUnits) {
        return std::nullopt;
    }
    const std::size_t index = TileSlot(fill, look);
    if (!Tiles[index]) {
        Tiles[index] = std::make_unique<TCanvas>(side.CW, side.CH);
        Tiles[index]->SetFontSize(OffScreen->FontSize());
        PaintLook(*Tiles[index], side, 0, 0, look);
        TilePictures[index] = Tiles[index].get();
    }
    return static_cast<std::uint32_t>(index);
}

bool BoardView::LooksAndTiles(const Side& side) {
    const GameBoard& board = Model->Board();
    const Cell selected = Model->Selection();
    // A cell's fill follows from water or its owner: found once per owner, not per cell.
    constexpr int Owners = MaxSeats + 1;
    std::array<TColor, Owners + 1> fills{};
    std::array<std::size_t, Owners + 1> fillIndex{};
    for (int owner = 0; owner < Owners; ++owner) {
        fills[static_cast<std::size_t>(owner)] = LandColour(owner);
    }
    fills[Owners] = Colours.Water;
    if (UseTiles) {
        CellTiles.resize(DrawnCells.size());
        for (std::size_t k = 0; k < fills.size(); ++k) {
            fillIndex[k] = FillIndex(fills[k]);
        }
    }
    bool tiled = UseTiles;
    // The board's layers are read straight, cell after cell as they lie.
    const std::optional<GameBoard::CellLayers> layers = board.Layers();
    std::size_t i = 0;
    for (int x = 0; x < side.Columns; ++x) {
        for (int y = 0; y < side.Rows; ++y, ++i) {
            CellLook& look = DrawnCells[i];
            const int owner = layers ? layers->Owner[i] : board.GetOwner(x, y);
            const bool water = layers ? layers->Terrain[i] == static_cast<int>(Terrain::Water)
                                      : board.GetTerrain(x, y) == Terrain::Water;
            // An owner code past the seats takes the long way, as a lone cell's look does.
            const int kind = water ? Owners : owner >= 0 && owner < Owners ? owner : -1;
            const auto k = static_cast<std::size_t>(kind);
            look = {kind >= 0 ? fills[k] : CellColour({x, y}),
                    layers ? layers->Fort[i] == 1 : board.IsFort(x, y),
                    x == selected.X && y == selected.Y,
                    layers ? layers->Units[i] : board.GetUnits(x, y)};
            if (!tiled) {
                continue;
            }
            const std::size_t fill = kind >= 0 ? fillIndex[k] : FillIndex(look.Fill);
            // The tile made already, the common case, is found without a call.
            const std::size_t tile = TileSlot(fill, look);
            if (look.Units >= 0 && look.Units <= GameBoard::MaxUnits &&
                TilePictures[tile] != nullptr) {
                CellTiles[i] = static_cast<std::uint32_t>(tile);
                continue;
            }
            // Without a tile for every look the cells are drawn one by one; the looks go on.
            const std::optional<std::uint32_t> made = TileIndex(side, look, fill);
            tiled = tiled && made.has_value();
            CellTiles[i] = made.value_or(0);
        }
    }
    return tiled;
}

void BoardView::DrawCell(const Side& side, int x, int y, const CellLook& look) {
    const int x1 = x * side.CW;
    const int y1 = y * side.CH;
    if (const TCanvas* tile = UseTiles && OffScreen->Fast ? Tile(side, look) : nullptr) {
        OffScreen->CopyRect({x1, y1, x1 + side.CW, y1 + side.CH}, *tile, {0, 0, side.CW, side.CH});
        return;
    }
    PaintLook(*OffScreen, side, x1, y1, look);
}

void BoardView::DrawBarAndMarker(TCanvas& canvas, const Side& side, int dy) const {
    canvas.Pen.Color = Colours.Pen;
    for (const Band& band : side.Bands) {
        if (band.Colour != nullptr) {
            canvas.Brush.Color = *band.Colour;
            canvas.Rectangle(side.XB, band.Top + dy, side.XB + side.B, band.Bottom + dy);
        }
    }
    if (side.MarkerColour != nullptr) {
        canvas.Brush.Color = *side.MarkerColour;
        canvas.Rectangle(side.XM, side.H - side.CH + dy, side.XM + side.CW, side.H + dy);
    }
}

bool BoardView::DrawBeside(const Side& side) {
    // A box paints a picture line as its edge (its top or bottom line, or every line of a box
    // one or two pixels across), as its inside, or not at all. Lines on which every box of the
    // bar and the marker stands alike are alike right of the grid, and below it.
    struct Span {
        int Top, Bottom;
        bool Thin;
    };
    std::array<Span, MaxSeats + 3> boxes{};
    std::size_t count = 0;
    const auto add = [&](int x1, int y1, int x2, int y2) {
        boxes[count++] = {std::min(y1, y2), std::max(y1, y2),
                          std::abs(x2 - x1) <= 2 || std::abs(y2 - y1) <= 2};
        if (x1 == x2) {
            boxes[count - 1].Bottom = boxes[count - 1].Top;  // paints nothing
        }
    };
    if (side.Bands.size() + 1 > boxes.size()) {
        return false;
    }
    for (const Band& band : side.Bands) {
        if (band.Colour != nullptr) {
            add(side.XB, band.Top, side.XB + side.B, band.Bottom);
        }
    }
    if (side.MarkerColour != nullptr) {
        add(side.XM, side.H - side.CH, side.XM + side.CW, side.H);
    }
    // The lines where some box's way of painting a line changes.
    std::vector<int> cuts{0, side.H};
    for (std::size_t i = 0; i < count; ++i) {
        for (const int y : {boxes[i].Top, boxes[i].Top + 1, boxes[i].Bottom - 1, boxes[i].Bottom}) {
            if (y > 0 && y < side.H) {
                cuts.push_back(y);
            }
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    const auto kindOf = [&](int y) {
        std::uint32_t kind = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Span& box = boxes[i];
            const bool in = y >= box.Top && y < box.Bottom;
            const bool edge = box.Thin || y == box.Top || y == box.Bottom - 1;
            kind |= static_cast<std::uint32_t>(in ? (edge ? 1 : 2) : 0) << (2 * i);
        }
        return kind;
    };
    BesideLines.resize(static_cast<std::size_t>(side.H));
    std::vector<std::uint32_t> kinds;
    std::vector<int> firsts;  // a picture line of each kind
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
        const std::uint32_t kind = kindOf(cuts[c]);
        const auto index =
            static_cast<std::uint32_t>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
        if (index == kinds.size()) {
            kinds.push_back(kind);
            firsts.push_back(cuts[c]);
        }
        std::fill(BesideLines.begin() + cuts[c], BesideLines.begin() + cuts[c + 1], index);
    }
    const int lines = static_cast<int>(kinds.size());
    if (!Beside || Beside->Width() != side.W || Beside->Height() != lines) {
        Beside = std::make_unique<TCanvas>(side.W, lines);
    }
    // Each kind of line drawn as the picture draws that line: black, then the bar and the
    // marker, moved up or down onto it.
    for (int k = 0; k < lines; ++k) {
        const TRect line{0, k, side.W, k + 1};
        Beside->SetClipRect(line);
        Beside->FillRect(line, Colours.Pen);
        DrawBarAndMarker(*Beside, side, k - firsts[static_cast<std::size_t>(k)]);
        Beside->ClearClipRect();
    }
    return lines > 0;
}

void BoardView::ClearAroundGrid(const Side& side) {
    const int gridRight = std::min(side.Columns * side.CW, side.W);
    const int gridBottom = std::min(side.Rows * side.CH, side.H);
    if (gridBottom < side.H && gridRight > 0) {
        OffScreen->FillRect({0, gridBottom, gridRight, side.H}, Colours.Pen);
    }
    if (gridRight >= side.W) {
        return;
    }
    // The land bar's bands cover their rows of the bar whole (the quick way paints every pixel
    // of a box), so only the rest of those rows is cleared first.
    std::vector<bool> bar(static_cast<std::size_t>(side.H), false);
    if (OffScreen->Fast && side.B > 0 && side.XB >= gridRight && side.XB + side.B == side.W) {
        for (const Band& band : side.Bands) {
            if (band.Colour == nullptr) {
                continue;
            }
            const int top = std::max(std::min(band.Top, band.Bottom), 0);
            const int bottom = std::min(std::max(band.Top, band.Bottom), side.H);
            for (int y = top; y < bottom; ++y) {
                bar[static_cast<std::size_t>(y)] = true;
            }
        }
    }
    for (int y = 0; y < side.H;) {
        const bool covered = bar[static_cast<std::size_t>(y)];
        int end = y + 1;
        while (end < side.H && bar[static_cast<std::size_t>(end)] == covered) {
            ++end;
        }
        OffScreen->FillRect({gridRight, y, covered ? side.XB : side.W, end}, Colours.Pen);
        y = end;
    }
}

void BoardView::DrawAll(const Side& side) {
    DrawnCells.resize(static_cast<std::size_t>(side.Columns) * side.Rows);
    // The painter's way stays call by call: it is the reference the tiles are held to.
    UseTiles = OffScreen->Fast && PrepareTiles(side);
    const bool tiled = LooksAndTiles(side) && UseTiles;
    DrawnApart = CellsStandApart(side);
    const auto copyTiles = [&](const TCanvas* beside, const std::uint32_t* besideLines) {
        return OffScreen->CopyTiles(side.CW, side.CH, side.Columns, side.Rows, TilePictures.data(),
                                    TilePictures.size(), CellTiles.data(), beside, besideLines);
    };
    // Where every look has its tile and the bar and the marker keep right of the grid, the
    // picture is written in one pass, line by line: the cells from their tiles, the rest from
    // its kinds of line drawn once each.
    if (!tiled || !DrawnApart || !DrawBeside(side) ||
        !copyTiles(Beside.get(), BesideLines.data())) {
        // Every pixel of the grid is a cell's: only the rest is cleared to black first.
        ClearAroundGrid(side);
        // All at once where every look has its tile; else cell by cell, in the same order.
        if (!tiled || !copyTiles(nullptr, nullptr)) {
            for (int x = 0; x < side.Columns; ++x) {
                for (int y = 0; y < side.Rows; ++y) {
                    DrawCell(side, x, y, DrawnCells[static_cast<std::size_t>(x) * side.Rows + y]);
                }
            }
        }
        DrawBarAndMarker(*OffScreen, side);
    }
    Changed.assign(1, TRect{0, 0, side.W, side.H});
}

bool BoardView::CellsStandApart(const Side& side) {
    // The digits keep within their cell, and the grid stays left of the marker and the bar.
    const int gridRight = side.Columns * side.CW;
    return PrepareTiles(side) && gridRight <= side.XM && gridRight <= side.XB;
}

std::vector<BoardView::BarRow> BoardView::BarRows(const Side& side) const {
    std::vector<BarRow> rows(static_cast<std::size_t>(std::max(side.H, 0)));
    for (const Band& band : side.Bands) {
        if (band.Colour == nullptr) {
            continue;
        }
        // A band one or two pixels high or wide is all pen, as its rectangle is.
        const bool thin = band.Bottom - band.Top < 3 || side.B < 3;
        for (int y = std::max(band.Top, 0); y < std::min(band.Bottom, side.H); ++y) {
            rows[static_cast<std::size_t>(y)] = {true, *band.Colour,
                                                 thin || y == band.Top || y == band.Bottom - 1};
        }
    }
    return rows;
}

BoardView::BarShape BoardView::BarShapeOf(const Side& side) const {
    BarShape shape{side.XB, side.B, side.H, {}};
    shape.Bands.reserve(side.Bands.size());
    for (const Band& band : side.Bands) {
        shape.Bands.push_back({band.Top, band.Bottom, band.Colour != nullptr,
                               band.Colour != nullptr ? *band.Colour : 0});
    }
    return shape;
}

BoardView::Marker BoardView::MarkerOf(const Side& side) const {
    Marker marker;
    marker.Shown = side.MarkerColour != nullptr;
    marker.Colour = marker.Shown ? *side.MarkerColour : 0;
    marker.Box = {side.XM, side.H - side.CH, side.XM + side.CW, side.H};
    return marker;
}

void BoardView::Redraw(const TRect& area, const Side& side) {
    OffScreen->SetClipRect(area);
    OffScreen->FillRect(area, Colours.Pen);
    DrawBarAndMarker(*OffScreen, side);
    OffScreen->ClearClipRect();
    Changed.push_back(area);
}

bool BoardView::DrawChanges(const Side& side) {
    const GameBoard& board = Model->Board();
    bool allCells = AllCellsChanged;
    for (int i = 0; i < MaxSeats; ++i) {
        const TColor* colour = SeatColour(i);
        allCells = allCells || DrawnSeats[static_cast<std::size_t>(i)] != (colour != nullptr) ||
                   (colour != nullptr && *colour != DrawnSeatColours[static_cast<std::size_t>(i)]);
    }
    std::vector<std::pair<Cell, CellLook>> cells;
    const auto consider = [&](Cell cell) {
        if (!board.Contains(cell.X, cell.Y)) {
            return;
        }
        CellLook& drawn = DrawnCells[static_cast<std::size_t>(cell.X) * side.Rows + cell.Y];
        const CellLook look = LookOf(cell.X, cell.Y);
        if (look != drawn) {
            drawn = look;
            cells.emplace_back(cell, look);
        }
    };
    if (allCells) {
        for (int x = 0; x < side.Columns; ++x) {
            for (int y = 0; y < side.Rows; ++y) {
                consider({x, y});
            }
        }
    } else {
        for (const Cell cell : ChangedCells) {
            consider(cell);
        }
        consider(DrawnSelection);
        consider(Model->Selection());
    }
    // Counts past the largest were not measured against the cells.
    for (const auto& [cell, look] : cells) {
        if (look.Units < 0 || look.Units > GameBoard::MaxUnits) {
            return false;
        }
    }

    for (const auto& [cell, look] : cells) {
        DrawCell(side, cell.X, cell.Y, look);
        const int x1 = cell.X * side.CW;
        const int y1 = cell.Y * side.CH;
        Changed.push_back({x1, y1, x1 + side.CW, y1 + side.CH});
    }
    // The bar's rows are looked at only where its bands moved.
    const std::vector<BarRow> bar =
        BarShapeOf(side) == DrawnBarShape ? std::vector<BarRow>{} : BarRows(side);
    for (std::size_t y = 0; y < bar.size();) {
        if (bar[y] == DrawnBar[y]) {
            ++y;
            continue;
        }
        std::size_t end = y + 1;
        while (end < bar.size() && !(bar[end] == DrawnBar[end])) {
            ++end;
        }
        Redraw({side.XB, static_cast<int>(y), side.XB + side.B, static_cast<int>(end)}, side);
        y = end;
    }
    if (const Marker marker = MarkerOf(side); !(marker == DrawnMarker)) {
        for (const Marker& shown : {DrawnMarker, marker}) {
            if (shown.Shown) {
                Redraw(shown.Box, side);
            }
        }
    }
    return true;
}

void BoardView::Remember(const Side& side) {
    DrawnLayout = {side.W, side.H, side.CW, side.Columns, side.Rows, OffScreen->FontSize()};
    if (BarShape shape = BarShapeOf(side); !(shape == DrawnBarShape) || !Drawn) {
        DrawnBar = BarRows(side);
        DrawnBarShape = std::move(shape);
    }
    DrawnMarker = MarkerOf(side);
    for (int i = 0; i < MaxSeats; ++i) {
        const TColor* colour = SeatColour(i);
        DrawnSeats[static_cast<std::size_t>(i)] = colour != nullptr;
        DrawnSeatColours[static_cast<std::size_t>(i)] = colour != nullptr ? *colour : 0;
    }
    DrawnSelection = Model->Selection();
    ChangedCells.clear();
    AllCellsChanged = false;
    Drawn = true;
}

std::vector<TRect> BoardView::SeatBands() const {
    std::vector<TRect> bands;
    if (!OffScreen) {
        return bands;
    }
    const Side side = SideOf();
    for (int i = 0; i < std::min(Model->SeatCount(), MaxSeats); ++i) {
        const Band& band = side.Bands[static_cast<std::size_t>(i)];
        bands.push_back({side.XB, band.Top, side.XB + side.B, band.Bottom});
    }
    return bands;
}

bool BoardView::Paint() {
    // Paint events come from the window system from the first show on; there is nothing to
    // draw into before the picture is made.
    if (!OffScreen || !NeedsRedraw) {
        return false;
    }
    // The picture follows the image's size.
    const int W = Image.ClientWidth();
    const int H = Image.ClientHeight();
    if (OffScreen->Width() != W || OffScreen->Height() != H) {
        OffScreen->SetSize(W, H);
        FullRedraw = true;
    }
    const Side side = SideOf();
    const Layout layout{W, H, side.CW, side.Columns, side.Rows, OffScreen->FontSize()};
    Changed.clear();
    const bool whole =
        FullRedraw || !Drawn || !DrawnApart || !(layout == DrawnLayout) || !DrawChanges(side);
    if (whole) {
        DrawAll(side);
    }
    Remember(side);
    FullRedraw = false;
    // Cleared first: a paint that the repaint brings about finds nothing to do.
    NeedsRedraw = false;
    if (whole) {
        Image.Repaint();
    } else if (!Changed.empty()) {
        Image.Repaint(Changed);
    }
    return true;
}
