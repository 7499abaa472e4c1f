// Stamps made by drawing a text on several plain pictures, and put down run by run.
#include "vcl/Glyphs_p.h"

#include <algorithm>

namespace vcl {

// Only the background mode is put back: the font, pen and background colour stay set on the
// painter, so a caller that remembers its pen must forget it afterwards, as TCanvas::TextOut does.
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

Stamp MakeStamp(const QFont& font, const QFontMetrics& metrics, const QString& text,
                const QColor& background) {
    const int ascent = metrics.ascent();
    // Coordinates here start at the text's top-left corner. Qt measures ink from the baseline,
    // hence the shift by the ascent; the union takes in ink that overhangs the advance width.
    QRect area = QRect(0, 0, std::max(metrics.horizontalAdvance(text), 1), metrics.height())
                     .united(metrics.boundingRect(text).translated(0, ascent));
    // The pixel size is -1 for a font sized in points, hence the floor of 0. A 12-pixel font gets
    // a margin of 16.
    const int margin = std::max(font.pixelSize(), 0) + 4;
    area.adjust(-margin, -margin, margin, margin);
    // The empty stamp has Usable false, which sends TextOut to the painter instead.
    if (area.width() > 2048 || area.height() > 1024) {
        return {};
    }
    const int w = area.width();
    const int h = area.height();
    // Where the text's top-left corner falls in the scratch picture: an area starting at (-16,
    // -16) gives (16, 16).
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
                    // One differing picture is enough: a white background pixel looks untouched on
                    // the white probe but shows on the black one.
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
                // The run's pixels are already stored, so it begins length entries before the end.
                // With runStart 20, x 25, corner 16 and 12 pixels stored, Dx is 4, Length 5 and
                // First 7.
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
        // Reach's right edge is inclusive, while to is exclusive. For a reach of 0 to 99, a run of
        // 10 starting at -3 gives to 7 and skip 3, so its last 7 pixels are copied.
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

}  // namespace vcl
