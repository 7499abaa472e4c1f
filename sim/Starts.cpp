// Where the runner's seats start when no start is given.
#include "sim/Starts.h"

#include "game/Game.h"

std::optional<Cell> DefaultStart(const Game& game, int seat) {
    std::optional<Cell> start;
    game.Board().ScanInSeatOrder(seat, [&](int x, int y) {
        if (game.ValidStart({x, y})) {
            start = Cell{x, y};
        }
        return !start;
    });
    return start;
}
