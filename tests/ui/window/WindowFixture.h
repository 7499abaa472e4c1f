// A main window made for drawing tests, and boards written as text for it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/Stream.h"
#include "board/Units.h"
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

// One row of text per board row, cells separated by blanks, two characters a cell:
//   "~~" water, ".n" neutral land with n units, "an".."dn" seat 0..3 with n units, and
//   "An".."Dn" the same cell with a fort.
// The totals are worked out from the cells, so the board passes its own consistency check.
inline std::unique_ptr<Units> BoardFromText(const std::vector<std::string>& rows, int players) {
    const int height = static_cast<int>(rows.size());
    std::vector<std::vector<std::string>> cells;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::vector<std::string> tokens;
        for (std::string token; in >> token;) {
            tokens.push_back(token);
        }
        cells.push_back(tokens);
    }
    const int width = static_cast<int>(cells.at(0).size());
    std::vector<int> owners, counts, terrain, forts;
    int landCells = 0;
    int playerUnits[4] = {};
    int playerLand[4] = {};
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const std::string& cell = cells.at(y).at(x);
            EXPECT_EQ(cell.size(), 2u) << "cell " << x << "," << y;
            const char kind = cell[0];
            const int n = cell[1] == '~' ? 0 : cell[1] - '0';
            int owner = 0;
            bool fort = false;
            if (kind >= 'a' && kind <= 'd') {
                owner = kind - 'a' + 1;
            } else if (kind >= 'A' && kind <= 'D') {
                owner = kind - 'A' + 1;
                fort = true;
            }
            const bool water = kind == '~';
            owners.push_back(owner);
            counts.push_back(n);
            terrain.push_back(water ? tWater : tLand);
            forts.push_back(fort ? 1 : 0);
            if (!water) {
                ++landCells;
            }
            if (owner > 0) {
                playerUnits[owner - 1] += n;
                ++playerLand[owner - 1];
            }
        }
    }
    std::ostringstream out;
    for (const std::vector<int>* layer : {&owners, &counts, &terrain}) {
        WriteInt32(out, height);
        WriteInt32(out, width);
        for (const int value : *layer) {
            WriteInt32(out, value);
        }
    }
    WriteInt32(out, landCells);
    for (const int units : playerUnits) {
        WriteInt32(out, units);
    }
    for (const int land : playerLand) {
        WriteInt32(out, land);
    }
    auto board = std::make_unique<Units>(width, height, players);
    std::istringstream in(out.str());
    board->Load(in);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            board->SetFort(x, y, forts[static_cast<std::size_t>(x * height + y)]);
        }
    }
    EXPECT_TRUE(board->CheckInvariants());
    return board;
}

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

    // Puts the board in place and redraws all of it.
    void Draw(const std::vector<std::string>& rows, int players) {
        Main->GameUnits = BoardFromText(rows, players);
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
