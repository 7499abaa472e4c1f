// The hint overlay's shapes, built from boxes so that they draw the same on every canvas.
#include "ui/HintOverlay.h"

#include <algorithm>
#include <utility>

#include "board/GameBoard.h"

namespace {

constexpr TColor Black = RGBColor(0, 0, 0);
constexpr TColor White = RGBColor(255, 255, 255);
constexpr TColor AttackColour = RGBColor(255, 140, 0);
constexpr int Thick = 3;

bool OnGrid(const GridGeometry& grid, int x, int y) {
    return x >= 0 && x < grid.Columns && y >= 0 && y < grid.Rows;
}

void Box(TCanvas& canvas, TColor colour, int x1, int y1, int x2, int y2) {
    canvas.Pen.Color = colour;
    canvas.Brush.Color = colour;
    canvas.Rectangle(x1, y1, x2, y2);
}

// A frame inside the cell, inset pixels from its edge; sides picks which of the four to draw
// (left, top, right, bottom).
void Frame(TCanvas& canvas, const GridGeometry& grid, int x, int y, int inset, int thick,
           TColor colour, const bool (&sides)[4]) {
    const int left = x * grid.Cell + inset;
    const int top = y * grid.Cell + inset;
    const int right = (x + 1) * grid.Cell - inset;
    const int bottom = (y + 1) * grid.Cell - inset;
    if (sides[0]) {
        Box(canvas, colour, left, top, left + thick, bottom);
    }
    if (sides[1]) {
        Box(canvas, colour, left, top, right, top + thick);
    }
    if (sides[2]) {
        Box(canvas, colour, right - thick, top, right, bottom);
    }
    if (sides[3]) {
        Box(canvas, colour, left, bottom - thick, right, bottom);
    }
}

// Both diagonals of the cell, black edged in white, so that they show on every cell colour.
void CrossOut(TCanvas& canvas, const GridGeometry& grid, int x, int y) {
    const int inset = grid.Cell / 5;
    const int span = grid.Cell - 2 * inset;
    const int left = x * grid.Cell + inset;
    const int top = y * grid.Cell + inset;
    for (const auto& [colour, half] : {std::pair{White, 2}, std::pair{Black, 1}}) {
        for (int i = 0; i < span; ++i) {
            Box(canvas, colour, left + i - half + 1, top + i - half + 1, left + i + half,
                top + i + half);
            Box(canvas, colour, left + span - 1 - i - half + 1, top + i - half + 1,
                left + span - 1 - i + half, top + i + half);
        }
    }
}

}  // namespace

TargetMark MarkFor(const MoveOutcome& outcome) {
    switch (outcome.Kind) {
        case MoveKind::Refused:
            return TargetMark::Refused;
        case MoveKind::Merge:
            return TargetMark::Merge;
        default:
            return TargetMark::Attack;
    }
}

void DrawStartCross(TCanvas& canvas, const GridGeometry& grid, int x, int y, TColor seat,
                    bool allowed) {
    if (grid.Cell < 4) {
        return;
    }
    const auto cross = GameBoard::StartCross({x, y});
    auto inCross = [&cross](int cx, int cy) {
        return std::find(cross.begin(), cross.end(), Cell{cx, cy}) != cross.end();
    };
    for (const Cell arm : cross) {
        const int cx = arm.X;
        const int cy = arm.Y;
        if (!OnGrid(grid, cx, cy)) {
            continue;
        }
        // Only the cross's outer edges: a black line outside, the seat's colour inside it.
        const bool sides[4] = {!inCross(cx - 1, cy), !inCross(cx, cy - 1), !inCross(cx + 1, cy),
                               !inCross(cx, cy + 1)};
        Frame(canvas, grid, cx, cy, 0, Thick + 2, Black, sides);
        Frame(canvas, grid, cx, cy, 1, Thick, seat, sides);
        if (!allowed) {
            CrossOut(canvas, grid, cx, cy);
        }
    }
}

void DrawTargetMarks(TCanvas& canvas, const GridGeometry& grid,
                     const std::vector<MarkedCell>& cells) {
    if (grid.Cell < 8) {
        return;
    }
    static constexpr bool All[4] = {true, true, true, true};
    for (const MarkedCell& cell : cells) {
        if (!OnGrid(grid, cell.X, cell.Y)) {
            continue;
        }
        switch (cell.Mark) {
            case TargetMark::Merge:
                Frame(canvas, grid, cell.X, cell.Y, 2, 2, White, All);
                break;
            case TargetMark::Attack:
                Frame(canvas, grid, cell.X, cell.Y, 2, 2, AttackColour, All);
                break;
            case TargetMark::Refused:
                CrossOut(canvas, grid, cell.X, cell.Y);
                break;
        }
        if (cell.Pointed) {
            Frame(canvas, grid, cell.X, cell.Y, 4, 2, Black, All);
        }
    }
}
