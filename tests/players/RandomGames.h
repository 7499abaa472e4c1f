// Whole games on a board set up at random, played go by go by the test's own seats.
#pragma once

#include <gtest/gtest.h>

#include "board/GameBoard.h"

// Seats go in turn from seat 0, every fifth round is reinforced, and the game ends when one seat
// alone holds land or after the goes given. go(seat, n) plays the n-th go of a seat that can
// move, on the board; a fatal failure in it ends the game.
template <typename Go>
void PlayGoes(GameBoard& board, int players, int goes, Go go) {
    int current = 0;
    int round = 0;
    for (int n = 0; n < goes; ++n) {
        int withLand = 0;
        for (int i = 0; i < players; ++i) {
            withLand += board.GetPlayerLand(i) > 0 ? 1 : 0;
        }
        if (withLand <= 1) {
            return;
        }
        if (board.PlayerStatus(current) == SeatStatus::CanMove) {
            go(current, n);
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        }
        current = (current + 1) % players;
        if (current == 0 && ++round % 5 == 0) {
            board.Reinforce();
        }
    }
}
