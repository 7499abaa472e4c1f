// The canvas: a QImage with the GDI drawing calls the game uses, pixel for pixel.
#include "vcl/Graphics.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "vcl/Vcl_p.h"

using vcl::Q;
using vcl::ToQColor;

namespace {

// Points to pixels at 96 per inch, rounded as the platform's MulDiv does.
int PointsToPixels(int points) {
    return (points * 96 + 36) / 72;
}

// The default face's default size, fixed in pixels so the picture does not follow the DPI.
int DefaultFontPixels() {
    const QFont font = QApplication::font();
    if (font.pixelSize() > 0) {
        return font.pixelSize();
    }
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
    return std::max(1, static_cast<int>(points * 96.0 / 72.0 + 0.5));
}

// GDI normalises the corners of a box; the right and bottom edges lie outside it.
QRect Box(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

void Notify(TCanvas& canvas) {
    if (canvas.OnChange) {
        canvas.OnChange();
    }
}

// The pixel value a colour has in the picture.
QRgb PixelOf(TColor c) {
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// The quick way was checked against the painter for coordinates up to this far out; beyond,
// the painter's own rounding may differ, so such calls go to it.
constexpr long long QuickReach = 65536;

bool WithinReach(std::initializer_list<long long> coordinates) {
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

Extent ExtentOf(int x1, int y1, int x2, int y2) {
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

// Writes the box's pixels that lie within reach: its outermost ring in edge, the rest in
// inside. This is what a one-pixel cosmetic pen and a brush make of it.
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

// A text as the painter draws it on its opaque background, kept as the runs of pixels it
// sets, placed relative to the text's top-left corner.
struct Stamp {
    struct Run {
        int Dx, Dy, Length;
        std::size_t First;  // into Pixels
    };
    // False where some pixel's result depends on what lies under it (a glyph's antialiased
    // edge outside the background box): that text is drawn afresh each time.
    bool Usable = false;
    std::vector<Run> Runs;
    std::vector<QRgb> Pixels;
};

// Draws the text with its top-left corner at (x, y) as the platform does: black, on an opaque
// background, Qt placing it by its baseline.
void PaintText(QPainter& painter, const QFont& font, int ascent, int x, int y, const QString& text,
               const QColor& background) {
    painter.setFont(font);
    // The window-text colour of a standard desktop.
    painter.setPen(QColor(Qt::black));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(background);
    painter.drawText(QPoint(x, y + ascent), text);
    painter.setBackgroundMode(Qt::TransparentMode);
}

// Draws the text onto pictures of several plain colours with room all round. A pixel that has
// the same value on all of them is the text's own; one that kept each picture's colour is not
// touched; any other one blends with what lies under it, and the text cannot be stamped.
Stamp MakeStamp(const QFont& font, const QFontMetrics& metrics, const QString& text,
                const QColor& background) {
    const int ascent = metrics.ascent();
    QRect area = QRect(0, 0, std::max(metrics.horizontalAdvance(text), 1), metrics.height())
                     .united(metrics.boundingRect(text).translated(0, ascent));
    const int margin = std::max(font.pixelSize(), 0) + 4;
    area.adjust(-margin, -margin, margin, margin);
    if (area.width() > 2048 || area.height() > 1024) {
        return {};
    }
    const int w = area.width();
    const int h = area.height();
    const QPoint corner = -area.topLeft();
    constexpr QRgb Probes[] = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(128, 128, 128),
                               qRgb(60, 154, 95)};
    constexpr int ProbeCount = sizeof Probes / sizeof Probes[0];
    std::vector<QImage> drawn;
    for (const QRgb probe : Probes) {
        QImage scratch(w, h, QImage::Format_RGB32);
        scratch.fill(probe);
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing, false);
        PaintText(painter, font, ascent, corner.x(), corner.y(), text, background);
        painter.end();
        drawn.push_back(std::move(scratch));
    }
    Stamp stamp;
    for (int y = 0; y < h; ++y) {
        const QRgb* rows[ProbeCount];
        for (int k = 0; k < ProbeCount; ++k) {
            rows[k] = reinterpret_cast<const QRgb*>(drawn[k].constScanLine(y));
        }
        int runStart = -1;
        for (int x = 0; x <= w; ++x) {
            bool set = false;
            if (x < w) {
                bool touched = false;
                bool same = true;
                for (int k = 0; k < ProbeCount; ++k) {
                    touched = touched || rows[k][x] != Probes[k];
                    same = same && rows[k][x] == rows[0][x];
                }
                if (touched && !same) {
                    return {};
                }
                // The margin is meant to hold all of it; ink at its rim may go further.
                if (touched && (x == 0 || y == 0 || x == w - 1 || y == h - 1)) {
                    return {};
                }
                set = touched;
            }
            if (set) {
                if (runStart < 0) {
                    runStart = x;
                }
                stamp.Pixels.push_back(rows[0][x]);
            } else if (runStart >= 0) {
                const std::size_t length = static_cast<std::size_t>(x - runStart);
                stamp.Runs.push_back({runStart - corner.x(), y - corner.y(), x - runStart,
                                      stamp.Pixels.size() - length});
                runStart = -1;
            }
        }
    }
    stamp.Usable = true;
    return stamp;
}

void PaintStamp(QImage& image, const Reach& reach, const Stamp& stamp, long long x, long long y) {
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const Stamp::Run& run : stamp.Runs) {
        const long long py = y + run.Dy;
        if (py < reach.Top || py > reach.Bottom) {
            continue;
        }
        long long from = x + run.Dx;
        const long long to = std::min(from + run.Length, reach.Right + 1);
        long long skip = 0;
        if (from < reach.Left) {
            skip = reach.Left - from;
            from = reach.Left;
        }
        if (from >= to) {
            continue;
        }
        QRgb* row = reinterpret_cast<QRgb*>(bits + py * stride);
        CopyPixels(row + from, stamp.Pixels.data() + run.First + skip,
                   static_cast<std::size_t>(to - from));
    }
}

// Copies the source's box onto the destination's box, both normalised as GDI does and cut to
// the smaller of the two, as far as the destination's reach and the source picture go.
void CopyRows(QImage& to, const Reach& reach, const QImage& from, const TRect& dest,
              const TRect& sourceRect) {
    const Extent d = ExtentOf(dest.Left, dest.Top, dest.Right, dest.Bottom);
    const Extent s = ExtentOf(sourceRect.Left, sourceRect.Top, sourceRect.Right, sourceRect.Bottom);
    if (d.Empty() || s.Empty()) {
        return;
    }
    const long long width = std::min(d.Right - d.Left, s.Right - s.Left) + 1;
    const long long height = std::min(d.Bottom - d.Top, s.Bottom - s.Top) + 1;
    // Destination pixels, last included, whose source pixel lies in the source picture.
    long long left = std::max({d.Left, reach.Left, d.Left - s.Left});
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
        const auto* in =
            reinterpret_cast<const QRgb*>(from.constScanLine(static_cast<int>(y - d.Top + s.Top))) +
            (left - d.Left + s.Left);
        CopyPixels(out, in, count);
    }
}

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
                 std::size_t count, LinesOfTile linesOf) {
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
            if (Sources[index].Bits == nullptr &&
                (tile == nullptr || !Add(Sources[index], tile, linesOf(tile), self, format))) {
                return false;
            }
        }
        return true;
    }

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

private:
    // Span: the tiles' width where it is fixed, else 0.
    template <std::size_t Span>
    void PaintAs(QImage& picture, int columns, int rows, const std::uint32_t* cells,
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
                if (row == 0 || at(column, row - 1).Last != tile.First) {
                    *word |= bit;
                }
                for (std::size_t k = tile.ChangesBegin; k != tile.ChangesEnd; ++k) {
                    word[changes[k] * words] |= bit;
                }
            }
            for (std::size_t line = 0; line < lines; ++line) {
                const qsizetype y =
                    static_cast<qsizetype>(row) * Height + static_cast<qsizetype>(line);
                const qsizetype offset = static_cast<qsizetype>(line) * TileStride;
                for (std::size_t w = 0; w < words; ++w) {
                    for (std::uint64_t set = pending[line * words + w]; set != 0; set &= set - 1) {
                        const std::size_t column =
                            w * 64 + static_cast<std::size_t>(std::countr_zero(set));
                        const auto* from =
                            reinterpret_cast<const QRgb*>(StripBits[column] + offset);
                        if constexpr (Span != 0) {
                            std::memcpy(built + column * span, from, Span * sizeof(QRgb));
                        } else {
                            CopyPixels(built + column * span, from, span);
                        }
                    }
                }
                if (beside.Bits != nullptr && (y == 0 || beside.Lines[y] != beside.Lines[y - 1])) {
                    std::memcpy(built + lineWidth, besideLine(y) + lineWidth,
                                (builtWidth - lineWidth) * sizeof(QRgb));
                }
                std::memcpy(bits + y * stride, built, builtWidth * sizeof(QRgb));
            }
        }
        if (beside.Bits != nullptr) {
            for (qsizetype y = static_cast<qsizetype>(rows) * Height; y < picture.height(); ++y) {
                std::memcpy(bits + y * stride, besideLine(y), builtWidth * sizeof(QRgb));
            }
        }
    }

    struct Source {
        const uchar* Bits = nullptr;
        std::uint32_t First = 0, Last = 0;             // the kinds of its top and bottom lines
        std::size_t ChangesBegin = 0, ChangesEnd = 0;  // its lines unlike the one above, in Changes
    };

    bool Add(Source& source, const TCanvas* tile, TileLines& lines, const TCanvas* self,
             QImage::Format format);

    // Tops and bottoms of tiles are mostly a few kinds of border; past a handful, each new one
    // is taken as unlike any other, which only costs copies.
    std::uint32_t KindOf(const uchar* line) {
        const std::size_t bytes = static_cast<std::size_t>(Width) * sizeof(QRgb);
        for (std::size_t k = 0; k < Ends.size(); ++k) {
            if (Ends[k] != nullptr && std::memcmp(Ends[k], line, bytes) == 0) {
                return static_cast<std::uint32_t>(k);
            }
        }
        Ends.push_back(Ends.size() < MaxEnds ? line : nullptr);
        return static_cast<std::uint32_t>(Ends.size() - 1);
    }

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

// Kept measures and stamps are dropped wholesale past these counts; the game uses a few dozen.
constexpr std::size_t MaxWidths = 4096;
constexpr std::size_t MaxStamps = 1024;
// Longer texts are drawn each time: a stamp is worth keeping for short labels only.
constexpr std::size_t MaxStampText = 32;
// Up to this height the painter takes glyphs from its cache, which paints them alike wherever
// they land; larger glyphs are filled as outlines, whose edges may shade differently on the
// scratch picture than in place, so they are always drawn in place.
constexpr int MaxStampPixels = 64;

}  // namespace

struct TCanvas::Impl {
    QImage Image;
    QFont Font;
    int Points = 0;
    std::optional<QRect> Clip;
    // One painter is kept open across calls (a board redraw makes thousands of them) and is
    // ended whenever the pixels are read.
    std::optional<QPainter> Painter;
    // The pen and brush colours the quick way last gave the open painter.
    std::optional<QRgb> PainterPen;
    std::optional<QRgb> PainterBrush;
    // As a tile: its lines' repeats. As a picture: the copying's working space, kept.
    TileLines Lines;
    TileCopy Copying;

    // For the current font.
    std::optional<QFontMetrics> Metrics;
    std::unordered_map<std::string, int> Widths;
    std::unordered_map<std::string, Stamp> Stamps;  // by background pixel, then text

    QPainter* Paint() {
        if (Image.isNull()) {
            return nullptr;
        }
        if (!Painter) {
            Painter.emplace(&Image);
            Painter->setRenderHint(QPainter::Antialiasing, false);
            if (Clip) {
                Painter->setClipRect(*Clip);
            }
            ForgetPainterState();
        }
        return &*Painter;
    }
    Reach Within() const { return ReachOf(Image, Clip); }
    void Flush() {
        if (Painter) {
            Painter->end();
            Painter.reset();
        }
    }
    void ForgetPainterState() {
        PainterPen.reset();
        PainterBrush.reset();
    }
    // The painter's way, which the quick way is held to. A pen of width 0 is Qt's one-pixel
    // cosmetic pen; boxes one or two pixels across are all border, as GDI paints them (Qt draws
    // nothing for a box of one pixel). False when there was nothing to paint.
    template <typename DrawShape>
    bool PainterShape(const QRect& box, TColor penColour, TColor brushColour, DrawShape draw) {
        QPainter* painter = box.isEmpty() ? nullptr : Paint();
        if (!painter) {
            return false;
        }
        ForgetPainterState();
        QPen pen(ToQColor(penColour));
        pen.setWidth(0);
        painter->setPen(pen);
        painter->setBrush(ToQColor(brushColour));
        if (box.width() <= 2 || box.height() <= 2) {
            painter->fillRect(box, ToQColor(penColour));
        } else {
            draw(*painter, QRect(box.x(), box.y(), box.width() - 1, box.height() - 1));
        }
        return true;
    }
    // A one-pixel cosmetic pen and a solid brush, set only where they changed.
    void SetPenAndBrush(QPainter& painter, TColor pen, TColor brush) {
        if (PainterPen != PixelOf(pen)) {
            QPen qpen(ToQColor(pen));
            qpen.setWidth(0);
            painter.setPen(qpen);
            PainterPen = PixelOf(pen);
        }
        if (PainterBrush != PixelOf(brush)) {
            painter.setBrush(ToQColor(brush));
            PainterBrush = PixelOf(brush);
        }
    }

    const QFontMetrics& FontMetrics() {
        if (!Metrics) {
            Metrics.emplace(Font, Image.isNull() ? nullptr : &Image);
        }
        return *Metrics;
    }
    int Width(const std::string& text) {
        if (const auto found = Widths.find(text); found != Widths.end()) {
            return found->second;
        }
        if (Widths.size() >= MaxWidths) {
            Widths.clear();
        }
        const int width = FontMetrics().horizontalAdvance(Q(text));
        Widths.emplace(text, width);
        return width;
    }
    const Stamp& StampFor(const std::string& text, TColor background) {
        const QRgb pixel = PixelOf(background);
        std::string key(reinterpret_cast<const char*>(&pixel), sizeof pixel);
        key += text;
        if (const auto found = Stamps.find(key); found != Stamps.end()) {
            return found->second;
        }
        if (Stamps.size() >= MaxStamps) {
            Stamps.clear();
        }
        Stamp stamp;
        if (text.size() <= MaxStampText && Font.pixelSize() <= MaxStampPixels) {
            stamp = MakeStamp(Font, FontMetrics(), Q(text), ToQColor(background));
        }
        return Stamps.emplace(std::move(key), std::move(stamp)).first->second;
    }
    void FontChanged() {
        Metrics.reset();
        Widths.clear();
        Stamps.clear();
    }
};

bool TileCopy::Add(Source& source, const TCanvas* tile, TileLines& lines, const TCanvas* self,
                   QImage::Format format) {
    if (tile == self) {
        return false;
    }
    const QImage& image = tile->Image();
    if (image.width() != Width || image.height() != Height || image.format() != format ||
        image.depth() != 32 || (TileStride != 0 && image.bytesPerLine() != TileStride)) {
        return false;
    }
    TileStride = image.bytesPerLine();
    const uchar* bits = image.constBits();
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
    source = {bits, KindOf(bits), KindOf(bits + (Height - 1) * TileStride), Changes.size(),
              Changes.size() + lines.Changes.size()};
    Changes.insert(Changes.end(), lines.Changes.begin(), lines.Changes.end());
    return true;
}

TCanvas::TCanvas(int width, int height) : P(std::make_unique<Impl>()) {
    if (width > 0 && height > 0) {
        P->Image = QImage(width, height, QImage::Format_RGB32);
        P->Image.fill(Qt::black);
    }
    SetFontSize(0);
}

TCanvas::~TCanvas() {
    P->Flush();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    // Qt's outline leaves the bottom-right corner unpainted when the box starts left of the
    // picture; the game never draws one, and such boxes keep the painter's result.
    if (const Extent box = ExtentOf(x1, y1, x2, y2);
        Fast && box.InReach() && (box.Thin() || box.Left >= 0)) {
        if (box.Empty() || P->Image.isNull()) {
            return;
        }
        const QRgb pen = PixelOf(Pen.Color);
        PaintBox(P->Image, P->Within(), box, pen, box.Thin() ? pen : PixelOf(Brush.Color));
        Notify(*this);
        return;
    }
    // drawRect's one-pixel outline covers exactly the box's outermost pixels.
    if (P->PainterShape(Box(x1, y1, x2, y2), Pen.Color, Brush.Color,
                        [](QPainter& painter, const QRect& inner) { painter.drawRect(inner); })) {
        Notify(*this);
    }
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (const Extent extent = ExtentOf(x1, y1, x2, y2); Fast && extent.InReach()) {
        if (extent.Empty() || P->Image.isNull()) {
            return;
        }
        if (extent.Thin()) {
            const QRgb pen = PixelOf(Pen.Color);
            PaintBox(P->Image, P->Within(), extent, pen, pen);
        } else {
            // The curve itself stays Qt's.
            QPainter& painter = *P->Paint();
            P->SetPenAndBrush(painter, Pen.Color, Brush.Color);
            const QRect box = Box(x1, y1, x2, y2);
            painter.drawEllipse(QRect(box.x(), box.y(), box.width() - 1, box.height() - 1));
        }
        Notify(*this);
        return;
    }
    if (P->PainterShape(
            Box(x1, y1, x2, y2), Pen.Color, Brush.Color,
            [](QPainter& painter, const QRect& inner) { painter.drawEllipse(inner); })) {
        Notify(*this);
    }
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    if (Fast && WithinReach({x, y})) {
        if (P->Image.isNull() || text.empty()) {
            return;
        }
        if (const Stamp& stamp = P->StampFor(text, Brush.Color); stamp.Usable) {
            PaintStamp(P->Image, P->Within(), stamp, x, y);
        } else {
            QPainter& painter = *P->Paint();
            PaintText(painter, P->Font, P->FontMetrics().ascent(), x, y, Q(text),
                      ToQColor(Brush.Color));
            P->PainterPen.reset();
        }
        Notify(*this);
        return;
    }
    QPainter* painter = P->Paint();
    if (!painter || text.empty()) {
        return;
    }
    P->ForgetPainterState();
    const QFontMetrics metrics(P->Font, &P->Image);
    PaintText(*painter, P->Font, metrics.ascent(), x, y, Q(text), ToQColor(Brush.Color));
    Notify(*this);
}

int TCanvas::TextWidth(const std::string& text) const {
    if (Fast) {
        return P->Width(text);
    }
    const QFontMetrics metrics(P->Font, P->Image.isNull() ? nullptr : &P->Image);
    return metrics.horizontalAdvance(Q(text));
}

int TCanvas::TextHeight(const std::string&) const {
    if (Fast) {
        return P->FontMetrics().height();
    }
    const QFontMetrics metrics(P->Font, P->Image.isNull() ? nullptr : &P->Image);
    return metrics.height();
}

TRect TCanvas::TextBounds(const std::string& text) const {
    const QFontMetrics& metrics = P->FontMetrics();
    const QString q = Q(text);
    const QRect ink = metrics.boundingRect(q).translated(0, metrics.ascent());
    const QRect box = QRect(0, 0, metrics.horizontalAdvance(q), metrics.height()).united(ink);
    return {box.left() - 1, box.top() - 1, box.right() + 2, box.bottom() + 2};
}

void TCanvas::SetClipRect(const TRect& clip) {
    const Extent box = ExtentOf(clip.Left, clip.Top, clip.Right, clip.Bottom);
    P->Flush();
    P->Clip = box.Empty()
                  ? QRect()
                  : QRect(QPoint(static_cast<int>(box.Left), static_cast<int>(box.Top)),
                          QPoint(static_cast<int>(box.Right), static_cast<int>(box.Bottom)));
}

void TCanvas::ClearClipRect() {
    P->Flush();
    P->Clip.reset();
}

void TCanvas::FillRect(const TRect& rect, TColor colour) {
    // Qt fills large areas with stores that bypass the cache, so the redraw that follows would
    // fetch every line of the picture back from memory.
    if (const Extent to = ExtentOf(rect.Left, rect.Top, rect.Right, rect.Bottom);
        Fast && to.InReach()) {
        if (!P->Image.isNull()) {
            const QRgb fill = vcl::ToQColor(colour).rgb();
            PaintBox(P->Image, P->Within(), to, fill, fill);
            Notify(*this);
        }
        return;
    }
    QPainter* painter = P->Paint();
    if (!painter) {
        return;
    }
    painter->fillRect(Box(rect.Left, rect.Top, rect.Right, rect.Bottom), vcl::ToQColor(colour));
    Notify(*this);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
    // A copy between pictures of one format is a copy of rows.
    if (Fast && &source != this &&
        WithinReach({dest.Left, dest.Top, dest.Right, dest.Bottom, sourceRect.Left, sourceRect.Top,
                     sourceRect.Right, sourceRect.Bottom})) {
        const QImage& from = source.Image();
        if (P->Image.isNull() || from.isNull()) {
            return;
        }
        if (from.format() == P->Image.format() && from.depth() == 32) {
            P->Flush();
            CopyRows(P->Image, P->Within(), from, dest, sourceRect);
            Notify(*this);
            return;
        }
    }
    QPainter* painter = P->Paint();
    if (!painter) {
        return;
    }
    const QRect to = Box(dest.Left, dest.Top, dest.Right, dest.Bottom);
    const QRect from = Box(sourceRect.Left, sourceRect.Top, sourceRect.Right, sourceRect.Bottom);
    const int width = std::min(to.width(), from.width());
    const int height = std::min(to.height(), from.height());
    if (width <= 0 || height <= 0) {
        return;
    }
    const QRect part(from.topLeft(), QSize(width, height));
    if (&source == this) {
        // Copy first: the picture cannot be painted from while it is being painted on.
        P->Flush();
        const QImage copy = P->Image.copy(part);
        P->Paint()->drawImage(to.topLeft(), copy);
        Notify(*this);
        return;
    }
    const QImage& image = source.Image();
    if (image.isNull()) {
        return;
    }
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(to.topLeft(), image, part);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    Notify(*this);
}

bool TCanvas::CopyTiles(int width, int height, int columns, int rows, const TCanvas* const* tiles,
                        std::size_t tileCount, const std::uint32_t* cells, const TCanvas* beside,
                        const std::uint32_t* besideLines) {
    if (!Fast || width <= 0 || height <= 0 || columns <= 0 || rows <= 0 || P->Image.isNull()) {
        return false;
    }
    const Reach reach = P->Within();
    if (reach.Left > 0 || reach.Top > 0 ||
        static_cast<long long>(width) * columns - 1 > reach.Right ||
        static_cast<long long>(height) * rows - 1 > reach.Bottom) {
        return false;
    }
    TileCopy::Beside rest;
    if (beside != nullptr) {
        // The rest of the picture is all of it that the cells leave, so nothing may cut it.
        const QImage& from = beside->Image();
        const int lines = from.height();
        if (beside == this || besideLines == nullptr || P->Clip || from.isNull() ||
            from.width() != P->Image.width() || from.format() != P->Image.format() ||
            from.depth() != 32 ||
            !std::all_of(besideLines, besideLines + P->Image.height(), [lines](std::uint32_t line) {
                return line < static_cast<std::uint32_t>(lines);
            })) {
            return false;
        }
        rest = {from.constBits(), from.bytesPerLine(), besideLines};
    }
    TileCopy& copy = P->Copying;
    if (!copy.Prepare(width, height, this, P->Image.format(), tiles, tileCount, cells,
                      static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows),
                      [](const TCanvas* tile) -> TileLines& { return tile->P->Lines; })) {
        return false;
    }
    P->Flush();
    copy.Paint(P->Image, columns, rows, cells, rest);
    Notify(*this);
    return true;
}

void TCanvas::SetFontSize(int points) {
    P->Points = points;
    QFont font = QApplication::font();
    font.setPixelSize(points > 0 ? PointsToPixels(points) : DefaultFontPixels());
    if (font != P->Font) {
        P->FontChanged();
    }
    P->Font = font;
}

const QFont& TCanvas::Font() const {
    return P->Font;
}

int TCanvas::FontSize() const {
    return P->Points;
}

void TCanvas::SetSize(int width, int height) {
    P->Flush();
    P->Image = width > 0 && height > 0 ? QImage(width, height, QImage::Format_RGB32) : QImage();
    if (!P->Image.isNull()) {
        P->Image.fill(Qt::black);
    }
    // Measures are made for the picture's device; its texts' stamps do not depend on it.
    P->Metrics.reset();
    Notify(*this);
}

int TCanvas::Width() const {
    return P->Image.width();
}

int TCanvas::Height() const {
    return P->Image.height();
}

TColor TCanvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= P->Image.width() || y >= P->Image.height()) {
        return 0;
    }
    P->Flush();
    return vcl::FromQRgb(P->Image.pixel(x, y));
}

const QImage& TCanvas::Image() const {
    P->Flush();
    return P->Image;
}
