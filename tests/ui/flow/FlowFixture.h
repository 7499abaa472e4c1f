// The main window of the play tests, activated, with games put in place from text boards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/BoardText.h"
#include "common/TestGames.h"
#include "ui/window/MainWindow.h"
#include "vcl/Controls.h"

class FlowTest : public ::testing::Test {
protected:
    static constexpr int CellPixels = 30;

    void SetUp() override;
    void TearDown() override;

    // Puts the game in place with cells of CellPixels pixels.
    void StartGame(GamePosition position);
    void StartGame(const std::string& board, int seats) { StartGame(GameOnBoard(board, seats)); }

    // A mouse press in the middle of cell (x, y), delivered the way the message loop does.
    void Click(int x, int y) {
        ClickPixel(x * CellPixels + CellPixels / 2, y * CellPixels + CellPixels / 2);
    }
    void ClickPixel(int X, int Y);
    // Source click, the count typed, destination click.
    void Play(int fromX, int fromY, int toX, int toY, const std::string& count);
    // One call of the idle handler, delivered the way the message loop does.
    void Idle();

    std::string Board() const { return BoardToText(G.Board()); }
    // The screen's picture, to see whether something was drawn.
    std::vector<TColor> Screen() const;

    Game G;
    std::unique_ptr<MainWindow> Main;
};
