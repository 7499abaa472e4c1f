// QVMap: one grid layer of 32-bit cells, at most 60 by 60, stored column by column.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

class QVMap {
public:
    static constexpr int MaxSide = 60;

    // Each side is reduced to MaxSide; a side below 1 gives a layer with no cells.
    QVMap(int width, int height);
    QVMap(const QVMap&) = delete;
    QVMap& operator=(const QVMap&) = delete;

    // Cells outside the layer read as 0; writes to them are ignored.
    std::int32_t Get(int x, int y) const;
    void Set(int x, int y, std::int32_t value);
    int GetWidth() const { return Width; }
    int GetHeight() const { return Height; }

    // Stream form: Height, Width, then the cells column by column, all little-endian int32.
    void Save(std::ostream& out) const;
    // A stream whose dimensions lie outside 0..MaxSide, or that ends early, is marked failed and
    // the layer keeps what it held.
    void Load(std::istream& in);

private:
    bool Contains(int x, int y) const { return x >= 0 && x < Width && y >= 0 && y < Height; }

    int Width;
    int Height;
    std::vector<std::int32_t> Cells;  // cell (x, y) is element x * Height + y
};
