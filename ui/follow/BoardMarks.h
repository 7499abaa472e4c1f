// Marks painted over the board's picture: the seats' last moves, a picked list line's cells and
// the cells' names along the edges. They go onto the screen's copy only, never the picture.
#pragma once

#include <QColor>
#include <QRect>
#include <optional>
#include <vector>

#include "ui/board/CellGrid.h"
#include "ui/follow/MoveText.h"

class QPainter;

struct BoardMarks {
    // Each seat's last move (a fort marks its cell), in its seat's colour.
    struct Arrow {
        MoveEntry Move;
        QColor Colour;
    };
    std::vector<Arrow> LastMoves;
    std::optional<MoveEntry> Picked;  // the move list line the player clicked
    bool CellNames = false;           // columns and rows named along the edges
};

void PaintMarks(QPainter& painter, const CellGrid& grid, const BoardMarks& marks);

// Where the marks of last moves and the picked line paint (cell names aside), with room for
// their edges: what must be shown afresh when they come or go.
std::vector<QRect> MarkAreas(const CellGrid& grid, const BoardMarks& marks);
// The same last moves and picked line (cell names aside).
bool SameMarks(const BoardMarks& a, const BoardMarks& b);
