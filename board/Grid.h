// GridLayer: a bounds-checked rectangle of cells, at most 60 by 60, stored column by column.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <typename Cell>
class GridLayer {
public:
    static constexpr int MaxSide = 60;

    // Each side is reduced to MaxSide; a side below 1 counts as 0, so the layer holds no cells.
    GridLayer(int width, int height) { Resize(width, height); }

    // Cells outside the layer read as 0; writes to them are ignored.
    Cell Get(int x, int y) const { return Contains(x, y) ? Cells[Index(x, y)] : Cell{}; }
    void Set(int x, int y, Cell value) {
        if (Contains(x, y)) {
            Cells[Index(x, y)] = value;
        }
    }
    int GetWidth() const { return Width; }
    int GetHeight() const { return Height; }
    bool Contains(int x, int y) const { return x >= 0 && x < Width && y >= 0 && y < Height; }
    // All the cells, column by column (cell (x, y) at x * GetHeight() + y).
    const Cell* Data() const { return Cells.data(); }
    Cell* MutableData() { return Cells.data(); }

protected:
    void Resize(int width, int height) {
        Width = std::clamp(width, 0, MaxSide);
        Height = std::clamp(height, 0, MaxSide);
        Cells.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), Cell{});
    }
    // Cell (x, y) is element x * Height + y: column 0 top to bottom, then column 1, and so on.
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(Height) +
               static_cast<std::size_t>(y);
    }

    int Width = 0;
    int Height = 0;
    std::vector<Cell> Cells;
};
