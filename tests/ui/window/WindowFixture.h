// A main window made for drawing tests, and the screen's colours they look for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/BoardText.h"
#include "common/TestGames.h"
#include "ui/window/MainWindow.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"

// Colours as the screen shows them, written as red, green, blue.
inline constexpr TColor Aqua = RGBColor(0, 255, 255);
inline constexpr TColor DarkGreen = RGBColor(0, 128, 0);
inline constexpr TColor Yellow = RGBColor(255, 255, 0);
inline constexpr TColor Red = RGBColor(255, 0, 0);
inline constexpr TColor Teal = RGBColor(0, 128, 128);
inline constexpr TColor Fuchsia = RGBColor(255, 0, 255);
inline constexpr TColor Blue = RGBColor(0, 0, 255);
inline constexpr TColor Silver = RGBColor(192, 192, 192);
inline constexpr TColor Black = RGBColor(0, 0, 0);
inline constexpr TColor White = RGBColor(255, 255, 255);

// A main window, never shown, activated with a board image of 600 x 301 pixels: the cells of
// the boards below are set to 30 pixels, which leaves room for the land bar at the right.
class WindowTest : public ::testing::Test {
protected:
    static constexpr int W = 600;
    static constexpr int H = 301;
    static constexpr int Cell = 30;

    void SetUp() override {
        Main = std::make_unique<MainWindow>(G);
        Main->BoardImage->SetClientWidth(W);
        Main->BoardImage->SetClientHeight(H);
        Main->OnActivate(Main.get());
        ASSERT_NE(Main->View().Picture(), nullptr);
    }

    // Puts the game in place and redraws all of it with cells of Cell pixels.
    void Draw(GamePosition position) {
        G.SetPosition(std::move(position));
        Main->View().SetCellSize(Cell);
        Redraw();
    }
    void Draw(const std::string& board, int players) { Draw(GameOnBoard(board, players)); }

    void Redraw() {
        Main->View().Invalidate(true);
        Main->OnPaint(Main.get());
    }

    TColor Picture(int x, int y) const { return Main->View().Picture()->Pixel(x, y); }
    TColor Screen(int x, int y) const { return Main->BoardImage->Canvas()->Pixel(x, y); }

    Game G;
    std::unique_ptr<MainWindow> Main;
};
