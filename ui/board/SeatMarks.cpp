// Seat marks, unit numbers in a contrasting ink, the selection and the cursor frames.
#include "ui/board/SeatMarks.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "game/Game.h"
#include "ui/board/BoardColours.h"
#include "ui/board/BoardView.h"
#include "ui/board/CellGrid.h"
#include "vcl/Settings.h"

namespace seatmarks {

namespace {

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    return 0.2126 * Linear(c.red()) + 0.7152 * Linear(c.green()) + 0.0722 * Linear(c.blue());
}

// Stripes and dots thicken with the cell, and stay at least a pixel.
int LineWidth(int cell) {
    return std::max(1, cell / 15);
}

// Lines u + v = c (rising) or u - v = c (falling) across area, every pitch pixels.
void Stripes(QPainter& painter, const QRect& area, bool rising, int pitch) {
    const int reach = area.width() + area.height();
    for (int c = pitch / 2; c < reach + pitch; c += pitch) {
        if (rising) {
            painter.drawLine(area.left() + c, area.top(), area.left() + c - reach,
                             area.top() + reach);
        } else {
            painter.drawLine(area.left() + c - reach, area.top(), area.left() + c,
                             area.top() + reach);
        }
    }
}

// In each cell-sized square of area, away from a centred number: a triangle in each corner, or
// within a fort's disc, whose corners are not the seat's, a dot on each side of the number.
void Corners(QPainter& painter, const QRect& area, int cell, bool disc) {
    const int leg = std::max(3, cell * 7 / 20);
    const int r = std::max(1, cell / 9);
    for (int top = area.top(); top <= area.bottom(); top += cell) {
        for (int left = area.left(); left <= area.right(); left += cell) {
            if (disc) {
                const int y = top + (cell - 1) / 2;
                const int edge = std::max(r + 1, cell * 15 / 100);
                painter.drawEllipse(QPoint(left + edge, y), r, r);
                painter.drawEllipse(QPoint(left + cell - 1 - edge, y), r, r);
                continue;
            }
            const int right = left + cell;
            const int bottom = top + cell;
            const QPoint triangles[4][3] = {
                {{left, top}, {left + leg, top}, {left, top + leg}},
                {{right, top}, {right - leg, top}, {right, top + leg}},
                {{left, bottom}, {left + leg, bottom}, {left, bottom - leg}},
                {{right, bottom}, {right - leg, bottom}, {right, bottom - leg}},
            };
            for (const auto& triangle : triangles) {
                painter.drawPolygon(triangle, 3);
            }
        }
    }
}

// A ring of the given width just inside outer.
void Ring(QPainter& painter, const QRect& outer, int width, const QColor& colour) {
    if (outer.width() <= 2 * width || outer.height() <= 2 * width) {
        painter.fillRect(outer, colour);
        return;
    }
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), colour);
    const int side = outer.height() - 2 * width;
    painter.fillRect(QRect(outer.left(), outer.top() + width, width, side), colour);
    painter.fillRect(QRect(outer.right() - width + 1, outer.top() + width, width, side), colour);
}

// Fills from..to (inclusive) of one side in dashes of length dash, black and white by turns; the
// dashes are counted from origin, so that runs along one side keep in step.
void DashedRun(QPainter& painter, bool horizontal, int origin, int from, int to, int across,
               int width, int dash, bool blackFirst) {
    for (int p = from; p <= to;) {
        const int n = (p - origin) / dash;
        const int end = std::min(origin + (n + 1) * dash - 1, to);
        const QColor colour = (n % 2 == 0) == blackFirst ? QColor(Qt::black) : QColor(Qt::white);
        painter.fillRect(horizontal ? QRect(p, across, end - p + 1, width)
                                    : QRect(across, p, width, end - p + 1),
                         colour);
        p = end + 1;
    }
}

// The outline of text with its baseline's left end at the origin; a board shows the same few
// numbers in one font over and over.
QPainterPath GlyphOutline(const QFont& font, const QString& text) {
    static QString cachedFont;
    static std::map<QString, QPainterPath> outlines;
    if (const QString key = font.key(); key != cachedFont) {
        cachedFont = key;
        outlines.clear();
    }
    auto [it, made] = outlines.try_emplace(text);
    if (made) {
        it->second.addText(QPointF(0, 0), font, text);
    }
    return it->second;
}

}  // namespace

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor InkFor(const QColor& fill) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return Contrast(fill, black) >= Contrast(fill, white) ? black : white;
}

void PaintPattern(QPainter& painter, const QRect& area, int seat, const QColor& ink, int cell,
                  bool disc) {
    if (area.isEmpty() || seat < 0 || seat >= MarkCount) {
        return;
    }
    cell = std::max(cell, 4);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(area, Qt::IntersectClip);
    const int width = LineWidth(cell);
    painter.setPen(QPen(ink, width, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(ink);
    const int pitch = std::max(width + 2, cell / 3);
    switch (seat) {
        case 0:
            Stripes(painter, area, true, pitch);
            break;
        case 1:
            painter.setPen(Qt::NoPen);
            Corners(painter, area, cell, disc);
            break;
        case 2:
            Stripes(painter, area, false, pitch);
            break;
        default:
            // Wider apart than the stripes, so that the crossings do not fill the cell.
            Stripes(painter, area, true, pitch * 3 / 2);
            Stripes(painter, area, false, pitch * 3 / 2);
            break;
    }
    painter.restore();
}

namespace {

void PaintCellAfresh(QPainter& painter, const Cell& cell, const QFont& digitFont) {
    const QRect inside = cell.Box.adjusted(1, 1, -1, -1);
    if (inside.isEmpty()) {
        return;
    }
    const int side = std::min(cell.Box.width(), cell.Box.height());
    const QColor ink = InkFor(cell.Fill);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(inside);

    const QString text = cell.Units > 0 ? QString::number(cell.Units) : QString();
    const QFontMetrics metrics(digitFont);
    const QPoint baseline = cell.TextCorner + QPoint(0, metrics.ascent());
    QPainterPath digit;
    if (!text.isEmpty()) {
        digit = GlyphOutline(digitFont, text).translated(baseline);
        // The picture's number sits on an opaque box of the cell's colour; its glyph's edge
        // may reach a little past it.
        const QRect box(cell.TextCorner, QSize(metrics.horizontalAdvance(text), metrics.height()));
        painter.fillRect(box.united(digit.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1)),
                         cell.Fill);
    }

    if (cell.Seat >= 0) {
        if (cell.Fort) {
            QPainterPath disc;
            disc.addEllipse(QRectF(inside).adjusted(0.5, 0.5, -0.5, -0.5));
            painter.setClipPath(disc, Qt::IntersectClip);
        }
        PaintPattern(painter, cell.Box, cell.Seat, ink, side, cell.Fort);
        if (!digit.isEmpty()) {
            // The number stands on a plain box with a margin: bits of the mark in its gaps would
            // read as strokes of another digit.
            const int margin = LineWidth(side) + 1;
            painter.fillRect(
                digit.boundingRect().toAlignedRect().adjusted(-margin, -margin, margin, margin),
                cell.Fill);
        }
        painter.setClipRect(inside);
    }

    if (!text.isEmpty()) {
        painter.setFont(digitFont);
        painter.setPen(ink);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.drawText(baseline, text);
    }
    painter.restore();
}

// What the overlay paints over a cell depends only on the cell's look, and a board shows few
// looks over and over: each is painted once into a picture that is clear where the overlay
// leaves the cell alone, then copied.
const QImage& Stamp(const Cell& cell, const QFont& digitFont) {
    using Key = std::tuple<int, int, int, int, int, QRgb, bool, int>;
    static QString cachedFont;
    static std::map<Key, QImage> stamps;
    if (const QString key = digitFont.key(); key != cachedFont || stamps.size() > 4096) {
        cachedFont = key;
        stamps.clear();
    }
    const QPoint corner = cell.TextCorner - cell.Box.topLeft();
    const Key key{cell.Box.width(), cell.Box.height(), corner.x(), corner.y(),
                  cell.Seat,        cell.Fill.rgb(),   cell.Fort,  cell.Units};
    auto [it, made] = stamps.try_emplace(key);
    if (made) {
        QImage& stamp = it->second;
        stamp = QImage(cell.Box.size(), QImage::Format_ARGB32_Premultiplied);
        stamp.fill(Qt::transparent);
        Cell at = cell;
        at.Box.moveTopLeft(QPoint(0, 0));
        at.TextCorner = corner;
        QPainter painter(&stamp);
        PaintCellAfresh(painter, at, digitFont);
    }
    return it->second;
}

}  // namespace

void PaintCell(QPainter& painter, const Cell& cell, const QFont& digitFont) {
    if (cell.Box.width() < 3 || cell.Box.height() < 3) {
        return;
    }
    painter.drawImage(cell.Box.topLeft(), Stamp(cell, digitFont));
}

void PaintSelection(QPainter& painter, const QRect& box) {
    // Black, white, black, each wide enough that one of them stands out from any colour even
    // where the cursor's band covers the outer one.
    const int band = LineWidth(std::min(box.width(), box.height()));
    painter.save();
    Ring(painter, box, band, Qt::black);
    Ring(painter, box.adjusted(band, band, -band, -band), band, Qt::white);
    Ring(painter, box.adjusted(2 * band, 2 * band, -2 * band, -2 * band), band, Qt::black);
    painter.restore();
}

void PaintCursor(QPainter& painter, const QRect& box) {
    // Two lanes of two pixels, the outer one on the neighbours, in dashes of opposite phase: at
    // every point across the frame there is both black and white.
    constexpr int Lane = 2;
    const int dash = std::max(4, std::min(box.width(), box.height()) / 4);
    const QRect band = box.adjusted(-2 * Lane + 1, -2 * Lane + 1, 2 * Lane - 1, 2 * Lane - 1);
    painter.save();
    for (int lane = 0; lane < 2; ++lane) {
        const QRect outer = band.adjusted(lane * Lane, lane * Lane, -lane * Lane, -lane * Lane);
        const bool blackFirst = lane == 0;
        const int top = outer.top() + Lane;
        const int bottom = outer.bottom() - Lane;
        DashedRun(painter, true, band.left(), outer.left(), outer.right(), outer.top(), Lane, dash,
                  blackFirst);
        DashedRun(painter, true, band.left(), outer.left(), outer.right(),
                  outer.bottom() - Lane + 1, Lane, dash, blackFirst);
        DashedRun(painter, false, band.top(), top, bottom, outer.left(), Lane, dash, blackFirst);
        DashedRun(painter, false, band.top(), top, bottom, outer.right() - Lane + 1, Lane, dash,
                  blackFirst);
    }
    painter.restore();
}

namespace {

constexpr const char* Setting = "SeatMarks";

QColor ToQColor(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace

bool Remembered() {
    return TSettings().ReadBool(Setting, false);
}

void Remember(bool on) {
    TSettings().WriteBool(Setting, on);
}

void PaintBoard(QPainter& painter, const CellGrid& grid, const Game& game, const BoardView& view,
                bool selectionStale) {
    const TCanvas* picture = view.Picture();
    const int side = grid.CellWidth;
    if (picture == nullptr || side <= 0 || game.State() == GameState::NoGame) {
        return;
    }
    const GameBoard& board = game.Board();
    // Where the picture puts a cell's number: centred by the measure of "0".
    const QPoint corner((side - picture->TextWidth("0")) / 2,
                        (side - picture->TextHeight("0")) / 2);
    for (int x = 0; x < grid.Columns; ++x) {
        for (int y = 0; y < grid.Rows; ++y) {
            Cell cell;
            cell.Box = QRect(x * side, y * side, side, side);
            cell.Fill = ToQColor(view.CellColour({x, y}));
            cell.Seat = board.GetTerrain(x, y) == Terrain::Water ? -1 : board.GetOwner(x, y) - 1;
            cell.Fort = board.IsFort(x, y);
            cell.Units = board.GetUnits(x, y);
            cell.TextCorner = cell.Box.topLeft() + corner;
            PaintCell(painter, cell, picture->Font());
        }
    }
    const ::Cell selected = game.Selection();
    if (!selectionStale && selected.X >= 0 && selected.X < grid.Columns && selected.Y >= 0 &&
        selected.Y < grid.Rows) {
        PaintSelection(painter, QRect(selected.X * side, selected.Y * side, side, side));
    }
    const auto seatInk = [&](const Player& seat) {
        return InkFor(ToQColor(Colours.Seats[static_cast<std::size_t>(
            std::clamp(seat.GetColour(), 0, SeatColourCount - 1))]));
    };
    const auto markInside = [&](const QRect& box, int seat, const QColor& ink) {
        painter.save();
        painter.setClipRect(box.adjusted(1, 1, -1, -1));
        PaintPattern(painter, box, seat, ink, side);
        painter.restore();
    };
    const std::vector<TRect> bands = view.SeatBands();
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const int seat = static_cast<int>(i);
        if (const Player* player = game.Seat(seat); player && bands[i].Height() > 2) {
            markInside(QRect(bands[i].Left, bands[i].Top, bands[i].Width(), bands[i].Height()),
                       seat, seatInk(*player));
        }
    }
    // The turn marker: one cell's square midway between the grid and the land bar, on the
    // image's bottom edge.
    if (const Player* current = game.Seat(game.CurrentSeat())) {
        const int gap = grid.ImageWidth - grid.Columns * side;
        const QRect marker(grid.Columns * side + (gap - gap / 2) / 2, grid.ImageHeight - side, side,
                           side);
        markInside(marker, game.CurrentSeat(), seatInk(*current));
    }
}

}  // namespace seatmarks
