// Boxes filled and rows copied a line at a time, within the picture and its clip box.
#include "vcl/Raster_p.h"

namespace vcl {

// Edges are inclusive, as QRect's right() and bottom() are: a picture 100 wide with a clip from 90
// to 109 reaches 90 to 99. A picture without pixels gets Right = -1, left of Left, which the
// callers take as nothing to paint.
Reach ReachOf(const QImage& image, const std::optional<QRect>& clip) {
    Reach reach{0, 0, image.width() - 1LL, image.height() - 1LL};
    if (clip) {
        reach.Left = std::max<long long>(reach.Left, clip->left());
        reach.Top = std::max<long long>(reach.Top, clip->top());
        reach.Right = std::min<long long>(reach.Right, clip->right());
        reach.Bottom = std::min<long long>(reach.Bottom, clip->bottom());
    }
    return reach;
}

// Box and reach are inclusive and are cut to their overlap first. Pixels are written as QRgb, so
// the picture must have 32 bits per pixel.
void PaintBox(QImage& image, const Reach& reach, const Extent& box, QRgb edge, QRgb inside) {
    const long long left = std::max(box.Left, reach.Left);
    const long long right = std::min(box.Right, reach.Right);
    const long long top = std::max(box.Top, reach.Top);
    const long long bottom = std::min(box.Bottom, reach.Bottom);
    if (left > right || top > bottom) {
        return;
    }
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const std::size_t count = static_cast<std::size_t>(right - left + 1);
    auto row = [&](long long y) { return reinterpret_cast<QRgb*>(bits + y * stride) + left; };
    // Each kind of row is filled once and copied down: copies run faster than a plain fill loop.
    const QRgb* edgeRow = nullptr;
    const QRgb* insideRow = nullptr;
    for (long long y = top; y <= bottom; ++y) {
        QRgb* out = row(y);
        // Compared with the box as given, not as cut, so that a clip edge never gets an outline: a
        // box from 0 to 9 clipped at 3 starts with an inside pixel.
        const bool isEdge = y == box.Top || y == box.Bottom;
        if (const QRgb* done = isEdge ? edgeRow : insideRow) {
            CopyPixels(out, done, count);
            continue;
        }
        if (isEdge) {
            std::fill_n(out, count, edge);
            edgeRow = out;
            continue;
        }
        std::fill_n(out, count, inside);
        if (left == box.Left) {
            out[0] = edge;
        }
        if (right == box.Right) {
            out[count - 1] = edge;
        }
        insideRow = out;
    }
}

void CopyRows(QImage& to, const Reach& reach, const QImage& from, const TRect& dest,
              const TRect& sourceRect) {
    const Extent d = ExtentOf(dest.Left, dest.Top, dest.Right, dest.Bottom);
    const Extent s = ExtentOf(sourceRect.Left, sourceRect.Top, sourceRect.Right, sourceRect.Bottom);
    if (d.Empty() || s.Empty()) {
        return;
    }
    // Extents include their last pixel, hence the + 1. The smaller of the two sizes counts;
    // nothing is scaled.
    const long long width = std::min(d.Right - d.Left, s.Right - s.Left) + 1;
    const long long height = std::min(d.Bottom - d.Top, s.Bottom - s.Top) + 1;
    // Destination pixels, last included, whose source pixel lies in the source picture.
    long long left = std::max({d.Left, reach.Left, d.Left - s.Left});
    // d.Left - s.Left is where the source's column 0 lands. With d.Left 10, s.Left -5 and a source
    // 20 wide, that is 15, and its last column lands at 34; columns 10 to 14 have no source and
    // stay untouched.
    long long right =
        std::min({d.Left + width - 1, reach.Right, d.Left - s.Left + from.width() - 1LL});
    long long top = std::max({d.Top, reach.Top, d.Top - s.Top});
    long long bottom =
        std::min({d.Top + height - 1, reach.Bottom, d.Top - s.Top + from.height() - 1LL});
    if (left > right || top > bottom) {
        return;
    }
    const std::size_t count = static_cast<std::size_t>(right - left + 1);
    for (long long y = top; y <= bottom; ++y) {
        auto* out = reinterpret_cast<QRgb*>(to.scanLine(static_cast<int>(y))) + left;
        // The same shift backwards: in that example, destination column 15 reads source column 15
        // - 10 - 5 = 0.
        const auto* in =
            reinterpret_cast<const QRgb*>(from.constScanLine(static_cast<int>(y - d.Top + s.Top))) +
            (left - d.Left + s.Left);
        CopyPixels(out, in, count);
    }
}

}  // namespace vcl
