// GameBoard::MoveUnits: merging, attacking and reclaiming water.
#include "board/GameBoard.h"

#include <algorithm>

MoveResult GameBoard::MoveUnits(int x1, int y1, int x2, int y2, int n) {
    const int s = UnitLayer.Get(x1, y1);
    const int d = UnitLayer.Get(x2, y2);
    const int a = OwnerLayer.Get(x1, y1) - 1;
    const int e = OwnerLayer.Get(x2, y2) - 1;
    const bool fort = IsFort(x2, y2);

    // Outside the caller's promises the totals below would be indexed out of range.
    if (a < 0 || a >= MaxPlayers || e >= MaxPlayers || !TerrainLayer.Contains(x2, y2)) {
        return MoveResult::BadCount;
    }

    if (n < 1 || n > s) {
        return MoveResult::BadCount;
    }

    if (e == a) {
        if (d >= MaxUnits) {
            return MoveResult::Full;
        }
        const int moved = std::min(n, MaxUnits - d);
        UnitLayer.Set(x2, y2, d + moved);
        UnitLayer.Set(x1, y1, s - moved);
        return MoveResult::Done;
    }

    const int g = fort ? d + 2 : d;

    if (GetTerrain(x2, y2) == Terrain::Water) {
        if (n < MaxUnits) {
            return MoveResult::NoReclaim;
        }
        // Reclaiming uses up the whole stack; the new land starts empty.
        UnitLayer.Set(x1, y1, 0);
        TerrainLayer.Set(x2, y2, static_cast<int>(Terrain::Land));
        OwnerLayer.Set(x2, y2, a + 1);
        UnitLayer.Set(x2, y2, 0);
        PlayerUnits[a] -= MaxUnits;
        ++PlayerLand[a];
        ++LandCells;
        return MoveResult::Reclaimed;
    }

    UnitLayer.Set(x1, y1, s - n);

    if (g < n) {
        if (n == MaxUnits && g == 1) {
            // n - g + 2 would be 10: the unit that does not fit goes back to the source.
            UnitLayer.Set(x2, y2, MaxUnits);
            UnitLayer.Set(x1, y1, 1);
        } else {
            UnitLayer.Set(x2, y2, g == 0 ? n : n - g + 2);
        }
        OwnerLayer.Set(x2, y2, a + 1);
        ++PlayerLand[a];
        if (e >= 0) {
            --PlayerLand[e];
        }
        if (g == 0) {
            return MoveResult::Done;  // walked in without a fight
        }
        PlayerUnits[a] += 2 - g;
        if (e >= 0) {
            PlayerUnits[e] -= d;
        }
        return MoveResult::Captured;
    }

    if (g > n) {
        if (n == 1 && g >= MaxUnits) {
            --PlayerUnits[a];
            return MoveResult::Done;
        }
        // A fortified 8 or 9 would end above 9; the cell stops at 9.
        const int kept = std::min(g - n + 2, MaxUnits);
        UnitLayer.Set(x2, y2, kept);
        PlayerUnits[a] -= n;
        if (e >= 0) {
            PlayerUnits[e] += kept - d;
        }
        return MoveResult::Done;
    }

    // A tie leaves one survivor on each side.
    UnitLayer.Set(x1, y1, s - n + 1);
    UnitLayer.Set(x2, y2, 1);
    PlayerUnits[a] -= n - 1;
    if (e >= 0) {
        PlayerUnits[e] += 1 - d;
    }
    return MoveResult::Done;
}
