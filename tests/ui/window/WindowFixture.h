// A main window made for drawing tests, and the screen's colours they look for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/BoardText.h"
#include "ui/Quorvane.h"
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
        Main = std::make_unique<TMain>();
        Main->Board->SetClientWidth(W);
        Main->Board->SetClientHeight(H);
        Main->FormActiveCB(Main.get());
        ASSERT_NE(Main->OffScreen, nullptr);
    }

    // Puts the board drawn as text in place and redraws all of it.
    void Draw(const std::string& board, int players) {
        Main->GameUnits = BoardFromText(board, players);
        Main->MapWidth = Main->GameUnits->GetWidth();
        Main->MapHeight = Main->GameUnits->GetHeight();
        Main->NumPlayers = players;
        Main->CellWidth = Cell;
        Main->CellHeight = Cell;
        Redraw();
    }

    void Redraw() {
        Main->NeedsRedraw = true;
        Main->FullRedraw = true;
        Main->PaintCB(Main.get());
    }

    TColor Picture(int x, int y) const { return Main->OffScreen->Pixel(x, y); }
    TColor Screen(int x, int y) const { return Main->Board->Canvas()->Pixel(x, y); }

    std::unique_ptr<TMain> Main;
};
