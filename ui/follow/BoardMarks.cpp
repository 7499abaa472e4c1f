// Painting the board's marks.
#include "ui/follow/BoardMarks.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Paints marks over a board drawn as a grid of equal cells, and works out which parts of the
// picture those marks touch. PaintMarks draws the last moves first, then the picked cells, then
// the names, so a later mark covers an earlier one where they meet. Positions are cell indices
// times the cell size, with cell (0, 0) at the painter's origin, and a cell is tested against the
// grid before an arrow or frame is drawn on it. MarkAreas and SameMarks paint nothing; they let a
// caller compare two sets of marks and find the rectangles to show afresh.
bool OnGrid(const CellGrid& grid, int x, int y) {
    return x >= 0 && y >= 0 && x < grid.Columns && y < grid.Rows;
}

QPointF Centre(const CellGrid& grid, int x, int y) {
    return {(x + 0.5) * grid.CellWidth, (y + 0.5) * grid.CellHeight};
}

// From near the source's centre to near the destination's, clear of the digits in both, with a
// dark edge so that the colour shows on a cell of the same colour.
void PaintArrow(QPainter& painter, const CellGrid& grid, const MoveEntry& move,
                const QColor& colour) {
    const QPointF from = Centre(grid, move.Made.From.X, move.Made.From.Y);
    const QPointF to = Centre(grid, move.Made.To.X, move.Made.To.Y);
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    // Both ends in one cell give no direction, and the division below would be by zero.
    if (length <= 0) {
        return;
    }
    const QPointF unit = along / length;
    // The direction turned by a quarter: adding and subtracting it gives the arrow's two edges, so
    // shaft and head below are half widths.
    const QPointF side(-unit.y(), unit.x());
    const double cell = std::min(grid.CellWidth, grid.CellHeight);
    // With 40 pixel cells, a move from (0, 0) to (1, 0) has centres at x 20 and 60. The tail is
    // then at 28.8, the tip at 52.8 and the neck at 44.8, with a shaft 6.4 wide and a head 16
    // wide.
    const QPointF tail = from + unit * (cell * 0.22);
    const QPointF tip = to - unit * (cell * 0.18);
    // The lower limits keep the arrow visible on small cells, where the proportions alone would
    // make it too thin.
    const double shaft = std::max(1.5, cell * 0.08);
    const double head = std::max(3.0, cell * 0.2);
    const QPointF neck = tip - unit * head;

    QPainterPath path;
    // The outline goes along one edge to the neck, round the head and back along the other edge.
    path.moveTo(tail + side * shaft);
    path.lineTo(neck + side * shaft);
    path.lineTo(neck + side * head);
    path.lineTo(tip);
    path.lineTo(neck - side * head);
    path.lineTo(neck - side * shaft);
    path.lineTo(tail - side * shaft);
    path.closeSubpath();
    painter.setPen(
        QPen(Qt::black, std::max(1.0, cell * 0.04), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(colour);
    painter.drawPath(path);
}

// Strokes one rectangle twice, the black pen 2 wider, so a pixel of black shows on each side of
// the colour. A pen is centred on its line, so part of the frame can fall outside the cell: with
// 40 pixel cells and an inset of 1 the colour is 4 wide, from 1 pixel outside the cell to 3
// inside, and the black goes one further each way.
void PaintFrame(QPainter& painter, const CellGrid& grid, int x, int y, const QColor& colour,
                double inset) {
    const QRectF box(x * grid.CellWidth + inset, y * grid.CellHeight + inset,
                     grid.CellWidth - 2 * inset, grid.CellHeight - 2 * inset);
    const double width = std::max(2.0, std::min(grid.CellWidth, grid.CellHeight) * 0.1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, width + 2));
    painter.drawRect(box);
    painter.setPen(QPen(colour, width));
    painter.drawRect(box);
}

void PaintLastMove(QPainter& painter, const CellGrid& grid, const BoardMarks::Arrow& arrow) {
    const MoveEntry& move = arrow.Move;
    // The source is tested first because both kinds of mark need it. The destination matters to an
    // arrow only, so it is tested after forts are dealt with.
    if (!OnGrid(grid, move.Made.From.X, move.Made.From.Y)) {
        return;
    }
    if (move.Made.Type == MoveType::Fort) {
        PaintFrame(painter, grid, move.Made.From.X, move.Made.From.Y, arrow.Colour,
                   std::min(grid.CellWidth, grid.CellHeight) * 0.12);
        return;
    }
    if (OnGrid(grid, move.Made.To.X, move.Made.To.Y)) {
        PaintArrow(painter, grid, move, arrow.Colour);
    }
}

// A label on a dark plate, so that it reads on every cell colour.
void PaintLabel(QPainter& painter, const QRectF& box, const QString& text) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 170));
    painter.drawRoundedRect(box, 2, 2);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
}

// Small names in the cells' corners, clear of the digits in their middle: column letters in the
// top row's top left corners, row numbers in the first column's bottom left ones, or in the
// black space right of the grid where that has room left of the turn marker (which stands in
// the middle of that space).
void PaintCellNames(QPainter& painter, const CellGrid& grid) {
    const int cell = std::min(grid.CellWidth, grid.CellHeight);
    QFont font = painter.font();
    // A quarter of the cell within limits: 20 pixel cells get 7, 40 get 10 and 60 get 12.
    font.setPixelSize(std::clamp(cell / 4, 7, 12));
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int plateHeight = metrics.height();
    const auto plateWidth = [&metrics](const QString& text) {
        return metrics.horizontalAdvance(text) + 4;
    };
    const int gridRight = grid.Columns * grid.CellWidth;
    const int gap = grid.ImageWidth - gridRight;
    // The last row has the highest number, so no other row's name has more digits.
    const int widest = plateWidth(QString::fromStdString(RowName(grid.Rows - 1)));
    // Only about a quarter of the space counts as free for names: a gap of 100 gives 25, which
    // takes a plate up to 21 wide. Without a gap the names go inside the cells.
    const bool outside = gap > 0 && (gap - gap / 2) / 2 >= widest + 4;
    for (int y = 0; y < grid.Rows; ++y) {
        const QString name = QString::fromStdString(RowName(y));
        // Outside, a name is centred on its row. Inside, it sits a pixel above the cell's bottom
        // edge, which leaves the top corner of the first cell to its column letter.
        const double top = outside ? y * grid.CellHeight + (grid.CellHeight - plateHeight) / 2.0
                                   : (y + 1) * grid.CellHeight - plateHeight - 1;
        const double left = outside ? gridRight + 2 : 1;
        PaintLabel(painter, QRectF(left, top, plateWidth(name), plateHeight), name);
    }
    for (int x = 0; x < grid.Columns; ++x) {
        const QString name = QString::fromStdString(ColumnName(x));
        PaintLabel(painter, QRectF(x * grid.CellWidth + 1, 1, plateWidth(name), plateHeight), name);
    }
}

}  // namespace

void PaintMarks(QPainter& painter, const CellGrid& grid, const BoardMarks& marks) {
    if (grid.CellWidth <= 0 || grid.CellHeight <= 0) {
        return;
    }
    // The helpers change pen, brush, font and render hints; save and restore keep those changes
    // from the caller's later painting. The early return above comes before the save, so the two
    // stay paired.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const BoardMarks::Arrow& arrow : marks.LastMoves) {
        PaintLastMove(painter, grid, arrow);
    }
    if (marks.Picked) {
        const MoveEntry& move = *marks.Picked;
        const std::pair<int, int> cells[] = {{move.Made.From.X, move.Made.From.Y},
                                             {move.Made.To.X, move.Made.To.Y}};
        for (const auto& [x, y] : cells) {
            // Each end is tested on its own, so one that lies off the grid does not stop the other
            // from being framed.
            if (OnGrid(grid, x, y)) {
                PaintFrame(painter, grid, x, y, QColor(255, 140, 0), 1);
            }
        }
    }
    if (marks.CellNames) {
        PaintCellNames(painter, grid);
    }
    painter.restore();
}

namespace {

// The box round both cells, whichever way the move runs; the + 1 takes in the whole of the far
// cell. With 40 pixel cells the margin is 6, so a move from (2, 1) to (1, 1) covers x 34 to 126
// and y 34 to 86.
QRect CellsBox(const CellGrid& grid, const MoveEntry& move) {
    const int margin = std::max(4, std::min(grid.CellWidth, grid.CellHeight) / 6);
    const int left = std::min(move.Made.From.X, move.Made.To.X) * grid.CellWidth;
    const int top = std::min(move.Made.From.Y, move.Made.To.Y) * grid.CellHeight;
    const int right = (std::max(move.Made.From.X, move.Made.To.X) + 1) * grid.CellWidth;
    const int bottom = (std::max(move.Made.From.Y, move.Made.To.Y) + 1) * grid.CellHeight;
    return QRect(left, top, right - left, bottom - top).adjusted(-margin, -margin, margin, margin);
}

// Leaves out the unit count, the outcome, the seat's name and the history index: a difference in
// those alone still counts as the same move.
bool SameMove(const MoveEntry& a, const MoveEntry& b) {
    return a.Made.Type == b.Made.Type && a.Seat == b.Seat && a.Round == b.Round &&
           a.Made.From == b.Made.From && a.Made.To == b.Made.To;
}

}  // namespace

std::vector<QRect> MarkAreas(const CellGrid& grid, const BoardMarks& marks) {
    std::vector<QRect> areas;
    for (const BoardMarks::Arrow& arrow : marks.LastMoves) {
        areas.push_back(CellsBox(grid, arrow.Move));
    }
    if (marks.Picked) {
        // Each cell on its own: a picked line's cells need not be neighbours.
        MoveEntry from = *marks.Picked;
        // Folding one end onto the other makes CellsBox return a single cell. A line from (0, 0)
        // to (5, 5) would otherwise claim a block of 36 cells.
        from.Made.To.X = from.Made.From.X;
        from.Made.To.Y = from.Made.From.Y;
        MoveEntry to = *marks.Picked;
        to.Made.From.X = to.Made.To.X;
        to.Made.From.Y = to.Made.To.Y;
        areas.push_back(CellsBox(grid, from));
        areas.push_back(CellsBox(grid, to));
    }
    return areas;
}

bool SameMarks(const BoardMarks& a, const BoardMarks& b) {
    // Equal sizes keep the loop's index valid in both lists, and equal presence of Picked lets the
    // last line test only a before reading both. The loop compares by position, so the same moves
    // in another order count as different.
    if (a.LastMoves.size() != b.LastMoves.size() || a.Picked.has_value() != b.Picked.has_value()) {
        return false;
    }
    for (std::size_t i = 0; i < a.LastMoves.size(); ++i) {
        if (!SameMove(a.LastMoves[i].Move, b.LastMoves[i].Move) ||
            a.LastMoves[i].Colour != b.LastMoves[i].Colour) {
            return false;
        }
    }
    return !a.Picked || SameMove(*a.Picked, *b.Picked);
}
