// Texts as stamps: a text drawn once onto plain pictures, kept as the pixels it sets, and copied
// into place wherever it is drawn again.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstddef>
#include <vector>

#include "vcl/Raster_p.h"

namespace vcl {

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
               const QColor& background);

// Draws the text onto pictures of several plain colours with room all round. A pixel that has
// the same value on all of them is the text's own; one that kept each picture's colour is not
// touched; any other one blends with what lies under it, and the text cannot be stamped.
Stamp MakeStamp(const QFont& font, const QFontMetrics& metrics, const QString& text,
                const QColor& background);

// The stamp's pixels with the text's top-left corner at (x, y), as far as reach goes.
void PaintStamp(QImage& image, const Reach& reach, const Stamp& stamp, long long x, long long y);

}  // namespace vcl
