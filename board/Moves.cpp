// GameBoard::MoveUnits and BuildFort: merging, attacking, reclaiming water, forts; each worked out
// first without touching the board, so that a check and the move itself cannot disagree.
#include <algorithm>

#include "board/GameBoard.h"

// A move worked out: its outcome and what it does to the totals.
struct GameBoard::Resolution {
    MoveOutcome Outcome;
    int SourceUnits = 0;
    int TargetUnits = 0;
    int MoverUnits = 0;     // added to the mover's unit total
    int DefenderUnits = 0;  // added to the destination owner's unit total
    int MoverLand = 0;
    int DefenderLand = 0;
    bool Reclaim = false;
};

GameBoard::Resolution GameBoard::Resolve(int x1, int y1, int x2, int y2, int n) const {
    Resolution r;
    const auto refuse = [&r](Refusal why) {
        r.Outcome = MoveOutcome::Refuse(why);
        return r;
    };
    const int s = UnitLayer.Get(x1, y1);
    const int d = UnitLayer.Get(x2, y2);
    const int a = OwnerLayer.Get(x1, y1) - 1;
    const int e = OwnerLayer.Get(x2, y2) - 1;
    const bool fort = IsFort(x2, y2);

    // Outside these the totals below would be indexed out of range; a destination whose owner
    // code names no seat is treated as lying off the board.
    if (!TerrainLayer.Contains(x2, y2) || e >= MaxPlayers) {
        return refuse(Refusal::OffBoard);
    }
    if (a < 0) {
        return refuse(GetTerrain(x1, y1) == Terrain::Water ? Refusal::SourceWater
                                                           : Refusal::SourceNeutral);
    }
    if (a >= MaxPlayers) {
        return refuse(Refusal::SourceEnemy);
    }
    if (n < 1) {
        return refuse(Refusal::CountBelowOne);
    }
    if (n > s) {
        return refuse(Refusal::TooFewUnits);
    }
    r.Outcome.TargetOwner = static_cast<std::uint8_t>(a + 1);

    if (e == a) {
        if (d >= MaxUnits) {
            return refuse(Refusal::Full);
        }
        const int moved = std::min(n, MaxUnits - d);
        r.TargetUnits = d + moved;
        r.SourceUnits = s - moved;
        r.Outcome.Result = MoveResult::Merged;
        return r;
    }

    const int g = fort ? d + 2 : d;

    if (GetTerrain(x2, y2) == Terrain::Water) {
        if (n < MaxUnits) {
            return refuse(Refusal::TooFewForWater);
        }
        // Reclaiming uses up the whole stack; the new land starts empty.
        r.Reclaim = true;
        r.MoverUnits = -MaxUnits;
        r.MoverLand = 1;
        r.Outcome.Result = MoveResult::Reclaimed;
        return r;
    }

    r.SourceUnits = s - n;

    if (g < n) {
        if (n == MaxUnits && g == 1) {
            // n - g + 2 would be 10: the unit that does not fit goes back to the source.
            r.TargetUnits = MaxUnits;
            r.SourceUnits = 1;
        } else {
            r.TargetUnits = g == 0 ? n : n - g + 2;
        }
        r.MoverLand = 1;
        r.DefenderLand = -1;
        if (g == 0) {
            r.Outcome.Result = MoveResult::WalkedIn;  // without a fight
            return r;
        }
        r.MoverUnits = 2 - g;
        r.DefenderUnits = -d;
        r.Outcome.Result = MoveResult::Captured;
        return r;
    }

    r.Outcome.TargetOwner = static_cast<std::uint8_t>(e + 1);
    if (g > n) {
        r.Outcome.Result = MoveResult::Repelled;
        if (n == 1 && g >= MaxUnits) {
            r.TargetUnits = d;
            r.MoverUnits = -1;
            return r;
        }
        // A fortified 8 or 9 would end above 9; the cell stops at 9.
        r.TargetUnits = std::min(g - n + 2, MaxUnits);
        r.MoverUnits = -n;
        r.DefenderUnits = r.TargetUnits - d;
        return r;
    }

    // A tie leaves one survivor on each side.
    r.SourceUnits = s - n + 1;
    r.TargetUnits = 1;
    r.MoverUnits = -(n - 1);
    r.DefenderUnits = 1 - d;
    r.Outcome.Result = MoveResult::Tie;
    return r;
}

namespace {

template <typename Resolution>
MoveOutcome OutcomeOf(const Resolution& r) {
    MoveOutcome outcome = r.Outcome;
    if (outcome.Accepted()) {
        outcome.SourceUnits = static_cast<std::uint8_t>(r.SourceUnits);
        outcome.TargetUnits = static_cast<std::uint8_t>(r.TargetUnits);
    }
    return outcome;
}

}  // namespace

MoveOutcome GameBoard::CheckMove(int x1, int y1, int x2, int y2, int n) const {
    return OutcomeOf(Resolve(x1, y1, x2, y2, n));
}

MoveOutcome GameBoard::MoveUnits(int x1, int y1, int x2, int y2, int n) {
    const Resolution r = Resolve(x1, y1, x2, y2, n);
    if (!r.Outcome.Accepted()) {
        return r.Outcome;
    }
    const int a = r.Outcome.TargetOwner - 1;
    const int mover = OwnerLayer.Get(x1, y1) - 1;
    const int e = OwnerLayer.Get(x2, y2) - 1;
    UnitLayer.Set(x1, y1, r.SourceUnits);
    UnitLayer.Set(x2, y2, r.TargetUnits);
    if (r.Reclaim) {
        TerrainLayer.Set(x2, y2, static_cast<int>(Terrain::Land));
        ++LandCells;
    }
    OwnerLayer.Set(x2, y2, a + 1);
    PlayerUnits[mover] += r.MoverUnits;
    PlayerLand[mover] += r.MoverLand;
    if (e >= 0 && e != mover) {
        PlayerUnits[e] += r.DefenderUnits;
        PlayerLand[e] += r.DefenderLand;
    }
    return OutcomeOf(r);
}

MoveOutcome GameBoard::CheckFort(int x, int y) const {
    const int owner = OwnerLayer.Get(x, y);
    if (!Contains(x, y)) {
        return MoveOutcome::Refuse(Refusal::OffBoard);
    }
    if (owner < 1 || owner > MaxPlayers) {
        // Nobody's total to charge.
        return MoveOutcome::Refuse(GetTerrain(x, y) == Terrain::Water ? Refusal::SourceWater
                                                                      : Refusal::SourceNeutral);
    }
    if (IsFort(x, y)) {
        return MoveOutcome::Refuse(Refusal::FortAlready);
    }
    const int units = UnitLayer.Get(x, y);
    if (units < FortPrice) {
        return MoveOutcome::Refuse(Refusal::FortPrice);
    }
    const auto cell = static_cast<std::uint8_t>(units - FortPrice);
    return {MoveResult::FortBuilt, Refusal::None, cell, cell, static_cast<std::uint8_t>(owner)};
}

MoveOutcome GameBoard::BuildFort(int x, int y) {
    const MoveOutcome outcome = CheckFort(x, y);
    if (outcome.Accepted()) {
        FortLayer.Set(x, y, 1);
        UnitLayer.Set(x, y, outcome.SourceUnits);
        PlayerUnits[outcome.TargetOwner - 1] -= FortPrice;
    }
    return outcome;
}
