// The board redrawn the canvas's quick way and the painter's way: the same pictures.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/RandomBoards.h"
#include "support/PictureDifference.h"
#include "ui/window/WindowFixture.h"

namespace {

// The off-screen picture and the screen's, the quick way first, then the painter's way.
struct Pictures {
    QImage OffScreen;
    QImage Screen;
};

Pictures Redraw(MainWindow& main, bool fast) {
    main.View().Picture()->Fast = fast;
    main.BoardImage->Canvas()->Fast = fast;
    main.View().Invalidate(true);
    main.OnPaint(&main);
    return {main.View().Picture()->Image().copy(), main.BoardImage->Canvas()->Image().copy()};
}

// Where the pictures redrawn the quick way first differ from the painter's way's; empty where
// they are the same.
std::string DifferenceBothWays(MainWindow& main) {
    const Pictures fast = Redraw(main, true);
    const Pictures plain = Redraw(main, false);
    if (std::string at = test::FirstDifference(fast.OffScreen, plain.OffScreen); !at.empty()) {
        return "off-screen picture: " + at;
    }
    const std::string at = test::FirstDifference(fast.Screen, plain.Screen);
    return at.empty() ? at : "screen picture: " + at;
}

// A main window, never shown, activated with a board image of the size given.
struct SizedWindow {
    Game G;
    MainWindow Main{G};
    SizedWindow(int width, int height) {
        Main.BoardImage->SetClientWidth(width);
        Main.BoardImage->SetClientHeight(height);
        Main.OnActivate(&Main);
    }
};

}  // namespace

// Boards of 1 to 60 cells a side with 2 to 4 seats of any colour, the selection anywhere, on
// pictures from tiny to large, with cells from none to more than fit.
TEST(FastDrawing, RandomBoardsRedrawToTheSamePictureBothWays) {
    struct Picture {
        int Width, Height;
    };
    const std::vector<Picture> pictures = {{1, 1},      {37, 23},    {130, 97},   {600, 301},
                                           {1000, 700}, {333, 1000}, {1920, 1080}};
    std::mt19937 random(424242);
    for (const Picture& picture : pictures) {
        SizedWindow window(picture.Width, picture.Height);
        Game& game = window.G;
        MainWindow& main = window.Main;
        ASSERT_NE(main.View().Picture(), nullptr);
        for (int round = 0; round < 30; ++round) {
            const int width = 1 + static_cast<int>(random() % 60);
            const int height = 1 + static_cast<int>(random() % 60);
            const int players = 2 + static_cast<int>(random() % 3);
            GamePosition position;
            position.Board = *MakeBoard(RandomPosition(random, width, height, players));
            position.SeatCount = players;
            for (int seat = 0; seat < 4; ++seat) {
                position.Seats[static_cast<std::size_t>(seat)] = std::make_unique<HumanPlayer>(
                    seat, static_cast<int>(random() % 5), "Seat " + std::to_string(seat));
            }
            position.CurrentSeat = static_cast<int>(random() % players);
            position.Selection = {static_cast<int>(random() % (width + 2)) - 1,
                                  static_cast<int>(random() % (height + 2)) - 1};
            game.SetPosition(std::move(position));
            // Mostly the size a resize gives, sometimes cells too big for the picture.
            int cell = picture.Height / height;
            if (random() % 4 == 0) {
                cell = static_cast<int>(random() % 40);
            }
            main.View().SetCellSize(cell);
            main.View().Picture()->SetFontSize((cell / 10) * 6);

            ASSERT_EQ(DifferenceBothWays(main), "")
                << width << " x " << height << " cells of " << cell << " on " << picture.Width
                << " x " << picture.Height << ", round " << round << ": "
                << BoardToText(game.Board());
        }
    }
}

// Every kind of cell (water, empty land, each seat's and nobody's, forts, all nine digits, the
// selection) at cell sizes from one pixel to large, odd and even, on a picture the grid fills,
// one it leaves room in, and one narrower and lower than the grid: the same pictures both ways.
TEST(FastDrawing, EveryKindOfCellAtEveryCellSizeRedrawsTheSameBothWays) {
    const std::string board =
        "a1 b2* ~  c3 d4  .5 | .6 a7 b8* ~  c9 d0* | d1 .0* a0 ~  ~  .2 | "
        "b3 c4 d5* .6 a7 b9 | ~  ~  c0 d8* .1 a2";
    struct Picture {
        int Width, Height;
    };
    const std::vector<Picture> pictures = {{400, 150}, {97, 61}, {20, 11}};
    const std::vector<int> cells = {1, 2, 3, 4, 5, 7, 8, 12, 16, 18, 20, 24, 25, 30, 31};
    for (const Picture& picture : pictures) {
        SizedWindow window(picture.Width, picture.Height);
        MainWindow& main = window.Main;
        ASSERT_NE(main.View().Picture(), nullptr);
        for (const int cell : cells) {
            window.G.SetPosition(
                GameOnBoard(board, 4, GameState::ChooseFrom, 0, 0, {cell % 6, cell % 5}));
            main.View().SetCellSize(cell);
            main.View().Picture()->SetFontSize((cell / 10) * 6);
            ASSERT_EQ(DifferenceBothWays(main), "")
                << "cells of " << cell << " on " << picture.Width << " x " << picture.Height;
        }
    }
}

// A count past the largest digit has no tile, and the cells are drawn one by one: each with its
// own look, not the one it had in the picture before.
TEST(FastDrawing, ACountPastTheDigitsRedrawsEveryCellAsItIsNow) {
    SizedWindow window(300, 200);
    for (const char* text : {"a1 b2 c3 | .4 a5* ~", "b9 ~ .0 | c7* a2 b1"}) {
        GamePosition position = GameOnBoard(text, 3);
        if (text[0] == 'b') {
            position.Board.SetUnits(0, 0, 12);
        }
        window.G.SetPosition(std::move(position));
        window.Main.View().SetCellSize(40);
        window.Main.View().Picture()->SetFontSize(24);
        ASSERT_EQ(DifferenceBothWays(window.Main), "") << text;
    }
}
