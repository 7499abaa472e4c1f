// GameBoard::Reinforce: new units for every seat, weakest own stacks first.
#include "board/GameBoard.h"

namespace {

// Where each seat's scan starts: columns form the outer loop, rows the inner one.
struct ScanOrder {
    bool columnsDown;
    bool rowsDown;
};
constexpr ScanOrder kScanOrders[GameBoard::MaxPlayers] = {
    {true, true},    // bottom-right corner first
    {false, false},  // top-left
    {false, true},   // bottom-left
    {true, false},   // top-right
};

}  // namespace

int GameBoard::Reinforce() {
    const int w = GetWidth();
    const int h = GetHeight();
    for (int i = 0; i < NumPlayers; ++i) {
        const ScanOrder order = kScanOrders[i];
        const int code = i + 1;
        int n = PlayerLand[i] / 5 + 1;
        PlayerUnits[i] += n;
        // One pass per level, so every stack of L is raised before any stack of L + 1.
        for (int level = 0; n > 0;) {
            for (int cx = 0; cx < w && n > 0; ++cx) {
                const int x = order.columnsDown ? w - 1 - cx : cx;
                for (int cy = 0; cy < h && n > 0; ++cy) {
                    const int y = order.rowsDown ? h - 1 - cy : cy;
                    if (OwnerLayer.Get(x, y) == code && UnitLayer.Get(x, y) == level) {
                        UnitLayer.Set(x, y, level + 1);
                        --n;
                    }
                }
            }
            if (++level == MaxUnits) {
                PlayerUnits[i] -= n;  // no stack below 9 is left: the rest is lost
                n = 0;
            }
        }
    }
    return 0;
}
