// Seat marks over the real picture: seats told apart by mark whatever their colour and whatever
// the viewer's colour vision, numbers in a readable ink, frames that show on every cell colour.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/ColourVision.h"
#include "ui/board/SeatMarks.h"
#include "ui/window/WindowFixture.h"

using test::Simulate;
using test::Vision;

namespace {

QColor ToQ(TColor c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

int Distance2(QRgb a, QRgb b) {
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

std::array<int, 3> Channels(QRgb c) {
    return {qRed(c), qGreen(c), qBlue(c)};
}

// Whether p lies, within rounding, on the straight line from fill to ink.
bool OnLine(QRgb p, QRgb fill, QRgb ink) {
    const auto cp = Channels(p);
    const auto cf = Channels(fill);
    const auto ci = Channels(ink);
    int reach = 0;
    int moved = 0;
    for (int i = 0; i < 3; ++i) {
        reach = std::max(reach, std::abs(ci[i] - cf[i]));
        moved = std::max(moved, std::abs(cp[i] - cf[i]));
    }
    const double t = reach == 0 ? 0 : double(moved) / reach;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(cp[i] - (cf[i] + t * (ci[i] - cf[i]))) > 12) {
            return false;
        }
    }
    return true;
}

// The five seat colours and neutral land, as the picture shows them.
const QColor CellColours[] = {ToQ(Yellow),  ToQ(Red),  ToQ(Teal),
                              ToQ(Fuchsia), ToQ(Blue), ToQ(DarkGreen)};

// A cell's interior, row by row: true where a pixel is nearer the ink than the fill.
using Mask = std::vector<bool>;

int Differing(const Mask& a, const Mask& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        n += a[i] != b[i];
    }
    return n;
}

}  // namespace

class SeatMarksTest : public WindowTest {
protected:
    // The board drawn as the game draws it, with cells of side pixels and their font.
    void DrawAt(const std::string& board, int players, int side) {
        // No white border: the frames are tested on their own.
        G.SetPosition(GameOnBoard(board, players, GameState::ChooseFrom, 0, 0, {-1, -1}));
        Main->View().SetCellSize(side);
        Main->View().Picture()->SetFontSize((side / 10) * 6);
        Redraw();
    }

    void ColourAllSeats(int colour) {
        for (int seat = 0; seat < MaxSeats; ++seat) {
            G.RecolourSeat(seat, colour);
        }
        Redraw();
    }

    int Side() const { return Main->View().CellSize(); }
    int Columns() const { return G.Board().GetWidth(); }
    int Rows() const { return G.Board().GetHeight(); }
    const TCanvas& Picture() const { return *Main->View().Picture(); }

    QRect Box(int x, int y) const { return QRect(x * Side(), y * Side(), Side(), Side()); }

    seatmarks::Cell CellAt(int x, int y, bool marked = true) {
        const int side = Side();
        seatmarks::Cell cell;
        cell.Box = Box(x, y);
        cell.Fill = ToQ(Main->View().CellColour({x, y}));
        const int owner = G.Board().GetOwner(x, y);
        cell.Seat = marked ? owner - 1 : -1;
        cell.Fort = G.Board().IsFort(x, y);
        cell.Units = G.Board().GetUnits(x, y);
        cell.TextCorner = QPoint(x * side + (side - Picture().TextWidth("0")) / 2,
                                 y * side + (side - Picture().TextHeight("0")) / 2);
        return cell;
    }

    // The picture with every cell marked (or only its number redrawn).
    QImage Overlaid(bool marked = true) {
        QImage image = Picture().Image().copy();
        QPainter painter(&image);
        for (int x = 0; x < Columns(); ++x) {
            for (int y = 0; y < Rows(); ++y) {
                seatmarks::PaintCell(painter, CellAt(x, y, marked), Picture().Font());
            }
        }
        return image;
    }

    // How many pixels inside cell (x, y) are not its colour: the number, a fort's corners.
    int Covered(const QImage& plain, int x, int y, QRgb fill) const {
        const QRect inside = Box(x, y).adjusted(1, 1, -1, -1);
        int n = 0;
        for (int py = inside.top(); py <= inside.bottom(); ++py) {
            for (int px = inside.left(); px <= inside.right(); ++px) {
                n += plain.pixel(px, py) != fill;
            }
        }
        return n;
    }

    // Where the mark shows on cell (x, y) as seen: the pixels that are the cell's colour without
    // the mark and come nearer the ink than that colour with it.
    Mask MaskOf(const QImage& plain, const QImage& seen, int x, int y, QRgb fill, QRgb seenFill,
                QRgb seenInk) const {
        const QRect inside = Box(x, y).adjusted(1, 1, -1, -1);
        Mask mask;
        for (int py = inside.top(); py <= inside.bottom(); ++py) {
            for (int px = inside.left(); px <= inside.right(); ++px) {
                const QRgb p = seen.pixel(px, py);
                mask.push_back(plain.pixel(px, py) == fill &&
                               Distance2(p, seenInk) < Distance2(p, seenFill));
            }
        }
        return mask;
    }
};

TEST_F(SeatMarksTest, NumbersTakeTheInkThatStandsOutForEveryViewer) {
    EXPECT_EQ(seatmarks::InkFor(ToQ(Yellow)), QColor(Qt::black));
    EXPECT_EQ(seatmarks::InkFor(ToQ(Blue)), QColor(Qt::white));
    for (const QColor& fill : CellColours) {
        const QColor ink = seatmarks::InkFor(fill);
        for (const Vision vision : test::Visions) {
            const QColor seenFill = QColor::fromRgb(Simulate(fill.rgb(), vision));
            const QColor seenInk = QColor::fromRgb(Simulate(ink.rgb(), vision));
            EXPECT_GE(seatmarks::Contrast(seenFill, seenInk), 3.0)
                << fill.name().toStdString() << " seen with " << test::VisionName(vision);
        }
    }
}

// The mark a seat carries is the same on every colour and to every viewer, and differs from every
// other seat's, also where two seats share a colour.
TEST_F(SeatMarksTest, MarksTellEverySeatApartWhateverTheColourAndTheVision) {
    for (const int side : {16, 30}) {
        // Rows: with a number, without, a fort (left out where the disc has no room left).
        const int rows = side >= 30 ? 3 : 2;
        DrawAt("a8 b8 c8 d8 | a0 b0 c0 d0 | a5* b5* c5* d5*", 4, side);
        const int area = (side - 2) * (side - 2);
        std::vector<std::vector<Mask>> first(rows, std::vector<Mask>(4));
        for (int colour = 0; colour < 5; ++colour) {
            ColourAllSeats(colour);
            const QImage plain = Overlaid(false);
            const QImage marked = Overlaid();
            const QColor fill = CellColours[colour];
            const QRgb ink = seatmarks::InkFor(fill).rgb();
            for (const Vision vision : test::Visions) {
                const QImage seen = Simulate(marked, vision);
                const QRgb seenFill = Simulate(fill.rgb(), vision);
                const QRgb seenInk = Simulate(ink, vision);
                for (int row = 0; row < rows; ++row) {
                    const std::string where =
                        " row " + std::to_string(row) + " colour " + std::to_string(colour) + " " +
                        test::VisionName(vision) + " cell " + std::to_string(side);
                    std::vector<Mask> masks;
                    for (int seat = 0; seat < 4; ++seat) {
                        masks.push_back(
                            MaskOf(plain, seen, seat, row, fill.rgb(), seenFill, seenInk));
                        Mask& reference = first[row][seat];
                        if (reference.empty()) {
                            reference = masks.back();
                        }
                        EXPECT_LE(Differing(masks.back(), reference), area / 50)
                            << "seat " << seat << where;
                    }
                    // Seats differ in a good part of the room the mark has beside the number, or on
                    // a fort's disc.
                    const int room =
                        static_cast<int>(std::count(masks[0].begin(), masks[0].end(), true) +
                                         std::count(masks[0].begin(), masks[0].end(), false)) -
                        Covered(plain, 0, row, fill.rgb());
                    for (int a = 0; a < 4; ++a) {
                        // Neutral land has no mark; some seat colours look like it (red with
                        // protanopia, teal with tritanopia). A few strokes are enough to show.
                        EXPECT_GE(std::count(masks[a].begin(), masks[a].end(), true), room / 24)
                            << "seat " << a << " and neutral land" << where;
                        for (int b = a + 1; b < 4; ++b) {
                            EXPECT_GE(Differing(masks[a], masks[b]), room / 16)
                                << "seats " << a << " and " << b << where;
                        }
                    }
                }
            }
        }
    }
}

// Inside a plain cell every pixel is its colour, its ink or a blend of the two: nothing of the
// picture's black number is left beneath a white one.
TEST_F(SeatMarksTest, CellsShowOnlyTheirColourAndTheirInk) {
    DrawAt("a8 b8 c8 d8 | a0 b1 c4 d7 | .6 .0 ~ .9", 4, 30);
    for (int colour = 0; colour < 5; ++colour) {
        ColourAllSeats(colour);
        for (const bool marked : {false, true}) {
            const QImage image = Overlaid(marked);
            for (int x = 0; x < Columns(); ++x) {
                for (int y = 0; y < Rows(); ++y) {
                    const seatmarks::Cell cell = CellAt(x, y);
                    const QRgb fill = cell.Fill.rgb();
                    const QRgb ink = seatmarks::InkFor(cell.Fill).rgb();
                    int stray = 0;
                    const QRect inside = cell.Box.adjusted(1, 1, -1, -1);
                    for (int py = inside.top(); py <= inside.bottom(); ++py) {
                        for (int px = inside.left(); px <= inside.right(); ++px) {
                            stray += !OnLine(image.pixel(px, py), fill, ink);
                        }
                    }
                    EXPECT_EQ(stray, 0) << "cell " << x << "," << y << " colour " << colour
                                        << (marked ? " marked" : " number only");
                }
            }
        }
    }
}

// No pixel of a mark touches a pixel of the number: the number reads as it does on a plain cell.
TEST_F(SeatMarksTest, MarksKeepClearOfTheNumbers) {
    for (const int side : {16, 30, 45}) {
        DrawAt("a8 b8 c8 d8 | a1 b2 c4 d7 | a1* b3* c6* d9*", 4, side);
        for (int colour = 0; colour < 5; ++colour) {
            ColourAllSeats(colour);
            const QImage plain = Overlaid(false);
            const QImage marked = Overlaid(true);
            for (int x = 0; x < Columns(); ++x) {
                for (int y = 0; y < Rows(); ++y) {
                    const seatmarks::Cell cell = CellAt(x, y);
                    const QRect inside = cell.Box.adjusted(1, 1, -1, -1);
                    // On the plain cell the number's box holds the fill and the number only.
                    const std::string text = std::to_string(cell.Units);
                    const QRect digits = QRect(cell.TextCorner, QSize(Picture().TextWidth(text),
                                                                      Picture().TextHeight(text)))
                                             .intersected(inside);
                    const auto isDigit = [&](const QPoint& p) {
                        return digits.contains(p) && plain.pixel(p) != cell.Fill.rgb();
                    };
                    int digitPixels = 0;
                    int touching = 0;
                    for (int py = inside.top(); py <= inside.bottom(); ++py) {
                        for (int px = inside.left(); px <= inside.right(); ++px) {
                            digitPixels += isDigit({px, py});
                            if (plain.pixel(px, py) == marked.pixel(px, py)) {
                                continue;  // not the mark
                            }
                            for (int dy = -1; dy <= 1; ++dy) {
                                for (int dx = -1; dx <= 1; ++dx) {
                                    touching += isDigit({px + dx, py + dy});
                                }
                            }
                        }
                    }
                    EXPECT_GT(digitPixels, 0) << "cell " << x << "," << y;
                    EXPECT_EQ(touching, 0)
                        << "cell " << x << "," << y << " colour " << colour << " side " << side;
                }
            }
        }
    }
}

// The selection's frame and the cursor's each hold a band at least two pixels deep that stands
// out from the cell's colour, seen with any colour vision; the cursor leaves the selection seen.
TEST_F(SeatMarksTest, SelectionAndCursorShowOnEveryCellColour) {
    // The middle cell of the left three columns and its neighbours share a colour.
    const std::vector<std::string> boards = {"a5 a5 a5 b5 | a5 a5 a5 b5 | a5 a5 a5 b5",
                                             ".5 .5 .5 a5 b5 | .5 .5 .5 a5 b5 | .5 .5 .5 a5 b5",
                                             "~ ~ ~ a5 b5 | ~ ~ ~ a5 b5 | ~ ~ ~ a5 b5"};
    for (const std::string& board : boards) {
        for (int colour = 0; colour < 5; ++colour) {
            DrawAt(board, 2, 30);
            ColourAllSeats(colour);
            const QRgb fill = ToQ(Main->View().CellColour({1, 1})).rgb();
            const QRect box = Box(1, 1);
            for (const int frames : {1, 2, 3}) {  // selection, cursor, both
                QImage image = Picture().Image().copy();
                QPainter painter(&image);
                if (frames & 1) {
                    seatmarks::PaintSelection(painter, box);
                }
                if (frames & 2) {
                    seatmarks::PaintCursor(painter, box);
                }
                painter.end();
                for (const Vision vision : test::Visions) {
                    const QImage seen = Simulate(image, vision);
                    const QColor seenFill = QColor::fromRgb(Simulate(fill, vision));
                    // From the cell's centre out through the middle of each side, into the
                    // neighbour: the longest run of pixels that stand out, where the cursor's
                    // band lies and within the cell clear of it.
                    const QRect band = box.adjusted(-2, -2, 2, 2);
                    const QRect clear = box.adjusted(2, 2, -2, -2);
                    const QPoint centre = box.center();
                    const QPoint steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                    for (const QPoint step : steps) {
                        int runClear = 0;
                        int runBand = 0;
                        int run = 0;
                        for (QPoint p = centre; (p - centre).manhattanLength() < 25; p += step) {
                            const QColor c = QColor::fromRgb(seen.pixel(p));
                            run = seatmarks::Contrast(c, seenFill) >= 4.5 ? run + 1 : 0;
                            int& best = clear.contains(p) ? runClear : runBand;
                            best = std::max(best, run);
                            if (!band.contains(p)) {
                                break;
                            }
                        }
                        const std::string what = "colour " + std::to_string(colour) + " " +
                                                 test::VisionName(vision) + " frames " +
                                                 std::to_string(frames) + " on " + board;
                        if (frames & 1) {
                            EXPECT_GE(runClear, 2) << what;
                        }
                        if (frames & 2) {
                            EXPECT_GE(runBand, 2) << what;
                        }
                    }
                }
            }
        }
    }
}
