// A game for the game core's tests, the change records it sends, and ways of clicking on it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/BoardText.h"
#include "common/TestGames.h"
#include "game/Clicks.h"
#include "game/Game.h"

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        G.Watch([this](const GameChange& change) { Changes.push_back(change); });
    }

    // Puts the position in place and forgets the changes so far.
    void Start(GamePosition position) {
        G.SetPosition(std::move(position));
        Changes.clear();
    }
    void Start(const std::string& board, int seats, GameState state = GameState::ChooseFrom,
               int current = 0, int round = 0, Cell selection = {}) {
        Start(GameOnBoard(board, seats, state, current, round, selection));
    }

    // A click that must not read a count.
    ClickResult Click(int x, int y) {
        return ClickCell(G, {x, y},
                         [] {
                             ADD_FAILURE() << "the count was read";
                             return 0;
                         })
            .Click;
    }
    ClickResult Click(int x, int y, int count) { return ClickCell(G, {x, y}, Count(count)).Click; }
    // The source click, then the destination click with the count.
    ClickResult Play(int fromX, int fromY, int toX, int toY, int count) {
        Click(fromX, fromY);
        return Click(toX, toY, count);
    }

    // Special > Build Fort: a fort on the chosen source.
    bool BuildFort() { return G.Play(::Move::FortAt(G.Selection())).Accepted(); }

    std::string Board() const { return BoardToText(G.Board()); }

    Game G;
    std::vector<GameChange> Changes;
};
