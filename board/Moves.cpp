// GameBoard::MoveUnits: merging, attacking and reclaiming water.
#include "board/GameBoard.h"

#include <algorithm>

int GameBoard::MoveUnits(int x1, int y1, int x2, int y2, int n) {
    const int s = UnitCounts.Get(x1, y1);
    const int d = UnitCounts.Get(x2, y2);
    const int a = Owners.Get(x1, y1) - 1;
    const int e = Owners.Get(x2, y2) - 1;
    const bool fort = IsFort(x2, y2);

    // Outside the caller's promises the totals below would be indexed out of range.
    if (a < 0 || a >= MaxPlayers || e >= MaxPlayers || !Terrain.Contains(x2, y2)) {
        return mrBadCount;
    }

    if (n < 1 || n > s) {
        return mrBadCount;
    }

    if (e == a) {
        if (d >= MaxUnits) {
            return mrFull;
        }
        const int moved = std::min(n, MaxUnits - d);
        UnitCounts.Set(x2, y2, d + moved);
        UnitCounts.Set(x1, y1, s - moved);
        return mrDone;
    }

    const int g = fort ? d + 2 : d;

    if (Terrain.Get(x2, y2) == tWater) {
        if (n < MaxUnits) {
            return mrNoReclaim;
        }
        // Reclaiming uses up the whole stack; the new land starts empty.
        UnitCounts.Set(x1, y1, 0);
        Terrain.Set(x2, y2, tLand);
        Owners.Set(x2, y2, a + 1);
        UnitCounts.Set(x2, y2, 0);
        PlayerUnits[a] -= MaxUnits;
        ++PlayerLand[a];
        ++LandCells;
        return mrReclaimed;
    }

    UnitCounts.Set(x1, y1, s - n);

    if (g < n) {
        if (n == MaxUnits && g == 1) {
            // n - g + 2 would be 10: the unit that does not fit goes back to the source.
            UnitCounts.Set(x2, y2, MaxUnits);
            UnitCounts.Set(x1, y1, 1);
        } else {
            UnitCounts.Set(x2, y2, g == 0 ? n : n - g + 2);
        }
        Owners.Set(x2, y2, a + 1);
        ++PlayerLand[a];
        if (e >= 0) {
            --PlayerLand[e];
        }
        if (g == 0) {
            return mrDone;  // walked in without a fight
        }
        PlayerUnits[a] += 2 - g;
        if (e >= 0) {
            PlayerUnits[e] -= d;
        }
        return mrCaptured;
    }

    if (g > n) {
        if (n == 1 && g >= MaxUnits) {
            --PlayerUnits[a];
            return mrDone;
        }
        // A fortified 8 or 9 would end above 9; the cell stops at 9.
        const int kept = std::min(g - n + 2, MaxUnits);
        UnitCounts.Set(x2, y2, kept);
        PlayerUnits[a] -= n;
        if (e >= 0) {
            PlayerUnits[e] += kept - d;
        }
        return mrDone;
    }

    // A tie leaves one survivor on each side.
    UnitCounts.Set(x1, y1, s - n + 1);
    UnitCounts.Set(x2, y2, 1);
    PlayerUnits[a] -= n - 1;
    if (e >= 0) {
        PlayerUnits[e] += 1 - d;
    }
    return mrDone;
}
