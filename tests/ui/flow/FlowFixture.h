// The main window of the game flow tests, activated, with games set up from text boards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FlowSeats.h"
#include "common/BoardText.h"
#include "ui/Quorvane.h"

class FlowTest : public ::testing::Test {
protected:
    static constexpr int Cell = 30;

    void SetUp() override;
    void TearDown() override;

    // A running game on the board drawn as text: human seats "Player 1".. with colours 0.., seat
    // 0 to move, cells of Cell pixels.
    void StartGame(const std::string& board, int seats);
    // Puts a player into a seat of the running game.
    void Seat(int i, std::unique_ptr<Player> player) {
        Main->Players[static_cast<std::size_t>(i)] = std::move(player);
    }
    // The current seat's go begins, as after the previous go.
    void BeginGo() {
        Main->GameState = Main->Players[Main->CurrentPlayer]->TakeTurn(Main->GameUnits.get());
    }

    // A mouse press in the middle of cell (x, y), delivered the way the message loop does.
    void Click(int x, int y) {
        ClickPixel(x * Main->CellWidth + Main->CellWidth / 2,
                   y * Main->CellHeight + Main->CellHeight / 2);
    }
    void ClickPixel(int X, int Y);
    // Source click, the count typed, destination click.
    void Move(int fromX, int fromY, int toX, int toY, const std::string& count);
    // One call of the idle handler, delivered the way the message loop does.
    void Idle();

    std::string Board() const { return BoardToText(*Main->GameUnits); }

    std::unique_ptr<TMain> Main;
};
