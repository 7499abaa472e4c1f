// A resize: the board image follows the window, the cells follow its height, the digits the cells.
#include <gtest/gtest.h>

#include "ui/window/WindowFixture.h"

namespace {

// Sets the form's outer size so that its client area, below the menu bar, is width x height.
void SetClientSize(TMain& main, int width, int height) {
    main.SetBounds(0, 0, width, height + 100);
    const int menu = height + 100 - main.ClientHeight();
    main.SetBounds(0, 0, width, height + menu);
    ASSERT_EQ(main.ClientWidth(), width);
    ASSERT_EQ(main.ClientHeight(), height);
}

}  // namespace

TEST(ResizeTest, BeforeTheFirstActivationOnlyTheGeometryAndTheRequestAreSet) {
    TMain main;
    SetClientSize(main, 900, 700);
    main.ResizeCB(&main);
    EXPECT_EQ(main.Board->ClientWidth(), 900);
    EXPECT_EQ(main.Board->ClientHeight(), 650);
    EXPECT_EQ(main.BoardRect, (TRect{0, 0, 900, 650}));
    EXPECT_EQ(main.CellHeight, 32);
    EXPECT_EQ(main.CellWidth, 32);
    EXPECT_EQ(main.DirtyRect, (TRect{21 * 32, 0, 900, 650}));
    EXPECT_TRUE(main.NeedsRedraw);
    EXPECT_TRUE(main.FullRedraw);
    EXPECT_EQ(main.OffScreen, nullptr);
    EXPECT_EQ(main.StatusBar->PanelText(1), "Waiting For Game");

    // The activation that follows draws what the resize could not.
    main.FormActiveCB(&main);
    EXPECT_FALSE(main.NeedsRedraw);
    EXPECT_FALSE(main.FullRedraw);
    EXPECT_EQ(main.OffScreen->Width(), 900);
    EXPECT_EQ(main.OffScreen->Height(), 650);
    const TColor fill = main.GameUnits->GetTerrain(3, 4) == tLand ? DarkGreen : Aqua;
    EXPECT_EQ(main.Board->Canvas()->Pixel(3 * 32 + 16, 4 * 32 + 16), fill);
    EXPECT_EQ(main.StatusBar->PanelText(1), "It is Player 1's Go");
}

TEST(ResizeTest, CellsFollowTheHeightAndTheDigitFontTheCells) {
    TMain main;
    SetClientSize(main, 900, 700);
    main.ResizeCB(&main);
    main.FormActiveCB(&main);
    struct Case {
        int ClientWidth, ClientHeight, Rows, Columns;
        int Cell, Points;
    };
    const Case cases[] = {
        {900, 700, 20, 20, 32, 18},  // 650 / 20
        {900, 240, 20, 20, 9, 0},    // cells under 10 pixels leave the size to the platform
        {800, 650, 10, 24, 60, 36},  // 600 / 10
        {800, 650, 7, 7, 85, 48},    // 600 / 7, rounded down
        {700, 305, 20, 30, 12, 6},   // a grid wider than the image
        {700, 305, 0, 5, 255, 150},  // no rows: taken as one rather than divided by
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ClientHeight << " high, " << c.Rows << " rows");
        SetClientSize(main, c.ClientWidth, c.ClientHeight);
        main.MapHeight = c.Rows;
        main.MapWidth = c.Columns;
        main.ResizeCB(&main);
        const int w = c.ClientWidth;
        const int h = c.ClientHeight - 50;
        EXPECT_EQ(main.Board->ClientWidth(), w);
        EXPECT_EQ(main.Board->ClientHeight(), h);
        EXPECT_EQ(main.BoardRect, (TRect{0, 0, w, h}));
        EXPECT_EQ(main.CellHeight, c.Cell);
        EXPECT_EQ(main.CellWidth, c.Cell);
        EXPECT_EQ(main.DirtyRect, (TRect{(c.Columns + 1) * c.Cell, 0, w, h}));
        EXPECT_EQ(main.OffScreen->FontSize(), c.Points);
        // The resize redrew at once.
        EXPECT_FALSE(main.NeedsRedraw);
        EXPECT_FALSE(main.FullRedraw);
    }
}

TEST(ResizeTest, ShrinkingKeepsThePictureAtItsActivationSizeAndTheOldPixelsBeyond) {
    TMain main;
    SetClientSize(main, 900, 700);
    main.ResizeCB(&main);
    main.FormActiveCB(&main);
    TCanvas* screen = main.Board->Canvas();
    // The land bar of the full-width image stands at the right edge.
    const TColor oldBar = screen->Pixel(890, 640);
    ASSERT_NE(oldBar, Black);

    SetClientSize(main, 500, 700);
    main.ResizeCB(&main);
    EXPECT_EQ(main.BoardRect, (TRect{0, 0, 500, 650}));
    EXPECT_EQ(main.BaseRect, (TRect{0, 0, 900, 650}));
    EXPECT_EQ(screen->Pixel(890, 640), oldBar);
    EXPECT_EQ(main.OffScreen->Width(), 900);
}
