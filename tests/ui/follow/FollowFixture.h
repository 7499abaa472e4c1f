// A main window with a pace timer the test fires by hand, and games put in place from text boards.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/TestGames.h"
#include "ui/follow/HandTimer.h"
#include "ui/follow/MoveList.h"
#include "ui/follow/Pace.h"
#include "ui/follow/PlayFollower.h"
#include "ui/window/MainWindow.h"

// Seats 0.. of the position become computers of the tempers given.
void MakeComputers(GamePosition& position, const std::vector<int>& tempers);

class FollowTest : public ::testing::Test {
protected:
    static constexpr int CellPixels = 30;

    void SetUp() override;
    void TearDown() override;

    PlayFollower& Follow() { return Main->Following(); }
    // The game in place, followed from its start (an empty list, no marks), and its seat's go
    // begun.
    void StartGame(GamePosition position);
    void Click(int x, int y);
    void Play(int fromX, int fromY, int toX, int toY, int count);
    // One idle call, then the pace's wait ended if one was armed.
    void Tick();
    // Ticks until the game waits for a person, is over, or ticks run out.
    void PlayComputers(int maxTicks);
    bool Key(int key);

    std::vector<std::string> Lines() const;
    std::string Board() const { return BoardToText(G.Board()); }

    Game G;
    std::unique_ptr<MainWindow> Main;
    HandTimer* Timer = nullptr;
};
