// The board's picture: cell colours, borders, forts, digits, the land bar and the turn marker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/window/WindowFixture.h"

namespace {

struct Box {
    int Left, Top, Right, Bottom;  // Right and Bottom just outside
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

}  // namespace

class DrawingTest : public WindowTest {
protected:
    // Where the digits of cell (x, y) go: centred by the measure of "0".
    Box DigitBox(int x, int y) const {
        const int w0 = Main->View().Picture()->TextWidth("0");
        const int h0 = Main->View().Picture()->TextHeight("0");
        const int left = x * Cell + (Cell - w0) / 2;
        const int top = y * Cell + (Cell - h0) / 2;
        return {left, top, left + w0, top + h0};
    }

    // The smallest box holding every pixel of the colour within the region.
    Box Extent(TColor colour, const Box& region) const {
        Box found{region.Right, region.Bottom, region.Left, region.Top};
        for (int x = region.Left; x < region.Right; ++x) {
            for (int y = region.Top; y < region.Bottom; ++y) {
                if (Picture(x, y) == colour) {
                    found.Left = std::min(found.Left, x);
                    found.Top = std::min(found.Top, y);
                    found.Right = std::max(found.Right, x + 1);
                    found.Bottom = std::max(found.Bottom, y + 1);
                }
            }
        }
        return found;
    }

    void ExpectInsideOfCell(int cx, int cy, TColor colour) const {
        int wrong = 0;
        for (int x = cx * Cell + 1; x < (cx + 1) * Cell - 1; ++x) {
            for (int y = cy * Cell + 1; y < (cy + 1) * Cell - 1; ++y) {
                wrong += Picture(x, y) != colour;
            }
        }
        EXPECT_EQ(wrong, 0) << "cell " << cx << "," << cy;
    }
};

TEST_F(DrawingTest, CellsAreFilledByTerrainOwnerAndSeatColourWithNoDigitForNoUnits) {
    Draw(".0 ~ a0 b0 c0 d0", 4);
    struct Case {
        int X;
        TColor Fill;
    };
    for (const Case& c : std::vector<Case>{
             {0, DarkGreen}, {1, Aqua}, {2, Yellow}, {3, Red}, {4, Teal}, {5, Fuchsia}}) {
        ExpectInsideOfCell(c.X, 0, c.Fill);
    }
    G.RecolourSeat(3, 4);
    Redraw();
    ExpectInsideOfCell(5, 0, Blue);
}

TEST_F(DrawingTest, SelectedCellHasAWhiteBorderAndEveryOtherCellABlackOne) {
    const std::string board =
        ".0 ~  .0 | "
        "a0 .0 b0 | "
        "~  a0 .0";
    for (const auto& [selX, selY] : std::vector<std::pair<int, int>>{{2, 1}, {0, 0}, {1, 2}}) {
        Draw(GameOnBoard(board, 2, GameState::ChooseFrom, 0, 0, {selX, selY}));
        for (int cx = 0; cx < 3; ++cx) {
            for (int cy = 0; cy < 3; ++cy) {
                const TColor pen = cx == selX && cy == selY ? White : Black;
                const int x1 = cx * Cell, y1 = cy * Cell, x2 = x1 + Cell - 1, y2 = y1 + Cell - 1;
                int wrong = 0;
                for (int i = 0; i < Cell; ++i) {
                    wrong += Picture(x1 + i, y1) != pen;
                    wrong += Picture(x1 + i, y2) != pen;
                    wrong += Picture(x1, y1 + i) != pen;
                    wrong += Picture(x2, y1 + i) != pen;
                }
                EXPECT_EQ(wrong, 0)
                    << "cell " << cx << "," << cy << " selected " << selX << "," << selY;
            }
        }
    }
}

TEST_F(DrawingTest, FortIsADiscInTheCellColourOnASilverSquareWithTheDigitOnIt) {
    Draw(".0 a0* b5*", 2);
    for (const auto& [cx, fill] : std::vector<std::pair<int, TColor>>{{1, Yellow}, {2, Red}}) {
        const int x1 = cx * Cell;
        for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{1, 1}, {28, 1}, {1, 28}}) {
            EXPECT_EQ(Picture(x1 + dx, dy), Silver) << "corner of cell " << cx;
        }
        EXPECT_EQ(Picture(x1 + 3, 15), fill) << "left of the disc in cell " << cx;
        EXPECT_EQ(Picture(x1 + 15, 3), fill) << "top of the disc in cell " << cx;
    }
    EXPECT_EQ(Picture(Cell + 15, 15), Yellow);

    // The digit's background is the cell's colour even where its box reaches past the disc.
    const Box digit = DigitBox(2, 0);
    const double dx = digit.Left + 0.5 - (2 * Cell + Cell / 2.0);
    const double dy = digit.Top + 0.5 - Cell / 2.0;
    ASSERT_GT(dx * dx + dy * dy, (Cell / 2.0) * (Cell / 2.0)) << "the box lies within the disc";
    int silver = 0;
    for (int x = digit.Left; x < digit.Right; ++x) {
        for (int y = std::max(digit.Top, 1); y < std::min(digit.Bottom, Cell - 1); ++y) {
            silver += Picture(x, y) == Silver;
        }
    }
    EXPECT_EQ(silver, 0);
    EXPECT_EQ(Picture(digit.Left, std::max(digit.Top, 1)), Red);
}

TEST_F(DrawingTest, DigitIsCentredInItsCellByTheMeasureOfZero) {
    Draw(".0 .1 a7 b9", 2);
    const int w0 = Main->View().Picture()->TextWidth("0");
    const int h0 = Main->View().Picture()->TextHeight("0");
    ASSERT_GT(w0, 0);
    ASSERT_GT(h0, 0);
    struct Case {
        int X;
        const char* Text;
        TColor Fill;
    };
    for (const Case& c : std::vector<Case>{{1, "1", DarkGreen}, {2, "7", Yellow}, {3, "9", Red}}) {
        // The same cell drawn on its own, with the digit where it belongs.
        TCanvas expected(Cell, Cell);
        expected.SetFontSize(18);
        expected.Pen.Color = Black;
        expected.Brush.Color = c.Fill;
        expected.Rectangle(0, 0, Cell, Cell);
        expected.TextOut((Cell - w0) / 2, (Cell - h0) / 2, c.Text);

        const Box digit = DigitBox(c.X, 0);
        int different = 0;
        int ink = 0;
        int inkOutside = 0;
        for (int x = 1; x < Cell - 1; ++x) {
            for (int y = 1; y < Cell - 1; ++y) {
                const TColor pixel = Picture(c.X * Cell + x, y);
                different += pixel != expected.Pixel(x, y);
                if (pixel != c.Fill) {
                    ++ink;
                    inkOutside += !digit.Contains(c.X * Cell + x, y);
                }
            }
        }
        EXPECT_EQ(different, 0) << "digit " << c.Text;
        EXPECT_GT(ink, 0) << "digit " << c.Text;
        EXPECT_EQ(inkOutside, 0) << "digit " << c.Text;
    }
}

// 12 cells on a 301-pixel image: each cell is worth 301 / 12 = 25.08 pixels of the bar.
const std::string BarBoard =
    "a0 b0 b0 .0 | "
    ".0 .0 ~  ~  | "
    "~  ~  ~  ~";

TEST_F(DrawingTest, LandBarBandsEndWhereTheirTruncatedSumsDo) {
    Draw(BarBoard, 2);
    // The gap right of the grid is 600 - 4 * 30 = 480; the bar takes its right half.
    const int left = 360;
    const int middle = 480;
    struct Band {
        int Top, Bottom;
        TColor Fill;
    };
    // 1, 2, 3 and 6 cells; each end is truncated before the next band adds to it, so the bar
    // stops at 300, one pixel short of the bottom, where one sum over all would give 301.
    const std::vector<Band> bands = {
        {0, 25, Yellow}, {25, 75, Red}, {75, 150, DarkGreen}, {150, 300, Aqua}};
    for (const Band& band : bands) {
        EXPECT_EQ(Picture(middle, band.Top), Black) << "top of band " << band.Top;
        EXPECT_EQ(Picture(middle, band.Top + 1), band.Fill) << "band " << band.Top;
        EXPECT_EQ(Picture(middle, band.Bottom - 2), band.Fill) << "band " << band.Top;
        EXPECT_EQ(Picture(middle, band.Bottom - 1), Black) << "bottom of band " << band.Top;
        EXPECT_EQ(Picture(left, band.Top + 2), Black);
        EXPECT_EQ(Picture(left + 1, band.Top + 2), band.Fill);
        EXPECT_EQ(Picture(W - 1, band.Top + 2), Black);
        EXPECT_EQ(Picture(W - 2, band.Top + 2), band.Fill);
    }
    EXPECT_EQ(Picture(middle, 300), Black);
    EXPECT_EQ(Picture(left - 1, 10), Black);
}

TEST_F(DrawingTest, LandBarScaleIsHeldInSinglePrecision) {
    // 200 pixels over 24 cells is 8.33333302 in single precision, a little under the true
    // scale: 15 cells end the first band at 124.9999952, truncated to 124, where a scale held
    // in double (8.333333333333334) would reach 125.
    Main->BoardImage->SetClientHeight(200);
    Draw(
        "a0 a0 a0 a0 a0 a0 | "
        "a0 a0 a0 a0 a0 a0 | "
        "a0 a0 a0 ~  ~  ~  | "
        "~  ~  ~  ~  ~  ~",
        2);
    // The gap right of the grid is 600 - 6 * 30 = 420; the bar takes its right half.
    const int middle = 600 - 210 / 2;
    EXPECT_EQ(Picture(middle, 122), Yellow);
    EXPECT_EQ(Picture(middle, 123), Black);  // the first band's bottom border
    EXPECT_EQ(Picture(middle, 124), Black);  // the water band's top border
    EXPECT_EQ(Picture(middle, 125), Aqua);
}

TEST_F(DrawingTest, TurnMarkerIsACellSizedBoxOnTheBottomEdgeMidwayToTheBar) {
    // Its left edge: 4 * 30 + (480 - 240) / 2 = 240; it stands on the bottom edge, 301.
    const Box region{125, 200, 355, H};
    for (const auto& [seat, fill] : std::vector<std::pair<int, TColor>>{{0, Yellow}, {1, Red}}) {
        Draw(GameOnBoard(BarBoard, 2, GameState::ChooseFrom, seat));
        const Box found = Extent(fill, region);
        EXPECT_EQ(found.Left, 241) << "seat " << seat;
        EXPECT_EQ(found.Top, H - Cell + 1) << "seat " << seat;
        EXPECT_EQ(found.Right, 269) << "seat " << seat;
        EXPECT_EQ(found.Bottom, H - 1) << "seat " << seat;
        EXPECT_EQ(Picture(240, H - Cell), Black);
        EXPECT_EQ(Picture(269, H - 1), Black);
    }
}

TEST_F(DrawingTest, RedrawWithoutARequestLeavesPictureScreenAndStatusBarAsTheyWere) {
    Draw(BarBoard, 2);
    std::vector<TColor> picture, screen;
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            picture.push_back(Picture(x, y));
            screen.push_back(Screen(x, y));
        }
    }
    ASSERT_EQ(picture, screen);
    std::vector<std::string> panels;
    for (int i = 0; i < Main->StatusBar->PanelCount(); ++i) {
        panels.push_back(Main->StatusBar->PanelText(i));
    }

    // A change of the game that nobody asked to draw, then a paint from the window system.
    G.SetPosition(GameOnBoard("b9 b9 b9 b9 | b9 b9 b9 b9 | b9 b9 b9 b9", 2, GameState::ChooseFrom,
                              1, 7, {3, 0}));
    Main->OnPaint(Main.get());

    std::vector<TColor> pictureAfter, screenAfter;
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            pictureAfter.push_back(Picture(x, y));
            screenAfter.push_back(Screen(x, y));
        }
    }
    EXPECT_TRUE(pictureAfter == picture);
    EXPECT_TRUE(screenAfter == screen);
    for (int i = 0; i < Main->StatusBar->PanelCount(); ++i) {
        EXPECT_EQ(Main->StatusBar->PanelText(i), panels[i]) << "panel " << i;
    }

    // A partial redraw still brings the whole activation-sized picture to the screen.
    Main->View().Invalidate(false);
    Main->OnPaint(Main.get());
    EXPECT_EQ(Screen(2 * Cell + 2, 2), Red);
    EXPECT_EQ(Screen(480, 100), Red);
    EXPECT_EQ(Main->StatusBar->PanelText(0), "Turn: 7");
}

TEST_F(DrawingTest, ColourIndexOutOfRangeOrNoCurrentSeatNeverReadsPastTheTable) {
    for (const int current : {9, -1}) {
        GamePosition position = GameOnBoard("a0 b0 c0 .0", 3, GameState::ChooseFrom, current);
        position.Seats[0]->SetColour(-3);
        position.Seats[1]->SetColour(9);
        Draw(std::move(position));
        ExpectInsideOfCell(0, 0, Yellow);
        ExpectInsideOfCell(1, 0, Blue);
        ExpectInsideOfCell(2, 0, Teal);
        // No seat to show: no turn marker.
        int coloured = 0;
        for (int x = G.Board().GetWidth() * Cell; x < 355; ++x) {
            for (int y = 200; y < H; ++y) {
                coloured += Picture(x, y) != Black;
            }
        }
        EXPECT_EQ(coloured, 0) << "seat " << current;
    }
}
