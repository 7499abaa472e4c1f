// The canvas: a QImage with the GDI drawing calls the game uses, pixel for pixel. Its quick way
// fills and copies with the rasteriser (Raster), stamps texts (Glyphs) and copies tiles (TileCopy).
#include "vcl/Graphics.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "vcl/Glyphs_p.h"
#include "vcl/Raster_p.h"
#include "vcl/TileCopy_p.h"
#include "vcl/Vcl_p.h"

using vcl::CopyRows;
using vcl::Extent;
using vcl::ExtentOf;
using vcl::MakeStamp;
using vcl::PaintBox;
using vcl::PaintStamp;
using vcl::PaintText;
using vcl::PixelOf;
using vcl::Q;
using vcl::Reach;
using vcl::ReachOf;
using vcl::Stamp;
using vcl::TileCopy;
using vcl::TileLines;
using vcl::ToQColor;
using vcl::WithinReach;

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
