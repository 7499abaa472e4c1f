// HistoryReplay: a game played again from its history's beginning, entry by entry, apart from the
// game it came from: what review shows and what a loaded history is checked against.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "game/Game.h"
#include "game/History.h"

class HistoryReplay {
public:
    // The game as the history began; the history is copied and the program's random source is
    // left as it is.
    explicit HistoryReplay(const GameHistory& history);

    // Plays the next entry: false, with nothing done, when there is none left or the entry
    // does not do in this game what it did in its own (it was damaged, or the history is not
    // this game's).
    bool Step();
    // Plays entries until count are done or one fails: false where one failed.
    bool StepTo(std::size_t count);
    std::size_t Done() const { return Done_; }
    std::size_t Size() const { return History_.Size(); }
    const Game& Now() const { return *Game_; }

private:
    GameHistory History_;
    std::unique_ptr<Game> Game_;
    std::uint32_t Random_ = 1;  // the replay's own state of the random source
    std::size_t Done_ = 0;
};
