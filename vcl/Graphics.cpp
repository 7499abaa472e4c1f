// The canvas: a QImage with the GDI drawing calls the game uses, pixel for pixel.
#include "vcl/Graphics.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <optional>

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

}  // namespace

struct TCanvas::Impl {
    QImage Image;
    QFont Font;
    int Points = 0;
    // One painter is kept open across calls (a board redraw makes thousands of them) and is
    // ended whenever the pixels are read.
    std::optional<QPainter> Painter;

    QPainter* Paint() {
        if (Image.isNull()) {
            return nullptr;
        }
        if (!Painter) {
            Painter.emplace(&Image);
            Painter->setRenderHint(QPainter::Antialiasing, false);
        }
        return &*Painter;
    }
    void Flush() {
        if (Painter) {
            Painter->end();
            Painter.reset();
        }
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
    const QRect box = Box(x1, y1, x2, y2);
    QPainter* painter = box.isEmpty() ? nullptr : P->Paint();
    if (!painter) {
        return;
    }
    // A pen of width 0 is Qt's one-pixel cosmetic pen; drawRect's outline then covers exactly
    // the box's outermost pixels.
    QPen pen(ToQColor(Pen.Color));
    pen.setWidth(0);
    painter->setPen(pen);
    painter->setBrush(ToQColor(Brush.Color));
    if (box.width() <= 2 || box.height() <= 2) {
        // All border: Qt draws nothing for a box of one pixel, GDI paints it.
        painter->fillRect(box, ToQColor(Pen.Color));
    } else {
        painter->drawRect(box.x(), box.y(), box.width() - 1, box.height() - 1);
    }
    Notify(*this);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    const QRect box = Box(x1, y1, x2, y2);
    QPainter* painter = box.isEmpty() ? nullptr : P->Paint();
    if (!painter) {
        return;
    }
    QPen pen(ToQColor(Pen.Color));
    pen.setWidth(0);
    painter->setPen(pen);
    painter->setBrush(ToQColor(Brush.Color));
    if (box.width() <= 2 || box.height() <= 2) {
        painter->fillRect(box, ToQColor(Pen.Color));
    } else {
        painter->drawEllipse(QRect(box.x(), box.y(), box.width() - 1, box.height() - 1));
    }
    Notify(*this);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    QPainter* painter = P->Paint();
    if (!painter || text.empty()) {
        return;
    }
    painter->setFont(P->Font);
    // The window-text colour of a standard desktop.
    painter->setPen(QColor(Qt::black));
    painter->setBackgroundMode(Qt::OpaqueMode);
    painter->setBackground(ToQColor(Brush.Color));
    const QFontMetrics metrics(P->Font, &P->Image);
    painter->drawText(QPoint(x, y + metrics.ascent()), Q(text));
    painter->setBackgroundMode(Qt::TransparentMode);
    Notify(*this);
}

int TCanvas::TextWidth(const std::string& text) const {
    const QFontMetrics metrics(P->Font, P->Image.isNull() ? nullptr : &P->Image);
    return metrics.horizontalAdvance(Q(text));
}

int TCanvas::TextHeight(const std::string&) const {
    const QFontMetrics metrics(P->Font, P->Image.isNull() ? nullptr : &P->Image);
    return metrics.height();
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect) {
    QPainter* painter = P->Paint();
    if (!painter) {
        return;
    }
    const QRect to = Box(dest.Left, dest.Top, dest.Right, dest.Bottom);
    if (CopyMode == cmBlackness) {
        painter->fillRect(to, Qt::black);
        Notify(*this);
        return;
    }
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

void TCanvas::SetFontSize(int points) {
    P->Points = points;
    QFont font = QApplication::font();
    font.setPixelSize(points > 0 ? PointsToPixels(points) : DefaultFontPixels());
    P->Font = font;
}

int TCanvas::FontSize() const {
    return P->Points;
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
