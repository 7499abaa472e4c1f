// Picture lines built from the tiles' lines that differ from the line above, and stored whole.
#include "vcl/TileCopy_p.h"

#include <bit>
#include <cstring>

#include "vcl/Raster_p.h"

namespace vcl {

// Tiles a picture while taking from each tile just the lines that differ from what already stands
// above them. Prepare checks the tiles the cells name and records, through Add and KindOf, where
// each one's lines change and which kind its top and bottom lines are. Paint then picks a copy
// loop by tile width, and that loop turns the records into bit masks and builds the lines. Sources
// and Ends hold bare pointers into the tiles' pixels, so Paint must follow a Prepare that returned
// true for the same cells, with the tiles unchanged in between.
bool TileCopy::Prepare(int width, int height, const TCanvas* self, QImage::Format format,
                       const TCanvas* const* tiles, std::size_t tileCount,
                       const std::uint32_t* cells, std::size_t count, LinesOfTile linesOf) {
    Width = width;
    Height = height;
    Sources.assign(tileCount, Source{});
    Ends.clear();
    Changes.clear();
    TileStride = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = cells[i];
        if (index >= tileCount) {
            return false;
        }
        const TCanvas* tile = tiles[index];
        // Bits stays null until a tile is added, so a tile named by many cells is examined once;
        // the null test comes before linesOf is handed the tile.
        if (Sources[index].Bits == nullptr &&
            (tile == nullptr || !Add(Sources[index], tile, linesOf(tile), self, format))) {
            return false;
        }
    }
    return true;
}

void TileCopy::Paint(QImage& picture, int columns, int rows, const std::uint32_t* cells,
                     const Beside& beside) {
    // A tile's line of a common width is copied in a few fixed moves.
    switch (Width) {
        case 8:
            return PaintAs<8>(picture, columns, rows, cells, beside);
        case 12:
            return PaintAs<12>(picture, columns, rows, cells, beside);
        case 16:
            return PaintAs<16>(picture, columns, rows, cells, beside);
        case 18:
            return PaintAs<18>(picture, columns, rows, cells, beside);
        case 20:
            return PaintAs<20>(picture, columns, rows, cells, beside);
        case 24:
            return PaintAs<24>(picture, columns, rows, cells, beside);
        case 30:
            return PaintAs<30>(picture, columns, rows, cells, beside);
        default:
            return PaintAs<0>(picture, columns, rows, cells, beside);
    }
}

template <std::size_t Span>
void TileCopy::PaintAs(QImage& picture, int columns, int rows, const std::uint32_t* cells,
                       const Beside& beside) {
    uchar* bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    const std::size_t span = Span != 0 ? Span : static_cast<std::size_t>(Width);
    const std::size_t lineWidth = span * static_cast<std::size_t>(columns);
    const auto lines = static_cast<std::size_t>(Height);
    const auto across = static_cast<std::size_t>(columns);
    // Per line a bit for each column whose cell is unlike the picture's line above.
    const std::size_t words = (across + 63) / 64;
    const auto* changes = Changes.data();
    // Cells run down each column first: with 3 rows, column 2 of row 1 is cell 2 * 3 + 1 = 7.
    const auto at = [&](std::size_t column, int row) -> const Source& {
        return Sources[cells[column * static_cast<std::size_t>(rows) +
                             static_cast<std::size_t>(row)]];
    };
    StripBits.resize(across);
    // The line is built in a buffer that holds the line above, and stored whole: each
    // picture line is written once, in address order, as a fill writes it.
    const std::size_t builtWidth =
        beside.Bits != nullptr ? static_cast<std::size_t>(picture.width()) : lineWidth;
    Line.resize(builtWidth);
    QRgb* built = Line.data();
    const auto besideLine = [&](qsizetype y) {
        return reinterpret_cast<const QRgb*>(beside.Bits + beside.Lines[y] * beside.Stride);
    };
    for (int row = 0; row < rows; ++row) {
        Pending.assign(lines * words, 0);
        std::uint64_t* pending = Pending.data();
        for (std::size_t column = 0; column < across; ++column) {
            const Source& tile = at(column, row);
            StripBits[column] = tile.Bits;
            std::uint64_t* word = pending + column / 64;
            const std::uint64_t bit = std::uint64_t{1} << (column % 64);
            // Equal kinds mean the bottom line above and this top line hold the same pixels, so
            // the buffer is already right for this column.
            if (row == 0 || at(column, row - 1).Last != tile.First) {
                *word |= bit;
            }
            for (std::size_t k = tile.ChangesBegin; k != tile.ChangesEnd; ++k) {
                word[changes[k] * words] |= bit;
            }
        }
        for (std::size_t line = 0; line < lines; ++line) {
            const qsizetype y = static_cast<qsizetype>(row) * Height + static_cast<qsizetype>(line);
            const qsizetype offset = static_cast<qsizetype>(line) * TileStride;
            for (std::size_t w = 0; w < words; ++w) {
                // Clearing the lowest set bit each time visits marked columns only: 1010 in binary
                // gives column 1, then column 3.
                for (std::uint64_t set = pending[line * words + w]; set != 0; set &= set - 1) {
                    const std::size_t column =
                        w * 64 + static_cast<std::size_t>(std::countr_zero(set));
                    const auto* from = reinterpret_cast<const QRgb*>(StripBits[column] + offset);
                    if constexpr (Span != 0) {
                        std::memcpy(built + column * span, from, Span * sizeof(QRgb));
                    } else {
                        CopyPixels(built + column * span, from, span);
                    }
                }
            }
            // When two picture lines name the same beside line, its right-hand part is still in
            // the buffer and needs no copy.
            if (beside.Bits != nullptr && (y == 0 || beside.Lines[y] != beside.Lines[y - 1])) {
                std::memcpy(built + lineWidth, besideLine(y) + lineWidth,
                            (builtWidth - lineWidth) * sizeof(QRgb));
            }
            std::memcpy(bits + y * stride, built, builtWidth * sizeof(QRgb));
        }
    }
    if (beside.Bits != nullptr) {
        // Below the last row of cells there is nothing to build, so whole lines come straight from
        // beside.
        for (qsizetype y = static_cast<qsizetype>(rows) * Height; y < picture.height(); ++y) {
            std::memcpy(bits + y * stride, besideLine(y), builtWidth * sizeof(QRgb));
        }
    }
}

bool TileCopy::Add(Source& source, const TCanvas* tile, TileLines& lines, const TCanvas* self,
                   QImage::Format format) {
    // A picture tiled onto itself would be overwritten while its lines were still being read.
    if (tile == self) {
        return false;
    }
    const QImage& image = tile->Image();
    // Painting uses one TileStride to find a line in whichever tile, so the first tile sets it and
    // a tile with another stride is refused.
    if (image.width() != Width || image.height() != Height || image.format() != format ||
        image.depth() != 32 || (TileStride != 0 && image.bytesPerLine() != TileStride)) {
        return false;
    }
    TileStride = image.bytesPerLine();
    const uchar* bits = image.constBits();
    // The cache key changes when the picture's pixels do, so the line-by-line comparison is
    // skipped for a tile seen before and not altered since.
    if (lines.Key != image.cacheKey()) {
        lines.Key = image.cacheKey();
        lines.Changes.clear();
        const std::size_t bytes = static_cast<std::size_t>(Width) * sizeof(QRgb);
        for (int line = 1; line < Height; ++line) {
            if (std::memcmp(bits + line * TileStride, bits + (line - 1) * TileStride, bytes) != 0) {
                lines.Changes.push_back(static_cast<std::uint32_t>(line));
            }
        }
    }
    // The range is taken before the insert below moves the end of Changes: with 5 entries there
    // and 3 for this tile, it is 5 up to 8.
    source = {bits, KindOf(bits), KindOf(bits + (Height - 1) * TileStride), Changes.size(),
              Changes.size() + lines.Changes.size()};
    Changes.insert(Changes.end(), lines.Changes.begin(), lines.Changes.end());
    return true;
}

// Numbers a line by its pixels: one equal to a remembered line gets that line's index. Once 16
// entries exist, a new line is stored as null, which matches nothing, so the same pixels may be
// numbered 16 and later 17. Unequal numbers can therefore cost a needless copy, but equal numbers
// still guarantee equal pixels.
std::uint32_t TileCopy::KindOf(const uchar* line) {
    const std::size_t bytes = static_cast<std::size_t>(Width) * sizeof(QRgb);
    for (std::size_t k = 0; k < Ends.size(); ++k) {
        if (Ends[k] != nullptr && std::memcmp(Ends[k], line, bytes) == 0) {
            return static_cast<std::uint32_t>(k);
        }
    }
    Ends.push_back(Ends.size() < MaxEnds ? line : nullptr);
    return static_cast<std::uint32_t>(Ends.size() - 1);
}

}  // namespace vcl
