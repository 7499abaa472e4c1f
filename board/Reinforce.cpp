// GameBoard::Reinforce: new units for every seat, weakest own stacks first.
#include "board/GameBoard.h"

// Seat i gets PlayerLand / 5 + 1 units, given out in passes over its scan order: the pass of
// level L raises every own stack of L by one, lowest level first, until the units run out; what
// finds no stack below 9 is lost. A pass of level L raises the cells that began at L or below, so
// one count of each seat's stacks by level says how many passes run whole (every cell that began
// below level K ends at K) and how many cells the last, partial pass raises: the first ones in
// scan order among those that began at K or below.
int GameBoard::Reinforce() {
    const int w = GetWidth();
    const int h = GetHeight();
    const int cells = w * h;
    const std::int32_t* owners = OwnerLayer.Data();
    std::int32_t* units = UnitLayer.MutableData();
    if (OwnerLayer.GetWidth() != w || OwnerLayer.GetHeight() != h || UnitLayer.GetWidth() != w ||
        UnitLayer.GetHeight() != h) {
        return 0;  // no board a game holds
    }

    // Stacks by seat and level, all seats in one pass.
    int atLevel[MaxPlayers][MaxUnits + 1] = {};
    for (int p = 0; p < cells; ++p) {
        const int code = owners[p];
        const int level = units[p];
        if (code >= 1 && code <= NumPlayers && level >= 0 && level <= MaxUnits) {
            ++atLevel[code - 1][level];
        }
    }

    int wholeLevel[MaxPlayers] = {};  // K: cells that began below it end at it
    int partial[MaxPlayers] = {};     // cells among those at K or below that gain one more
    int raised[MaxPlayers] = {};      // cells that began at K or below
    for (int i = 0; i < NumPlayers; ++i) {
        int n = PlayerLand[i] / 5 + 1;
        PlayerUnits[i] += n;
        int level = 0;
        int upTo = atLevel[i][0];  // cells that began at level or below
        while (level < MaxUnits && n >= upTo) {
            n -= upTo;
            ++level;
            upTo += atLevel[i][level];
        }
        if (level == MaxUnits) {
            PlayerUnits[i] -= n;
            n = 0;
        }
        wholeLevel[i] = level;
        partial[i] = n;
        raised[i] = level < MaxUnits ? upTo : upTo - atLevel[i][MaxUnits];
    }

    for (int i = 0; i < NumPlayers; ++i) {
        if (raised[i] == 0) {
            continue;
        }
        const int code = i + 1;
        const int level = wholeLevel[i];
        int left = partial[i];
        ScanInSeatOrder(i, [&](int x, int y) {
            const int p = x * h + y;
            if (owners[p] == code && units[p] >= 0 && units[p] <= level) {
                units[p] = level;
                if (left > 0) {
                    ++units[p];
                    --left;
                }
            }
            return true;
        });
    }
    return 0;
}
