// The computer seat's values of a neighbouring cell, on plain numbers.
#include "players/CellValues.h"

#include <cstdlib>

int NeighbourValueOf(const CellView& neighbour, int u) {
    const int n = neighbour.Count;
    int value;
    if (neighbour.Owner == Side::Own) {
        value = (4 - u / 3) * (3 - n / 3);
    } else if (neighbour.Owner == Side::Neutral) {
        if (neighbour.Water) {
            value = u / 3 + 1;
        } else {
            value = ((4 - n / 3) * (u / 3 + 1) * std::abs(u - n)) / 2;
        }
    } else if (neighbour.Defence() <= u) {
        value = 2;
    } else {
        // The fort lifts the defence but the difference counts the units alone.
        value = std::abs(u - n);
    }
    return value < 1 ? 1 : value;
}

int MoveValueOf(const CellView& neighbour, int u, int emptyOwn, int temper) {
    if (neighbour.Water) {
        return u == 9 ? 2 : 0;
    }
    const int n = neighbour.Count;
    if (neighbour.Owner == Side::Own) {
        if (n == 9) {
            return -1;
        }
        if (n == 0) {
            return emptyOwn;
        }
        int base = 1;
        if (u == 1 && n == 1) {
            base = 4;
        } else if ((u == 1 || n == 1) && u + n >= 2 && u + n <= 9) {
            base = 3;
        }
        return u == 9 ? base : base + u + n;
    }
    const int m = neighbour.Defence();
    if (m > u || (u == 1 && m > 0)) {
        return 0;
    }
    int base = 1;
    if (u >= 2 && m == 0) {
        base = 3 * u;
    } else if (u >= 2 && m == 1) {
        base = 5 * u;
    } else if (u >= 3 && m == 2) {
        base = 4 * u;
    }
    static constexpr int TemperFactor[3] = {2, 4, 1};
    const int ownerFactor = neighbour.Owner == Side::Neutral ? 1 : 5;
    return base * TemperFactor[temper] * ownerFactor;
}

int StackFactorOf(int u) {
    if (u <= 0) {
        return 0;
    }
    switch (u) {
        case 1:
            return 5;
        case 2:
            return 4;
        case 3:
        case 4:
        case 5:
            return 3;
        case 6:
        case 7:
        case 8:
            return 2;
        default:  // a full stack: the only one that can reclaim water
            return 10;
    }
}
