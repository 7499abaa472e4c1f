// The hint overlay's shapes, kept inside the grid and drawn in a dark edge with a light core so
// that they show on every cell colour.
#include "ui/HintOverlay.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <functional>

#include "board/GameBoard.h"

namespace {

// Draws marks over a board of square cells: the plus outline of a start, and frames or crosses on
// target cells. Both painters do nothing when the cells are too small; otherwise they save the
// painter, clip to the grid and restore the painter at the end. Their shapes go through Stroke,
// which sets the pens and runs a drawing callback twice. MarkFor turns a move's outcome into the
// kind of mark that PaintTargetMarks draws.
const QColor Edge(0, 0, 0);
const QColor Light(255, 255, 255);
const QColor AttackColour(255, 140, 0);

// The low byte is red, the next green, the third blue: 0x008CFF gives 255, 140, 0.
QColor FromTColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

bool OnGrid(const GridGeometry& grid, int x, int y) {
    return x >= 0 && x < grid.Columns && y >= 0 && y < grid.Rows;
}

QRect GridRect(const GridGeometry& grid) {
    return QRect(0, 0, grid.Columns * grid.Cell, grid.Rows * grid.Cell);
}

QRect CellRect(const GridGeometry& grid, int x, int y) {
    return QRect(x * grid.Cell, y * grid.Cell, grid.Cell, grid.Cell);
}

// Lines an edge width wide and a core narrower inside it.
void Stroke(QPainter& painter, const QColor& core, int width, const std::function<void()>& draw) {
    // Without a brush, rectangles and polygons stay outlines and the cell under them remains
    // visible.
    painter.setBrush(Qt::NoBrush);
    // The wider edge pen goes first, or it would cover the core. As draw runs twice, it must do
    // nothing but paint.
    painter.setPen(QPen(Edge, width + 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    draw();
    painter.setPen(QPen(core, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    draw();
}

void CrossOut(QPainter& painter, const QRect& box, int width) {
    const int inset = box.width() / 5;
    const QRect inner = box.adjusted(inset, inset, -inset, -inset);
    Stroke(painter, Light, width, [&] {
        painter.drawLine(inner.topLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomLeft());
    });
}

int LineWidth(const GridGeometry& grid) {
    return std::max(1, grid.Cell / 10);
}

// How far a stroke of the core width reaches to either side of its path, edge included.
int Reach(int width) {
    // The sum is rounded up: width 4 gives 7 / 2 = 3, width 5 gives 8 / 2 = 4.
    return (width + 2 + 1) / 2;
}

}  // namespace

TargetMark MarkFor(const MoveOutcome& outcome) {
    switch (outcome.Kind) {
        case MoveKind::Refused:
            return TargetMark::Refused;
        case MoveKind::Merge:
            return TargetMark::Merge;
        // WalkIn and Reclaim end up here as well, so they are marked like a fight.
        default:
            return TargetMark::Attack;
    }
}

void PaintStartCross(QPainter& painter, const GridGeometry& grid, int x, int y, TColor seat,
                     bool allowed) {
    // Only the centre must be on the grid; arms that stick out are cut off by the clip.
    if (grid.Cell < 4 || !OnGrid(grid, x, y)) {
        return;
    }
    painter.save();
    painter.setClipRect(GridRect(grid));
    const int c = grid.Cell;
    const int w = LineWidth(grid);
    // The plus shape's twelve corners, drawn half a line inside its cells.
    const int l = (x - 1) * c, m1 = x * c, m2 = (x + 1) * c, r = (x + 2) * c;
    const int t = (y - 1) * c, n1 = y * c, n2 = (y + 1) * c, b = (y + 2) * c;
    // With 40-pixel cells w is 4 and h is Reach(5) = 4, which keeps the dark edge inside the five
    // cells.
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
        // Growing the box by a cell on each side makes the cross span the 3 by 3 block around the
        // centre.
        CrossOut(painter, CellRect(grid, x, y).adjusted(-c, -c, c, c), w + 1);
    }
    painter.restore();
}

void PaintTargetMarks(QPainter& painter, const GridGeometry& grid,
                      const std::vector<MarkedCell>& cells) {
    if (grid.Cell < 8) {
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
        // Leaves room for the pointed frame outside this one, plus this stroke's own reach: with
        // 40-pixel cells 4 * 2 + 3 = 11.
        const int inset = Reach(w + 1) * 2 + Reach(w);
        // The extra 1 is there because drawRect puts its right and bottom lines one pixel beyond
        // the QRect.
        const QRect frame = box.adjusted(inset, inset, -inset - 1, -inset - 1);
        switch (cell.Mark) {
            case TargetMark::Merge:
                Stroke(painter, Light, w, [&] { painter.drawRect(frame); });
                break;
            case TargetMark::Attack:
                Stroke(painter, AttackColour, w, [&] { painter.drawRect(frame); });
                break;
            case TargetMark::Refused:
                CrossOut(painter, box, w);
                break;
        }
        // This frame is added to the mark already drawn, so a pointed refused cell shows both
        // cross and frame.
        if (cell.Pointed) {
            // A second, heavier frame at the cell's edge.
            const QColor core = cell.Mark == TargetMark::Attack ? AttackColour : Light;
            const int edge = Reach(w + 1);
            Stroke(painter, core, w + 1,
                   [&] { painter.drawRect(box.adjusted(edge, edge, -edge - 1, -edge - 1)); });
        }
    }
    painter.restore();
}
