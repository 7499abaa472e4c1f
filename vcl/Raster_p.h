// The rasteriser under the canvas's quick way: boxes filled and rows copied straight into a
// picture, each pixel as the toolkit's painter sets it.
#pragma once

#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "vcl/Graphics.h"

namespace vcl {

// The pixel value a colour has in the picture.
inline QRgb PixelOf(TColor c) {
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// The quick way was checked against the painter for coordinates up to this far out; beyond,
// the painter's own rounding may differ, so such calls go to it.
constexpr long long QuickReach = 65536;

inline bool WithinReach(std::initializer_list<long long> coordinates) {
    return std::all_of(coordinates.begin(), coordinates.end(),
                       [](long long c) { return c >= -QuickReach && c <= QuickReach; });
}

// The same box as Box, its last column and row included, in 64 bits so that no corner of any
// int box overflows.
struct Extent {
    long long Left, Top, Right, Bottom;
    bool Empty() const { return Right < Left || Bottom < Top; }
    bool InReach() const { return WithinReach({Left, Top, Right, Bottom}); }
    // One or two pixels across: all border, filled with the pen.
    bool Thin() const { return Right - Left < 2 || Bottom - Top < 2; }
};

inline Extent ExtentOf(int x1, int y1, int x2, int y2) {
    return {std::min<long long>(x1, x2), std::min<long long>(y1, y2),
            std::max<long long>(x1, x2) - 1, std::max<long long>(y1, y2) - 1};
}

// Short runs, a cell's row or a digit's, are copied inline: a library call per run costs more
// than the copy.
inline void CopyPixels(QRgb* to, const QRgb* from, std::size_t count) {
    if (count >= 64) {
        std::memcpy(to, from, count * sizeof(QRgb));
        return;
    }
    if (count >= 4) {
        // Blocks of four pixels, the last one reaching back over the one before it.
        const std::size_t last = count - 4;
        for (std::size_t i = 0; i < last; i += 4) {
            std::memcpy(to + i, from + i, 4 * sizeof(QRgb));
        }
        std::memcpy(to + last, from + last, 4 * sizeof(QRgb));
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = from[i];
    }
}

// The part of the picture that drawing may touch: all of it, or the clip box within it.
struct Reach {
    long long Left, Top, Right, Bottom;  // last column and row included
};

Reach ReachOf(const QImage& image, const std::optional<QRect>& clip);

// Writes the box's pixels that lie within reach: its outermost ring in edge, the rest in
// inside. This is what a one-pixel cosmetic pen and a brush make of it.
void PaintBox(QImage& image, const Reach& reach, const Extent& box, QRgb edge, QRgb inside);

// Copies the source's box onto the destination's box, both normalised as GDI does and cut to
// the smaller of the two, as far as the destination's reach and the source picture go.
void CopyRows(QImage& to, const Reach& reach, const QImage& from, const TRect& dest,
              const TRect& sourceRect);

}  // namespace vcl
