// The canvas's drawing calls, pixel for pixel: rectangles, ellipses, text, block copies, fonts.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "vcl/Graphics.h"

namespace {

// Draws on small canvases and checks what lands in the picture. Most tests set Pen.Color and
// Brush.Color, make a call and compare the rows of letters that Picture reads back through Pixel;
// those for text, ellipses and fonts look at single pixels or measures instead. Colours stay set
// on a canvas until they are changed, so the order of setting and drawing matters within a test.
// Each test builds its own canvases, so no drawing state passes from one to the next.
constexpr TColor Black = 0x000000;
constexpr TColor Red = RGBColor(255, 0, 0);
constexpr TColor Green = RGBColor(0, 128, 0);
constexpr TColor White = RGBColor(255, 255, 255);
constexpr TColor Teal = RGBColor(0, 128, 128);

// The picture as text: '.' black, 'P' the pen colour, 'B' the brush colour, '?' anything else.
std::vector<std::string> Picture(const TCanvas& canvas, TColor pen, TColor brush) {
    // The pen and brush arguments are only the key to the letters; they need not be the colours
    // the canvas holds now. Rows come first: the pixel at x, y is rows[y][x].
    std::vector<std::string> rows;
    for (int y = 0; y < canvas.Height(); ++y) {
        std::string row;
        for (int x = 0; x < canvas.Width(); ++x) {
            const TColor c = canvas.Pixel(x, y);
            // The order decides ties: black is tested first, so a black pen or brush shows as '.',
            // and where pen and brush are the same colour the letter is 'P'.
            row += c == Black ? '.' : c == pen ? 'P' : c == brush ? 'B' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Pen and brush both take the colour, since Rectangle draws its edge with the one and its inside
// with the other. Both stay set afterwards, so a test that needs other colours sets them after
// this call.
void Fill(TCanvas& canvas, TColor colour) {
    canvas.Pen.Color = colour;
    canvas.Brush.Color = colour;
    canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());
}

TEST(Canvas, NewPictureIsBlack) {
    TCanvas canvas(4, 3);
    EXPECT_EQ(Picture(canvas, Red, Green), (std::vector<std::string>{"....", "....", "...."}));
}

TEST(Canvas, RectangleLeavesItsRightAndBottomEdgesUnpainted) {
    TCanvas canvas(9, 7);
    canvas.Pen.Color = Red;
    canvas.Brush.Color = Green;
    // Covers x 1..6 and y 1..5, as 7 and 6 are excluded. The pen takes a border one pixel wide,
    // which leaves 4 by 3 pixels for the brush.
    canvas.Rectangle(1, 1, 7, 6);
    EXPECT_EQ(Picture(canvas, Red, Green), (std::vector<std::string>{
                                               ".........",
                                               ".PPPPPP..",
                                               ".PBBBBP..",
                                               ".PBBBBP..",
                                               ".PBBBBP..",
                                               ".PPPPPP..",
                                               ".........",
                                           }));
}

TEST(Canvas, RectangleCornersAreNormalisedAndEmptyBoxesPaintNothing) {
    TCanvas canvas(5, 4);
    canvas.Pen.Color = Red;
    canvas.Brush.Color = Green;
    // The swapped corners give x 1..3 and y 0..2, with a single brush pixel at 2, 1. Column 0 and
    // row 3 stay black, so paint from either empty box below would show there.
    canvas.Rectangle(4, 3, 1, 0);  // the same as (1, 0, 4, 3)
    canvas.Rectangle(0, 3, 5, 3);  // no height: a band of a player without land
    canvas.Rectangle(0, 0, 0, 4);  // no width
    EXPECT_EQ(Picture(canvas, Red, Green), (std::vector<std::string>{
                                               ".PPP.",
                                               ".PBP.",
                                               ".PPP.",
                                               ".....",
                                           }));
}

// A border one pixel wide uses up any box of one or two pixels in either direction: the box 3, 3,
// 7, 5 has rows 3 and 4 only, both of them edge, so no 'B' may appear.
TEST(Canvas, ThinRectanglesAreAllPen) {
    TCanvas canvas(8, 6);
    canvas.Pen.Color = Red;
    canvas.Brush.Color = Green;
    canvas.Rectangle(1, 1, 2, 2);  // one pixel
    canvas.Rectangle(3, 1, 7, 2);  // one row: a band one pixel high
    canvas.Rectangle(3, 3, 7, 5);  // two rows
    canvas.Rectangle(1, 3, 2, 6);  // one column
    EXPECT_EQ(Picture(canvas, Red, Green), (std::vector<std::string>{
                                               "........",
                                               ".P.PPPP.",
                                               "........",
                                               ".P.PPPP.",
                                               ".P.PPPP.",
                                               ".P......",
                                           }));
}

TEST(Canvas, EllipseStaysInsideItsBoxWithPenOutlineAndBrushInside) {
    TCanvas canvas(14, 12);
    canvas.Pen.Color = Red;
    canvas.Brush.Color = Green;
    canvas.Ellipse(1, 1, 13, 11);  // the box x 1..12, y 1..10
    const auto picture = Picture(canvas, Red, Green);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 14; ++x) {
            const bool inBox = x >= 1 && x <= 12 && y >= 1 && y <= 10;
            if (!inBox) {
                EXPECT_EQ(picture[y][x], '.') << "outside the box at " << x << ", " << y;
            }
        }
    }
    // The box's corner pixels are 1, 1 and 12, 10. They lie inside the box but outside the curve,
    // so they must still be black.
    EXPECT_EQ(picture[1][1], '.') << "the box's corner is outside the ellipse";
    EXPECT_EQ(picture[10][12], '.');
    EXPECT_EQ(picture[6][7], 'B') << "the middle is the brush";
    EXPECT_EQ(picture[1][6], 'P') << "the top edge is touched by the pen";
    EXPECT_EQ(picture[10][6], 'P') << "the last row of the box is the bottom of the ellipse";
    EXPECT_EQ(picture[5][1], 'P');
    EXPECT_EQ(picture[5][12], 'P');
}

TEST(Canvas, TextSitsTopLeftOnAnOpaqueBackgroundOfTheBrushColour) {
    TCanvas canvas(60, 50);
    Fill(canvas, Teal);
    canvas.SetFontSize(18);
    // The brush has to differ from the teal underneath, or the text's background could not be told
    // from pixels never painted.
    canvas.Brush.Color = White;
    // Measured after SetFontSize, because the box checked below is that of the font in force.
    const int w = canvas.TextWidth("0");
    const int h = canvas.TextHeight("0");
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    const int x = 10;
    const int y = 8;
    canvas.TextOut(x, y, "0");
    bool inked = false;
    for (int py = 0; py < canvas.Height(); ++py) {
        for (int px = 0; px < canvas.Width(); ++px) {
            const bool inBox = px >= x && px < x + w && py >= y && py < y + h;
            const TColor c = canvas.Pixel(px, py);
            if (!inBox) {
                // ASSERT stops at the first wrong pixel; EXPECT could report up to 3000 of them.
                ASSERT_EQ(c, Teal) << "outside the text's box at " << px << ", " << py;
            } else {
                ASSERT_NE(c, Teal) << "background left unpainted at " << px << ", " << py;
                // Glyph edges may blend black with white, so the box may hold other shades; one
                // wholly black pixel is enough to show that the glyph was drawn.
                inked = inked || c == Black;
            }
        }
    }
    EXPECT_TRUE(inked) << "the glyph is drawn in black";
    EXPECT_EQ(canvas.Pixel(x, y), White) << "the top-left corner is background";
    EXPECT_EQ(canvas.Pixel(x + w - 1, y + h - 1), White);
}

TEST(Canvas, TextAfterwardsLeavesRectanglesUnaffected) {
    TCanvas canvas(20, 20);
    canvas.Brush.Color = White;
    canvas.TextOut(0, 0, "1");
    // Pen and brush change only after the text, so the rectangle must take the new colours and not
    // those the text was drawn with. Its box is 3 by 3, which makes 11, 11 the only brush pixel.
    canvas.Pen.Color = Red;
    canvas.Brush.Color = Green;
    canvas.Rectangle(10, 10, 13, 13);
    EXPECT_EQ(canvas.Pixel(11, 11), Green);
    EXPECT_EQ(canvas.Pixel(10, 10), Red);
}

TEST(Canvas, FontPointsMapToPixelsAt96PerInch) {
    TCanvas canvas(10, 10);
    // At 96 pixels to the inch and 72 points to the inch, 18 points are 18 * 96 / 72 = 24 pixels;
    // 12 points are 16 and 36 points are 48.
    canvas.SetFontSize(18);
    EXPECT_EQ(canvas.FontSize(), 18);
    const int h18 = canvas.TextHeight("0");
    canvas.SetFontSize(12);
    const int h12 = canvas.TextHeight("0");
    canvas.SetFontSize(36);
    const int h36 = canvas.TextHeight("0");
    // A 24-pixel face is taller than 24 pixels from ascent to descent, but not by a third.
    EXPECT_GE(h18, 24);
    EXPECT_LT(h18, 32);
    EXPECT_LT(h12, h18);
    // Heights are whole pixels, so doubling the size doubles the height only to within rounding.
    EXPECT_NEAR(h36, 2 * h18, 2);
    // The ratio 12 : 18 is checked as 3 * h12 against 2 * h18, which avoids division; the
    // multiplication also enlarges the rounding, hence the wider tolerance.
    EXPECT_NEAR(h12 * 3, h18 * 2, 3);
    canvas.SetFontSize(0);
    EXPECT_EQ(canvas.FontSize(), 0);
    EXPECT_GT(canvas.TextHeight("0"), 0) << "0 leaves a usable default size";
}

TEST(Canvas, FillRectPaintsTheRectangleInTheColourAndLeavesPenAndBrush) {
    TCanvas canvas(6, 6);
    Fill(canvas, Red);
    // Both are set away from the red already painted, so a fill that used the pen or the brush
    // would show as 'B' instead of '.'.
    canvas.Pen.Color = Green;
    canvas.Brush.Color = Green;
    // Left, top, right, bottom, with the last two excluded: x 1..3 and y 2..4, all in the one
    // colour with no border.
    canvas.FillRect({1, 2, 4, 5}, 0x000000);
    EXPECT_EQ(Picture(canvas, Red, Green), (std::vector<std::string>{
                                               "PPPPPP",
                                               "PPPPPP",
                                               "P...PP",
                                               "P...PP",
                                               "P...PP",
                                               "PPPPPP",
                                           }));
    EXPECT_EQ(canvas.Pen.Color, Green);
    EXPECT_EQ(canvas.Brush.Color, Green);
    canvas.FillRect({-3, -3, 60, 60}, 0x000000);  // reaching past the picture
    EXPECT_EQ(Picture(canvas, Red, Green), std::vector<std::string>(6, "......"));
}

TEST(Canvas, SourceCopyTakesTheSameRectangleUnscaled) {
    TCanvas source(8, 6);
    source.Pen.Color = Red;
    source.Brush.Color = Green;
    source.Rectangle(0, 0, 8, 6);
    TCanvas dest(8, 6);
    // The rectangle lies within the source's red border, so it holds brush pixels only: x 2..5, y
    // 1..3. They land at the same place in dest, and the rest stays black.
    dest.CopyRect({2, 1, 6, 4}, source, {2, 1, 6, 4});
    EXPECT_EQ(Picture(dest, Red, Green), (std::vector<std::string>{
                                             "........",
                                             "..BBBB..",
                                             "..BBBB..",
                                             "..BBBB..",
                                             "........",
                                             "........",
                                         }));
    dest.CopyRect({0, 0, 8, 6}, source, {0, 0, 8, 6});
    EXPECT_EQ(Picture(dest, Red, Green), Picture(source, Red, Green));
}

TEST(Canvas, SourceCopyFromASmallerPictureCopiesOnlyWhatItHas) {
    TCanvas source(3, 3);
    Fill(source, Green);
    TCanvas dest(5, 5);
    Fill(dest, Red);
    // The source ends at 3, 3, so only that corner is copied. The remaining pixels keep dest's
    // red; they are neither blackened nor stretched over.
    dest.CopyRect({0, 0, 5, 5}, source, {0, 0, 5, 5});
    EXPECT_EQ(Picture(dest, Red, Green), (std::vector<std::string>{
                                             "BBBPP",
                                             "BBBPP",
                                             "BBBPP",
                                             "PPPPP",
                                             "PPPPP",
                                         }));
}

TEST(Canvas, ColoursAreLowByteRed) {
    TCanvas canvas(2, 2);
    canvas.Pen.Color = 0x00030201;  // red 1, green 2, blue 3
    canvas.Brush.Color = 0x00030201;
    // A box of 2 by 2 is all border, so each pixel has the pen's colour.
    canvas.Rectangle(0, 0, 2, 2);
    // Image holds Qt's order, with red in the higher byte, while Pixel gives back the TColor with
    // red in the lowest: the same pixel is qRgb(1, 2, 3) here and 0x00030201 there.
    EXPECT_EQ(canvas.Image().pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(canvas.Pixel(1, 1), 0x00030201u);
    // Coordinates outside the picture read as 0, the same value as a black pixel; y 2 is already
    // outside, as the height is 2.
    EXPECT_EQ(canvas.Pixel(-1, 0), 0u);
    EXPECT_EQ(canvas.Pixel(0, 2), 0u);
}

TEST(Canvas, EmptyPictureTakesEveryCallSafely) {
    TCanvas canvas(0, 0);
    canvas.Rectangle(0, 0, 5, 5);
    canvas.Ellipse(0, 0, 5, 5);
    canvas.TextOut(0, 0, "7");
    TCanvas other(4, 4);
    canvas.CopyRect({0, 0, 4, 4}, other, {0, 0, 4, 4});
    // The other direction: here the source is the picture without pixels.
    other.CopyRect({0, 0, 4, 4}, canvas, {0, 0, 4, 4});
    EXPECT_EQ(canvas.Width(), 0);
    EXPECT_EQ(canvas.Pixel(0, 0), 0u);
    // Measuring depends on the font and not on the picture, so it works with no pixels at all.
    EXPECT_GT(canvas.TextWidth("7"), 0);
}

}  // namespace
