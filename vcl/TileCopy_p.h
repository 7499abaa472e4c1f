// The tile copier under the canvas's CopyTiles: tiles set side by side a picture line at a time.
#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "vcl/Graphics.h"

namespace vcl {

// What CopyTiles needs to know of a tile: which of its lines differ from the line above, kept
// until the tile's picture changes.
struct TileLines {
    std::optional<qint64> Key;  // the picture's cache key when they were found
    std::vector<std::uint32_t> Changes;
};

// Tiles copied side by side a picture line at a time. Each line is built in a buffer that
// still holds the line above, so only cells whose line differs from the one above (a tile's
// line unlike its previous one, a tile's top under another kind of bottom) are taken from the
// tiles; the line is then stored whole.
class TileCopy {
public:
    // What the canvas keeps for a tile: its own, which only the canvas can reach.
    using LinesOfTile = TileLines& (*)(const TCanvas* tile);

    // Every tile the cells name once: false where a cell names no tile, or one that is not a
    // picture of width x height pixels in the format, or the picture itself.
    bool Prepare(int width, int height, const TCanvas* self, QImage::Format format,
                 const TCanvas* const* tiles, std::size_t tileCount, const std::uint32_t* cells,
                 std::size_t count, LinesOfTile linesOf);

    // What fills each picture line right of the cells, and the lines below them: a line of
    // another picture as wide, for each picture line.
    struct Beside {
        const uchar* Bits = nullptr;
        qsizetype Stride = 0;
        const std::uint32_t* Lines = nullptr;
    };

    // Into the picture's top-left corner, columns x rows cells given column by column; with
    // beside, the rest of the picture as well.
    void Paint(QImage& picture, int columns, int rows, const std::uint32_t* cells,
               const Beside& beside);

private:
    // Span: the tiles' width where it is fixed, else 0.
    template <std::size_t Span>
    void PaintAs(QImage& picture, int columns, int rows, const std::uint32_t* cells,
                 const Beside& beside);

    struct Source {
        const uchar* Bits = nullptr;
        std::uint32_t First = 0, Last = 0;             // the kinds of its top and bottom lines
        std::size_t ChangesBegin = 0, ChangesEnd = 0;  // its lines unlike the one above, in Changes
    };

    bool Add(Source& source, const TCanvas* tile, TileLines& lines, const TCanvas* self,
             QImage::Format format);

    // Tops and bottoms of tiles are mostly a few kinds of border; past a handful, each new one
    // is taken as unlike any other, which only costs copies.
    std::uint32_t KindOf(const uchar* line);

    static constexpr std::size_t MaxEnds = 16;
    int Width = 0;
    int Height = 0;
    qsizetype TileStride = 0;
    std::vector<Source> Sources;  // by tile index; no bits for a tile no cell names
    std::vector<const uchar*> Ends;
    std::vector<std::uint32_t> Changes;  // the tiles' own, side by side
    // For one strip of cells: each column's tile, and per line a bit for each column whose cell
    // differs from the picture's line above. Then the line being built.
    std::vector<const uchar*> StripBits;
    std::vector<std::uint64_t> Pending;
    std::vector<QRgb> Line;
};

}  // namespace vcl
