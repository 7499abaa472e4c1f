// The game's round by round totals.
#include "ui/follow/RoundHistory.h"

#include <algorithm>

#include "board/GameBoard.h"

// Record indexes a sample's four places with this count, so the upper limit must not go beyond
// four.
void RoundHistory::Start(int seats) {
    Seats_ = std::clamp(seats, 0, GameBoard::MaxPlayers);
    Samples_.clear();
}

void RoundHistory::Record(int round, const GameBoard& board) {
    RoundSample sample;
    sample.Round = round;
    // Seats the board does not have keep totals of zero.
    const int seats = std::min(Seats_, board.GetNumPlayers());
    for (int i = 0; i < seats; ++i) {
        sample.Land[static_cast<std::size_t>(i)] = board.GetPlayerLand(i);
        sample.Units[static_cast<std::size_t>(i)] = board.GetPlayerUnits(i);
    }
    // Only the last sample is compared, so rounds must be recorded in rising order.
    if (!Samples_.empty() && Samples_.back().Round == round) {
        Samples_.back() = sample;
    } else {
        Samples_.push_back(sample);
    }
}

void RoundHistory::Rewind(int round) {
    std::erase_if(Samples_, [round](const RoundSample& sample) { return sample.Round > round; });
}
