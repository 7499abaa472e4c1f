// Seat marks, unit numbers in a contrasting ink, and the thick selection and cursor frames: all
// painted over the board's picture, so that seats and cells read without telling colours apart.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>

class BoardView;
class Game;
class QPainter;
struct CellGrid;

namespace seatmarks {

// One mark per seat, not per colour: a seat keeps its mark when its colour changes, and two
// seats given the same colour still differ. Seat 0 rising stripes, 1 corner triangles, 2
// falling stripes, 3 crosshatch: neighbouring seats differ in kind, not only in slant.
inline constexpr int MarkCount = 4;

// Contrast ratio of two colours by relative luminance, from 1 (same) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b);
// Black or white, whichever stands out more from fill.
QColor InkFor(const QColor& fill);

// The seat's pattern over area in ink, at the scale of a cell of side cell pixels; the pattern
// starts at area's top-left corner. Anything outside the painter's clip is left alone. Within a
// fort's disc, corner marks become dots beside the number.
void PaintPattern(QPainter& painter, const QRect& area, int seat, const QColor& ink, int cell,
                  bool disc = false);

// One cell as the picture shows it.
struct Cell {
    QRect Box;      // the cell's box, its border included
    QColor Fill;    // the colour under the unit number: the cell's, or its fort's disc
    int Seat = -1;  // the owner's seat; -1 for nobody (no mark)
    bool Fort = false;
    int Units = 0;      // 0 shows no number
    QPoint TextCorner;  // where the picture put the number's top-left corner
};

// Over the picture's cell: the owner's mark (within a fort's disc) kept clear of the number, and
// the number again in the ink of its cell. Paints nothing outside the cell's border.
void PaintCell(QPainter& painter, const Cell& cell, const QFont& digitFont);

// A frame inside the cell's box, black, white and black, that shows on every cell colour.
void PaintSelection(QPainter& painter, const QRect& box);
// A band of black and white dashes, two pixels on the cell's edge and two on its neighbours:
// unlike the selection's solid frame, and clear of it, so that the two can sit on one cell.
void PaintCursor(QPainter& painter, const QRect& box);

// Options > Seat Marks, remembered between runs; off until chosen.
bool Remembered();
void Remember(bool on);

// Over the board's picture as the view shows the game: every cell's mark and number, the
// selected cell's frame, each seat's mark on its band of the land bar and the current seat's on
// the turn marker.
// The selection's frame is left out where it is stale (the last game's).
void PaintBoard(QPainter& painter, const CellGrid& grid, const Game& game, const BoardView& view,
                bool selectionStale = false);

}  // namespace seatmarks
