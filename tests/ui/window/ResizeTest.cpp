// A resize: the board image follows the window, the cells follow its height, the digits the cells.
#include <gtest/gtest.h>

#include "ui/window/WindowFixture.h"

namespace {

// Sets the form's outer size so that its client area, below the menu bar, is width x height.
void SetClientSize(MainWindow& main, int width, int height) {
    main.SetBounds(0, 0, width, height + 100);
    const int menu = height + 100 - main.ClientHeight();
    main.SetBounds(0, 0, width, height + menu);
    ASSERT_EQ(main.ClientWidth(), width);
    ASSERT_EQ(main.ClientHeight(), height);
}

}  // namespace

TEST(ResizeTest, BeforeTheFirstActivationOnlyTheGeometryIsSetAndTheActivationDraws) {
    Game game;
    MainWindow main(game);
    SetClientSize(main, 900, 700);
    main.OnResize(&main);
    EXPECT_EQ(main.BoardImage->ClientWidth(), 900);
    EXPECT_EQ(main.BoardImage->ClientHeight(), 650);
    EXPECT_EQ(main.View().CellSize(), 32);
    EXPECT_EQ(main.View().Picture(), nullptr);
    EXPECT_EQ(main.StatusBar->PanelText(1), "Waiting For Game");

    // The activation that follows draws what the resize could not.
    main.OnActivate(&main);
    EXPECT_EQ(main.View().Picture()->Width(), 900);
    EXPECT_EQ(main.View().Picture()->Height(), 650);
    const TColor fill = game.Board().GetTerrain(3, 4) == tLand ? DarkGreen : Aqua;
    EXPECT_EQ(main.BoardImage->Canvas()->Pixel(3 * 32 + 16, 4 * 32 + 16), fill);
    EXPECT_EQ(main.StatusBar->PanelText(1), "It is Player 1's Go");
}

TEST(ResizeTest, CellsFollowTheHeightAndTheDigitFontTheCells) {
    Game game;
    MainWindow main(game);
    SetClientSize(main, 900, 700);
    main.OnResize(&main);
    main.OnActivate(&main);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ClientHeight << " high, " << c.Rows << " rows");
        std::string rows;
        for (int y = 0; y < c.Rows; ++y) {
            rows += y == 0 ? "" : " | ";
            for (int x = 0; x < c.Columns; ++x) {
                rows += x == 0 && y == 0 ? "a0 " : ".0 ";
            }
        }
        game.SetPosition(GameOnBoard(rows, 2));
        SetClientSize(main, c.ClientWidth, c.ClientHeight);
        main.OnResize(&main);
        const int w = c.ClientWidth;
        const int h = c.ClientHeight - 50;
        EXPECT_EQ(main.BoardImage->ClientWidth(), w);
        EXPECT_EQ(main.BoardImage->ClientHeight(), h);
        EXPECT_EQ(main.View().CellSize(), c.Cell);
        EXPECT_EQ(main.View().Picture()->FontSize(), c.Points);
        // The resize redrew at once: the own cell's colour is on the screen.
        EXPECT_EQ(main.BoardImage->Canvas()->Pixel(c.Cell / 2, c.Cell / 2), Yellow);
    }
}

TEST(ResizeTest, ShrinkingKeepsThePictureAtItsActivationSizeAndTheOldPixelsBeyond) {
    Game game;
    MainWindow main(game);
    SetClientSize(main, 900, 700);
    main.OnResize(&main);
    main.OnActivate(&main);
    TCanvas* screen = main.BoardImage->Canvas();
    // The land bar of the full-width image stands at the right edge.
    const TColor oldBar = screen->Pixel(890, 640);
    ASSERT_NE(oldBar, Black);

    SetClientSize(main, 500, 700);
    main.OnResize(&main);
    EXPECT_EQ(main.BoardImage->ClientWidth(), 500);
    EXPECT_EQ(screen->Pixel(890, 640), oldBar);
    EXPECT_EQ(main.View().Picture()->Width(), 900);
}
