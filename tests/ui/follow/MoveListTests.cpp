// The move list panel, the round history and its chart, and the marks painted over the board.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QImage>
#include <QLineSeries>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "common/BoardText.h"
#include "support/TestSupport.h"
#include "ui/follow/BoardMarks.h"
#include "ui/follow/ChartWindow.h"
#include "ui/follow/MoveList.h"
#include "ui/follow/RoundHistory.h"

namespace {

MoveEntry EntryOf(int round, int seat, int fx, int fy, int tx, int ty) {
    MoveEntry entry;
    entry.Round = round;
    entry.Seat = seat;
    entry.SeatName = "Player " + std::to_string(seat + 1);
    entry.Colour = seat;
    entry.Made = {{fx, fy}, {tx, ty}, 9};
    return entry;
}

// A left click as the window system delivers it: press, then release.
void Click(QWidget* widget, QPoint at) {
    // A mouse event carries its place both in the widget's own coordinates and on the screen, and
    // the two must name the same point.
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The last button argument is the state after the event: the left button is down once pressed,
    // and no button is down once released.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

}  // namespace

TEST(MoveListPanel, ShowsOneLinePerMoveNewestLastAndHandsBackAClickedLine) {
    MoveListPanel panel;
    panel.resize(300, 200);
    panel.show();
    for (int i = 0; i < 3; ++i) {
        // Entry i goes from column i to column i + 1 on the top row, so each line has its own text
        // and row 2 reads C1 to D1, played by seat 0.
        panel.Append(EntryOf(i, i % 2, i, 0, i + 1, 0));
    }
    QListView* view = panel.View();
    ASSERT_EQ(view->model()->rowCount(), 3);
    EXPECT_EQ(view->model()->index(2, 0).data().toString().toStdString(),
              "Turn 2  Player 1  C1 to D1  9 units  joined");

    std::optional<MoveEntry> picked;
    panel.OnPicked = [&picked](const MoveEntry& entry) { picked = entry; };
    // Let the pending show and layout events through first, so that the line's rectangle matches
    // what is on the screen when it is clicked.
    test::ProcessEvents();
    const QRect line = view->visualRect(view->model()->index(1, 0));
    // The rectangle is in viewport coordinates, and the viewport is the widget that receives an
    // item view's mouse events.
    Click(view->viewport(), line.center());
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->Round, 1);
    // The clicked line is entry 1, which went from (1, 0) to (2, 0).
    EXPECT_EQ(picked->Made.To.X, 2);

    panel.Clear();
    EXPECT_EQ(view->model()->rowCount(), 0);
}

TEST(MoveListPanel, FollowsThePlayUnlessThePlayerScrolledBack) {
    MoveListPanel panel;
    panel.resize(300, 120);
    panel.show();
    for (int i = 0; i < 50; ++i) {
        panel.Append(EntryOf(i, 0, 0, 0, 1, 0));
    }
    test::ProcessEvents();
    QScrollBar* bar = panel.View()->verticalScrollBar();
    // Without a range to scroll, value and maximum would both be 0 and the next check would pass
    // without showing anything.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    // Back at the top, away from the newest line: the line appended next must not pull the view
    // down again.
    bar->setValue(0);
    panel.Append(EntryOf(50, 0, 0, 0, 1, 0));
    test::ProcessEvents();
    EXPECT_EQ(bar->value(), 0);
}

TEST(MoveListModel, CarriesEachSeatsColourOnItsLines) {
    MoveListModel model;
    // Two colours, indexed by the entry's Colour: entry 0 has 1 and gets red, entry 1 has 3, which
    // is past the end.
    model.SetPalette({Qt::yellow, Qt::red});
    model.Append(EntryOf(0, 1, 0, 0, 1, 0));
    model.Append(EntryOf(0, 3, 0, 0, 1, 0));  // a colour the palette lacks: no mark, no fault
    const QPixmap swatch = model.index(0).data(Qt::DecorationRole).value<QPixmap>();
    ASSERT_FALSE(swatch.isNull());
    EXPECT_EQ(swatch.toImage().pixelColor(6, 6), QColor(Qt::red));
    EXPECT_FALSE(model.index(1).data(Qt::DecorationRole).isValid());
    // The model holds rows 0 and 1 only; a row past them must give an empty value.
    EXPECT_FALSE(model.index(5).data().isValid());
}

TEST(RoundHistory, KeepsOneSampleARoundOfEachSeatsTotals) {
    auto board = BoardFromText("a5 a2 b3 | .0 b9 ~", 2);
    RoundHistory history;
    history.Start(2);
    history.Record(0, *board);
    board->MoveUnits(1, 0, 2, 0, 2);  // seat 1 keeps the cell: 1 unit each side
    // Round 0 is recorded a second time after the move. The later record must replace the first,
    // so two samples remain after three calls.
    history.Record(0, *board);
    history.Record(1, *board);
    ASSERT_EQ(history.Samples().size(), 2u);
    const RoundSample& first = history.Samples()[0];
    EXPECT_EQ(first.Land[0], 2);
    EXPECT_EQ(first.Land[1], 2);
    // The board has not changed since round 0 was last recorded, so its live totals are the ones
    // the sample must hold; a sample kept from the first call would show the totals before the
    // move.
    EXPECT_EQ(first.Units[0], board->GetPlayerUnits(0));
    EXPECT_EQ(first.Units[1], board->GetPlayerUnits(1));
    // Starting again drops the samples of the game before, whatever its number of seats.
    history.Start(3);
    EXPECT_TRUE(history.Samples().empty());
}

TEST(ChartWindow, DrawsALineForEachSeatInItsColourAndThinsLongGames) {
    auto board = BoardFromText("a5 b3 c1 | .0 .0 .0", 3);
    RoundHistory history;
    history.Start(3);
    // The loop below includes both ends, so it records 3 * MaxPoints + 8 rounds, far more than a
    // line may hold, and the chart has to thin them.
    const int rounds = ChartWindow::MaxPoints * 3 + 7;
    for (int round = 0; round <= rounds; ++round) {
        history.Record(round, *board);
    }
    ChartWindow window;
    window.Show(history, {{"Ann", Qt::yellow}, {"Bo", Qt::red}, {"Cy", Qt::blue}});
    for (QChart* chart : {window.LandChart(), window.UnitsChart()}) {
        const QList<QAbstractSeries*> series = chart->series();
        ASSERT_EQ(series.size(), 3);
        auto* second = static_cast<QLineSeries*>(series[1]);
        EXPECT_EQ(second->name(), "Bo");
        EXPECT_EQ(second->pen().color(), QColor(Qt::red));
        // One point above the limit is allowed, which leaves room for the last round when thinning
        // would have passed over it.
        EXPECT_LE(second->count(), ChartWindow::MaxPoints + 1);
        EXPECT_EQ(second->at(second->count() - 1).x(), rounds) << "the last round is kept";
    }
    auto* units = static_cast<QLineSeries*>(window.UnitsChart()->series()[0]);
    // Seat 0 owns a single cell of 5 units, and thinning must keep the first round as well.
    EXPECT_EQ(units->at(0).y(), 5);
    // Shown again, the chart holds the new history alone.
    history.Start(2);
    history.Record(4, *board);
    // The new history has two seats and one sample. Series left from the first showing would make
    // five lines instead of two.
    window.Show(history, {{"Ann", Qt::yellow}, {"Bo", Qt::red}});
    EXPECT_EQ(window.LandChart()->series().size(), 2);
}

TEST(ChartWindow, EscapeAndCtrlWCloseIt) {
    ChartWindow window;
    for (const char* key : {"Escape", "Ctrl+W"}) {
        SCOPED_TRACE(key);
        window.show();
        window.activateWindow();
        // The window system activates a window in its own time, so wait for it before typing; if
        // it never happens, the key check would mean nothing.
        ASSERT_TRUE(test::RunUntil([&] { return window.isActiveWindow(); }));
        test::TypeKey(key);
        EXPECT_FALSE(window.isVisible());
    }
}

class MarksTest : public ::testing::Test {
protected:
    static constexpr int Cell = 30;
    // Cells of 30 by 30 pixels, 4 columns and 3 rows, in an image of 200 by 90. The grid covers x
    // from 0 to 119, which leaves 80 pixels free beside it.
    CellGrid Grid{Cell, Cell, 4, 3, 200, 90};

    QImage Paint(const BoardMarks& marks) {
        QImage image(Grid.ImageWidth, Grid.ImageHeight, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so it needs a known background before marks can be
        // told from it.
        image.fill(Qt::darkGreen);
        QPainter painter(&image);
        PaintMarks(painter, Grid, marks);
        painter.end();
        return image;
    }
    static QImage Blank(const QImage& like) {
        // Same size and format as the painted image, so that comparing the two can only fail on
        // pixels.
        QImage image(like.size(), like.format());
        image.fill(Qt::darkGreen);
        return image;
    }
};

TEST_F(MarksTest, NoMarksLeaveThePictureAsItWas) {
    const QImage image = Paint({});
    EXPECT_EQ(image, Blank(image));
}

TEST_F(MarksTest, ALastMoveIsAnArrowInTheSeatsColourBetweenTheCellCentres) {
    BoardMarks marks;
    marks.LastMoves.push_back({EntryOf(0, 0, 1, 1, 2, 1), Qt::red});
    const QImage image = Paint(marks);
    // On the border between the cells, halfway along the arrow.
    EXPECT_EQ(image.pixelColor(2 * Cell, Cell + Cell / 2), QColor(Qt::red));
    // Both centres, where the digits are, stay clear.
    EXPECT_EQ(image.pixelColor(Cell + Cell / 2, Cell + Cell / 2), QColor(Qt::darkGreen));
    EXPECT_EQ(image.pixelColor(2 * Cell + Cell / 2, Cell + Cell / 2), QColor(Qt::darkGreen));
    // Nothing beyond the two cells.
    for (int y = 0; y < Grid.ImageHeight; ++y) {
        for (int x = 0; x < Grid.ImageWidth; ++x) {
            if (x < Cell || x >= 3 * Cell || y < Cell || y >= 2 * Cell) {
                // ASSERT ends the test at the first stray pixel; EXPECT could report thousands of
                // them.
                ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::darkGreen)) << x << "," << y;
            }
        }
    }
}

TEST_F(MarksTest, UpwardArrowsPointUpAndMovesOffTheGridAreLeftOut) {
    BoardMarks marks;
    marks.LastMoves.push_back({EntryOf(0, 0, 3, 2, 3, 1), Qt::blue});
    marks.LastMoves.push_back({EntryOf(0, 1, 3, 2, 4, 2), Qt::red});  // a column the grid lacks
    const QImage image = Paint(marks);
    // The arrow runs up from row 2 to row 1 in column 3, so it crosses their border at (105, 60).
    EXPECT_EQ(image.pixelColor(3 * Cell + Cell / 2, 2 * Cell), QColor(Qt::blue));
    for (int y = 0; y < Grid.ImageHeight; ++y) {
        for (int x = 4 * Cell; x < Grid.ImageWidth; ++x) {
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::darkGreen)) << x << "," << y;
        }
    }
}

TEST_F(MarksTest, AFortAndAPickedLineFrameTheirCells) {
    BoardMarks marks;
    MoveEntry fort = EntryOf(0, 0, 0, 0, 0, 0);
    fort.Made.Type = MoveType::Fort;
    marks.LastMoves.push_back({fort, Qt::yellow});
    marks.Picked = EntryOf(3, 1, 2, 2, 3, 2);
    const QImage image = Paint(marks);
    bool framed = false;
    // Scans the ten leftmost pixels of the cell's middle row, so the test does not depend on the
    // frame's exact inset or width.
    for (int x = 0; x < Cell / 3; ++x) {
        framed = framed || image.pixelColor(x, Cell / 2) == QColor(Qt::yellow);
    }
    EXPECT_TRUE(framed) << "the fort's cell has an edge in its seat's colour";
    EXPECT_EQ(image.pixelColor(Cell / 2, Cell / 2), QColor(Qt::darkGreen)) << "the digit's place";
    // Two mirrored points on the middle of row 2: x = 62 is two pixels in from the left edge of
    // the first cell, x = 117 two pixels in from the right edge of the second.
    const QColor picked = image.pixelColor(2 * Cell + 2, 2 * Cell + Cell / 2);
    const QColor other = image.pixelColor(3 * Cell + Cell - 3, 2 * Cell + Cell / 2);
    EXPECT_NE(picked, QColor(Qt::darkGreen));
    EXPECT_EQ(picked, other) << "both cells of the line are framed alike";
}

TEST_F(MarksTest, CellNamesGoAlongTheTopRowAndBesideTheGridWhereItHasRoom) {
    BoardMarks marks;
    marks.CellNames = true;
    const QImage named = Paint(marks);
    // True if any pixel differs from the background; x1 and y1 are outside the area, so
    // neighbouring cells can be asked about without overlap.
    auto changed = [&named](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (named.pixelColor(x, y) != QColor(Qt::darkGreen)) {
                    return true;
                }
            }
        }
        return false;
    };
    for (int x = 0; x < 4; ++x) {
        EXPECT_TRUE(changed(x * Cell, 0, (x + 1) * Cell, Cell / 2)) << "column " << x;
        EXPECT_EQ(named.pixelColor(x * Cell + Cell / 2, Cell / 2), QColor(Qt::darkGreen))
            << "the digit's place in column " << x;
    }
    for (int y = 0; y < 3; ++y) {
        EXPECT_TRUE(changed(4 * Cell, y * Cell, Grid.ImageWidth, (y + 1) * Cell)) << "row " << y;
    }
    EXPECT_FALSE(changed(0, Cell, 4 * Cell, 3 * Cell)) << "the cells below the top row";
    // The land bar takes the right half of the space beside the grid, the turn marker stands
    // in the middle of the left half.
    EXPECT_FALSE(changed(4 * Cell + 20, 0, Grid.ImageWidth, Grid.ImageHeight))
        << "clear of the turn marker and the land bar";

    // A grid that fills the image names its rows in the first column's corners, clear of the
    // digits in the middle.
    Grid.ImageWidth = 4 * Cell;
    // The image is now 120 pixels wide, exactly the four columns, with nothing left beside the
    // grid. The helper above still reads the wide picture, so this one is probed pixel by pixel.
    const QImage tight = Paint(marks);
    // The point (3, 56) lies in the lower left corner of row 1, which spans y from 30 to 59.
    EXPECT_NE(tight.pixelColor(3, 2 * Cell - 4), QColor(Qt::darkGreen));
    EXPECT_EQ(tight.pixelColor(Cell / 2, Cell + Cell / 2), QColor(Qt::darkGreen));
}
