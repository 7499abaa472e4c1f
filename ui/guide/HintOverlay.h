// Hints painted over the board's picture: the start cross under the pointer, the marks on a chosen
// source's neighbours.
#pragma once

#include <vector>

#include "ui/board/CellGrid.h"
#include "ui/guide/MovePreview.h"
#include "vcl/Graphics.h"

class QPainter;

enum class TargetMark { Merge, Attack, Refused };

struct MarkedCell {
    int X = 0;
    int Y = 0;
    TargetMark Mark = TargetMark::Refused;
    bool Pointed = false;  // the pointer is on it: the hint line speaks of this move
};

// The mark of a neighbour whose move the board would make as outcome says.
TargetMark MarkFor(const MoveEffect& outcome);

// The outline of the cross centred on (x, y), as far as it lies on the grid, in the seat's
// colour; crossed out where no start may go.
void PaintStartCross(QPainter& painter, const CellGrid& grid, int x, int y, TColor seat,
                     bool allowed);

void PaintTargetMarks(QPainter& painter, const CellGrid& grid,
                      const std::vector<MarkedCell>& cells);

// The cell's border in the pen of a cell that is not selected: covers a selection frame that no
// longer means anything (left from the last game).
void PaintPlainBorder(QPainter& painter, const CellGrid& grid, int x, int y, TColor pen);
