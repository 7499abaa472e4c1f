// The hint overlay's shapes, kept inside the grid and drawn in a dark edge with a light core so
// that they show on every cell colour.
#include "ui/guide/HintOverlay.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <functional>

#include "board/GameBoard.h"

namespace {

// Draws hint marks over a grid of cells with QPainter, in pixels counted from the grid's top left
// corner. MarkFor turns a move's result into a mark and PaintTargetMarks draws a list of marks,
// while PaintStartCross and PaintPlainBorder each stand alone. The painting functions save the
// painter's state before changing it and restore it after, because the helpers set pen and brush
// freely. A cell off the grid is skipped.
const QColor Edge(0, 0, 0);
const QColor Light(255, 255, 255);
const QColor AttackColour(255, 140, 0);

// Red sits in the low byte and blue in the third, so 0x008CFF gives red 255, green 140, blue 0.
// The masks drop the top byte.
QColor FromTColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

bool OnGrid(const CellGrid& grid, int x, int y) {
    return x >= 0 && x < grid.Columns && y >= 0 && y < grid.Rows;
}

QRect GridRect(const CellGrid& grid) {
    return QRect(0, 0, grid.Columns * grid.CellWidth, grid.Rows * grid.CellHeight);
}

QRect CellRect(const CellGrid& grid, int x, int y) {
    return QRect(x * grid.CellWidth, y * grid.CellHeight, grid.CellWidth, grid.CellHeight);
}

int Side(const CellGrid& grid) {
    return std::min(grid.CellWidth, grid.CellHeight);
}

// Lines an edge width wide and a core narrower inside it.
void Stroke(QPainter& painter, const QColor& core, int width, const std::function<void()>& draw) {
    painter.setBrush(Qt::NoBrush);
    // The dark pass goes first and is two wider, which leaves one pixel of edge on each side of
    // the core. As draw runs twice, it must only add lines and leave the pen alone.
    painter.setPen(QPen(Edge, width + 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    draw();
    painter.setPen(QPen(core, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    draw();
}

void CrossOut(QPainter& painter, const QRect& box, int width) {
    // A fifth of the width is taken off all four sides: a box 20 wide gets an inset of 4.
    const int inset = box.width() / 5;
    const QRect inner = box.adjusted(inset, inset, -inset, -inset);
    Stroke(painter, Light, width, [&] {
        painter.drawLine(inner.topLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomLeft());
    });
}

int LineWidth(const CellGrid& grid) {
    // Integer division gives 0 for cells under 10 pixels, so the floor of 1 keeps a line: 8 gives
    // 1, 32 gives 3.
    return std::max(1, Side(grid) / 10);
}

// How far a stroke of the core width reaches to either side of its path, edge included.
int Reach(int width) {
    // Half of the full stroke, rounded up: a core of 3 is 5 wide with its edge and reaches 3.
    return (width + 2 + 1) / 2;
}

}  // namespace

TargetMark MarkFor(const MoveEffect& outcome) {
    switch (outcome.Result) {
        case MoveResult::Refused:
            return TargetMark::Refused;
        case MoveResult::Merged:
            return TargetMark::Merge;
        // Walking in and reclaiming water share this mark with the fights, whether won, lost or
        // tied.
        default:
            return TargetMark::Attack;
    }
}

void PaintStartCross(QPainter& painter, const CellGrid& grid, int x, int y, TColor seat,
                     bool allowed) {
    // Only the centre has to be on the grid; arms that stick out are left to the clip.
    if (Side(grid) < 4 || !OnGrid(grid, x, y)) {
        return;
    }
    painter.save();
    // A centre at column 0 makes l negative, and this clip cuts that arm off at the grid. It
    // replaces any clip the painter had, until restore.
    painter.setClipRect(GridRect(grid));
    const int cw = grid.CellWidth;
    const int ch = grid.CellHeight;
    const int w = LineWidth(grid);
    // The plus shape's twelve corners, drawn half a line inside its cells.
    const int l = (x - 1) * cw, m1 = x * cw, m2 = (x + 1) * cw, r = (x + 2) * cw;
    const int t = (y - 1) * ch, n1 = y * ch, n2 = (y + 1) * ch, b = (y + 2) * ch;
    // Must use the same w + 1 as the Stroke call below. With cells of 30, w is 3 and h is 3, so
    // the 6 wide stroke stays inside the cross.
    const int h = Reach(w + 1);
    const QPolygon outline({{m1 + h, t + h},
                            {m2 - h, t + h},
                            {m2 - h, n1 + h},
                            {r - h, n1 + h},
                            {r - h, n2 - h},
                            {m2 - h, n2 - h},
                            {m2 - h, b - h},
                            {m1 + h, b - h},
                            {m1 + h, n2 - h},
                            {l + h, n2 - h},
                            {l + h, n1 + h},
                            {m1 + h, n1 + h}});
    Stroke(painter, FromTColor(seat), w + 1, [&] { painter.drawPolygon(outline); });
    if (!allowed) {
        // The box grows by one cell each way, so the strokes cross the whole three by three block
        // and not just the centre.
        CrossOut(painter, CellRect(grid, x, y).adjusted(-cw, -ch, cw, ch), w + 1);
    }
    painter.restore();
}

void PaintTargetMarks(QPainter& painter, const CellGrid& grid,
                      const std::vector<MarkedCell>& cells) {
    if (Side(grid) < 8) {
        return;
    }
    painter.save();
    painter.setClipRect(GridRect(grid));
    const int w = LineWidth(grid);
    for (const MarkedCell& cell : cells) {
        if (!OnGrid(grid, cell.X, cell.Y)) {
            continue;
        }
        const QRect box = CellRect(grid, cell.X, cell.Y);
        // Along the cell's edge, clear of its digit; the pointed cell's frame is heavier.
        const int width = cell.Pointed ? w + 2 : w;
        const int inset = Reach(width);
        // Qt draws a rectangle's right and bottom lines one pixel beyond its width and height,
        // hence the extra 1. In a cell of 30 with width 3 the lines run at 3 and 26, equally far
        // from both sides.
        const QRect frame = box.adjusted(inset, inset, -inset - 1, -inset - 1);
        switch (cell.Mark) {
            case TargetMark::Merge:
                Stroke(painter, Light, width, [&] { painter.drawRect(frame); });
                break;
            case TargetMark::Attack:
                Stroke(painter, AttackColour, width, [&] { painter.drawRect(frame); });
                break;
            case TargetMark::Refused:
                // Takes the whole box, since CrossOut makes its own inset.
                CrossOut(painter, box, width);
                break;
        }
    }
    painter.restore();
}

void PaintPlainBorder(QPainter& painter, const CellGrid& grid, int x, int y, TColor pen) {
    if (!OnGrid(grid, x, y) || grid.CellWidth < 1 || grid.CellHeight < 1) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 is Qt's cosmetic pen, one pixel wide under any scaling.
    painter.setPen(QPen(FromTColor(pen), 0));
    painter.setBrush(Qt::NoBrush);
    const QRect box = CellRect(grid, x, y);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.restore();
}
