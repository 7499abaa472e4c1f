// A resize: the board image follows the window, the cells fit it, the digits the cells, and the
// pictures the image.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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
    const TColor fill = game.Board().GetTerrain(3, 4) == Terrain::Land ? DarkGreen : Aqua;
    EXPECT_EQ(main.BoardImage->Canvas()->Pixel(3 * 32 + 16, 4 * 32 + 16), fill);
    EXPECT_EQ(main.StatusBar->PanelText(1), "Waiting For Game");
}

TEST(ResizeTest, CellsFitTheImageAndTheDigitFontTheCells) {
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
        {800, 650, 10, 6, 60, 36},   // 600 / 10
        {700, 305, 20, 30, 12, 6},   // 30 columns and the side fit in 700 pixels
        // The height alone would give 60 and 85: the grid would run off the image, the turn
        // marker over the land bar.
        {800, 650, 10, 24, 28, 12},
        {800, 650, 7, 7, 73, 42},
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

// The runs of colour along a row of the screen from x on, black left out: each colour with the
// length of its run and the black pixels before it.
struct Run {
    TColor Colour;
    int Length;
    int BlackBefore;
};
std::vector<Run> RunsAlong(const MainWindow& main, int y, int x) {
    TCanvas* screen = main.BoardImage->Canvas();
    std::vector<Run> runs;
    int black = 0;
    for (; x < screen->Width(); ++x) {
        const TColor c = screen->Pixel(x, y);
        if (c == Black) {
            ++black;
        } else if (!runs.empty() && runs.back().Colour == c && black == 0) {
            ++runs.back().Length;
        } else {
            runs.push_back({c, 1, black});
            black = 0;
        }
    }
    return runs;
}

// A game whose left half is neutral land and right half seat 0's, with a row of water at the
// bottom: the land bar shows seat 0's colour at its top and water at its bottom, where the turn
// marker (seat 0's go) stands beside it.
GamePosition HalfOwned(int columns, int rows) {
    std::string text;
    for (int y = 0; y < rows; ++y) {
        text += y == 0 ? "" : " | ";
        for (int x = 0; x < columns; ++x) {
            text += y == rows - 1      ? "~ "
                    : x == 0 && y == 0 ? "b0 "
                    : x < columns / 2  ? ".0 "
                                       : "a0 ";
        }
    }
    return GameOnBoard(text, 2);
}

// Down the marker's middle row right of the grid: the marker's inside in seat 0's colour, its
// frame, black, the bar's frame, then the bar's water: marker and bar apart, both in the image.
void ExpectGridMarkerAndBarSideBySide(const MainWindow& main, int columns, int rows) {
    const int cell = main.View().CellSize();
    const int w = main.BoardImage->ClientWidth();
    const int h = main.BoardImage->ClientHeight();
    ASSERT_GT(cell, 2);
    EXPECT_LE(cell * rows, h);
    EXPECT_LE(cell * columns, w) << "every column is on the image";
    const std::vector<Run> runs = RunsAlong(main, h - cell / 2, columns * cell);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].Colour, Yellow) << "the turn marker";
    EXPECT_EQ(runs[0].Length, cell - 2);
    EXPECT_EQ(runs[1].Colour, Aqua) << "the land bar's water";
    EXPECT_GE(runs[1].BlackBefore, 2) << "the marker's frame and the bar's stand apart";
    EXPECT_EQ(main.BoardImage->Canvas()->Pixel(w - 2, h / 4), Yellow)
        << "the land bar reaches the image's right edge";
}

TEST(ResizeTest, GridTurnMarkerAndLandBarStandSideBySideApart) {
    struct Case {
        int ClientWidth, ClientHeight, Columns, Rows;
        int Cell;  // that the height alone gives, where it fits
    };
    const Case cases[] = {
        {1280, 800, 60, 10, 0},    // the height alone: 18 of the 60 columns on the image
        {1280, 800, 8, 6, 0},      // the height alone: the marker over the bar's left edge
        {900, 700, 20, 20, 32},    // as before, where it fits
        {1920, 1130, 60, 60, 18},  // as before
    };
    Game game;
    MainWindow main(game);
    SetClientSize(main, 900, 700);
    main.OnResize(&main);
    main.OnActivate(&main);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Columns << " x " << c.Rows << " at " << c.ClientWidth
                                        << " x " << c.ClientHeight);
        game.SetPosition(HalfOwned(c.Columns, c.Rows));
        SetClientSize(main, c.ClientWidth, c.ClientHeight);
        main.OnResize(&main);
        if (c.Cell > 0) {
            EXPECT_EQ(main.View().CellSize(), c.Cell);
        }
        ExpectGridMarkerAndBarSideBySide(main, c.Columns, c.Rows);
    }
}

// Whatever the image's size at the first activation, the pictures take every later size: the
// new area is drawn and the marker stands whole on the image's bottom edge.
TEST(ResizeTest, ThePicturesFollowTheImageAsItGrowsAndShrinks) {
    Game game;
    MainWindow main(game);
    SetClientSize(main, 500, 350);
    main.OnResize(&main);
    main.OnActivate(&main);
    game.SetPosition(HalfOwned(12, 10));
    for (const auto& [w, h] : {std::pair{900, 700}, std::pair{1400, 1000}, std::pair{640, 480}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        SetClientSize(main, w, h);
        main.OnResize(&main);
        EXPECT_EQ(main.View().Picture()->Width(), w);
        EXPECT_EQ(main.View().Picture()->Height(), h - 50);
        EXPECT_EQ(main.BoardImage->Canvas()->Width(), w);
        EXPECT_EQ(main.BoardImage->Canvas()->Height(), h - 50);
        ExpectGridMarkerAndBarSideBySide(main, 12, 10);
    }
}

// A new or loaded game brings its own cell size: the digits take the size of the new cells, and
// each stays within its cell.
TEST(ResizeTest, DigitsFollowTheCellsOfANewGrid) {
    Game game;
    MainWindow main(game);
    SetClientSize(main, 900, 700);
    main.OnResize(&main);
    main.OnActivate(&main);
    ASSERT_EQ(main.View().Picture()->FontSize(), 18);

    // 60 x 60 cells of 10 pixels; one cell of eight units among empty neutral land.
    std::string text;
    for (int y = 0; y < 60; ++y) {
        text += y == 0 ? "" : " | ";
        for (int x = 0; x < 60; ++x) {
            text += x == 1 && y == 1 ? "a8 " : x == 0 && y == 0 ? "b0 " : ".0 ";
        }
    }
    game.SetPosition(GameOnBoard(text, 2));
    main.View().FitCells();  // as a new or a loaded game does
    main.View().Invalidate(true);
    main.OnPaint(&main);
    const int cell = main.View().CellSize();
    ASSERT_EQ(cell, 10);
    EXPECT_EQ(main.View().Picture()->FontSize(), 6);
    int spilt = 0;
    for (int y = 0; y < 6 * cell; ++y) {
        for (int x = 0; x < 6 * cell; ++x) {
            const bool inNeutralCell = (x / cell != 1 || y / cell != 1) && (x / cell || y / cell);
            const bool inside =
                x % cell != 0 && x % cell != cell - 1 && y % cell != 0 && y % cell != cell - 1;
            spilt += inNeutralCell && inside && main.BoardImage->Canvas()->Pixel(x, y) != DarkGreen;
        }
    }
    EXPECT_EQ(spilt, 0) << "pixels of the digit in the neighbouring cells";
}
