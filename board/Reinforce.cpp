// GameBoard::Reinforce: new units for every seat, weakest own stacks first.
#include "board/GameBoard.h"

int GameBoard::Reinforce() {
    for (int i = 0; i < NumPlayers; ++i) {
        const int code = i + 1;
        int n = PlayerLand[i] / 5 + 1;
        PlayerUnits[i] += n;
        // One pass per level, so every stack of L is raised before any stack of L + 1.
        for (int level = 0; n > 0;) {
            ScanInSeatOrder(i, [&](int x, int y) {
                if (OwnerLayer.Get(x, y) == code && UnitLayer.Get(x, y) == level) {
                    UnitLayer.Set(x, y, level + 1);
                    --n;
                }
                return n > 0;
            });
            if (++level == MaxUnits) {
                PlayerUnits[i] -= n;  // no stack below 9 is left: the rest is lost
                n = 0;
            }
        }
    }
    return 0;
}
