// The overlay's shapes: where the start cross and the target marks put their pixels, and where not.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "common/BoardText.h"
#include "ui/guide/HintOverlay.h"

namespace {

// Paints the overlay's shapes on a plain green image and reads the pixels back, so a shape is
// judged by where the green is gone and where it remains. A painting test makes its own Picture,
// draws through Draw, then asks At for one pixel or Changed for the number of altered pixels in a
// cell. Target marks are first derived from move previews on small boards and then painted.
const QRgb Green = qRgb(0, 128, 0);
constexpr TColor Seat = RGBColor(255, 255, 0);
constexpr int Cell = 30;

// A picture a column and a row larger than the grid, all green.
struct Picture {
    // The image is 150 by 120 pixels and the grid covers 120 by 90 of it. The spare column 4 and
    // row 3 catch paint that strays off the grid, which would otherwise be clipped unseen.
    QImage Image{5 * Cell, 4 * Cell, QImage::Format_RGB32};
    CellGrid Grid{Cell, Cell, 4, 3, 5 * Cell, 4 * Cell};
    Picture() { Image.fill(Green); }
    template <typename Paint>
    void Draw(Paint paint) {
        // The painter lives only as long as this call, so painting has ended before a test reads
        // the image.
        QPainter painter(&Image);
        paint(painter);
    }
    QRgb At(int x, int y) const { return Image.pixel(x, y); }
    int Changed(int cx, int cy) const {
        int n = 0;
        for (int x = cx * Cell; x < (cx + 1) * Cell; ++x) {
            for (int y = cy * Cell; y < (cy + 1) * Cell; ++y) {
                // The comparison adds 0 or 1, so a cell gives 0 to 900. The cell must lie inside
                // the image: columns 0 to 4, rows 0 to 3.
                n += At(x, y) != Green;
            }
        }
        return n;
    }
};

TEST(HintOverlay, AStartCrossOutlinesItsOuterEdgesOnTheGridOnly) {
    Picture p;
    // Column 3 is the grid's last, so the right arm would fall in column 4, which the image has
    // and the grid has not.
    p.Draw([&](QPainter& painter) { PaintStartCross(painter, p.Grid, 3, 1, Seat, true); });
    EXPECT_EQ(p.At(3 * Cell + 15, 0 * Cell + 3), qRgb(255, 255, 0)) << "the top arm's outer edge";
    EXPECT_EQ(p.At(2 * Cell + 3, 1 * Cell + 15), qRgb(255, 255, 0)) << "the left arm's outer edge";
    EXPECT_EQ(p.At(3 * Cell + 15, 1 * Cell + 15), Green) << "inside the cross";
    EXPECT_EQ(p.At(3 * Cell + 3, 1 * Cell + 15), Green) << "between centre and left arm";
    EXPECT_EQ(p.Changed(4, 1), 0) << "the right arm lies off the grid";
    // Cells diagonal to the centre belong to no arm and stay untouched.
    EXPECT_EQ(p.Changed(2, 0), 0);
    EXPECT_EQ(p.Changed(2, 2), 0);
    EXPECT_EQ(p.Changed(3, 3), 0) << "the bottom arm's row is off the grid";
    EXPECT_GT(p.Changed(3, 2), 0);
}

TEST(HintOverlay, AForbiddenStartIsCrossedOutAndAnAllowedOneIsNot) {
    Picture allowed;
    allowed.Draw(
        [&](QPainter& painter) { PaintStartCross(painter, allowed.Grid, 1, 1, Seat, true); });
    Picture refused;
    refused.Draw(
        [&](QPainter& painter) { PaintStartCross(painter, refused.Grid, 1, 1, Seat, false); });
    // Pixel 45, the middle of cell 1,1: the outline leaves it green, and only the crossing out of
    // a refused start reaches it.
    const int centre = Cell + Cell / 2;
    EXPECT_EQ(allowed.At(centre, centre), Green);
    EXPECT_NE(refused.At(centre, centre), Green);
}

TEST(HintOverlay, TargetMarksFollowTheOutcomeOfEachNeighbour) {
    const auto board = BoardFromText("a9 a3 | b2 ~ | ~ .0", 2);
    struct Case {
        int X, Y, Sent;
        TargetMark Mark;
    };
    // The neighbour at 1,0 is a3, so 5 more merge into 8; the one at 0,1 is b2, which 9 attack.
    // Sending 0 to the same b2 is refused, so the count matters as well as the target.
    for (const Case& c : {Case{1, 0, 5, TargetMark::Merge}, Case{0, 1, 9, TargetMark::Attack},
                          Case{0, 1, 0, TargetMark::Refused}}) {
        EXPECT_EQ(MarkFor(PreviewMove(*board, 0, 0, c.X, c.Y, c.Sent)), c.Mark);
    }
    // Water is refused to a stack of 8 and open to 9, and reclaiming shares the mark of an attack.
    EXPECT_EQ(MarkFor(PreviewMove(*BoardFromText("a8 ~"), 0, 0, 1, 0, 8)), TargetMark::Refused);
    EXPECT_EQ(MarkFor(PreviewMove(*BoardFromText("a9 ~"), 0, 0, 1, 0, 9)), TargetMark::Attack);

    Picture p;
    p.Draw([&](QPainter& painter) {
        PaintTargetMarks(painter, p.Grid,
                         {{1, 0, TargetMark::Merge, false},
                          {0, 1, TargetMark::Attack, true},
                          {2, 2, TargetMark::Refused, false},
                          {4, 0, TargetMark::Merge, false}});
    });
    EXPECT_EQ(p.At(1 * Cell + 15, 15), Green) << "a frame leaves the cell's digit alone";
    EXPECT_GT(p.Changed(2, 2), 0);
    EXPECT_NE(p.At(2 * Cell + 15, 2 * Cell + 15), Green) << "a refused move is crossed out";
    EXPECT_EQ(p.Changed(4, 0), 0) << "off the grid";
    EXPECT_EQ(p.Changed(0, 0), 0);
    // Both cells have a frame of their own, so the surplus of changed pixels comes from the flag
    // set on the mark at 0,1.
    EXPECT_GT(p.Changed(0, 1), p.Changed(1, 0)) << "the pointed cell has a second frame";
}

}  // namespace
