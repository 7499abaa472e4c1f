// StrongPlayer: candidate moves weighed on the cells they touch, the likeliest played out on copies
// of the board with the other seats' answers, and the weighing of a whole board.
#include "players/StrongPlayer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "board/Fields.h"
#include "players/MoveSearch.h"

namespace {

using Value = std::int64_t;

// What a board is worth to a seat, in tenths of a unit.
constexpr Value LandWorth = 90;
constexpr Value UnitWorth = 10;
constexpr Value FortWorth = 25;
constexpr Value ReinforcementWorth = 10;  // per unit of the next reinforcement
constexpr Value OutWorth = 1000000;       // a seat that holds no land
// Shares, in percent, of what a cell is worth that stand for what may happen to it next: an own
// cell beside an enemy stack that can take it, a cell the seat's own stack beside it can take.
constexpr Value ThreatenedShare = 45;
constexpr Value ChanceShare = 12;
// The share of the best gain the seat's next move finds after the answers.
constexpr Value FollowUpShare = 60;
// How many of the moves played out are looked at again for that.
constexpr int FollowedUp = 16;
// An own cell beside land not its own, where the seat can grow.
constexpr Value FrontierWorth = 8;

// Boards played out per plan, shared among the candidates: a candidate costs one board and one
// tempered seat's plan per other seat, each a sweep of the board.
constexpr long long BoardCellBudget = 400000;
constexpr int MinPlayedOut = 8;
constexpr int MaxPlayedOut = 48;
static_assert(MaxPlayedOut + FollowedUp <= MaxStrongPlayOuts);

// The temper a new game draws most often, for a seat of unknown temper.
constexpr int LikeliestTemper = 1;

// The board's layers, read directly.
struct Flat {
    int W = 0;
    int H = 0;
    const std::int32_t* Owner = nullptr;
    const std::int32_t* Units = nullptr;
    const std::int32_t* Terrain = nullptr;
    const std::int32_t* Fort = nullptr;

    static std::optional<Flat> Of(const GameBoard& board) {
        const auto layers = board.Layers();
        if (!layers) {
            return std::nullopt;
        }
        return Flat{board.GetWidth(), board.GetHeight(), layers->Owner,
                    layers->Units,    layers->Terrain,   layers->Fort};
    }
    // The neighbours of cell p (column by column) on the board: up to four, into out.
    int Around(int p, int out[4]) const { return Around(p / H, p % H, p, out); }
    int Around(int x, int y, int p, int out[4]) const {
        int n = 0;
        if (x > 0) {
            out[n++] = p - H;
        }
        if (x < W - 1) {
            out[n++] = p + H;
        }
        if (y > 0) {
            out[n++] = p - 1;
        }
        if (y < H - 1) {
            out[n++] = p + 1;
        }
        return n;
    }
};

// A cell as the weighing reads it.
struct Spot {
    int Owner = 0;
    int Units = 0;
    bool Water = false;
    bool Fort = false;
};

// The board as it is.
struct Plain {
    const Flat& F;
    Spot At(int p) const { return {F.Owner[p], F.Units[p], F.Terrain[p] != 0, F.Fort[p] == 1}; }
};

// The board, with two cells read as a move would leave them.
struct Overlay {
    const Flat& F;
    int P0, P1;
    Spot S0, S1;
    Spot At(int p) const {
        if (p == P0) {
            return S0;
        }
        if (p == P1) {
            return S1;
        }
        return {F.Owner[p], F.Units[p], F.Terrain[p] != 0, F.Fort[p] == 1};
    }
};

// What lies in store for the cell p, for the seat me: an own cell an enemy stack beside it can
// take counts against, a cell not its own that its own stack beside it can take counts for.
template <class Board>
Value CellOutlook(const Board& board, const Flat& f, int p, int me) {
    const Spot cell = board.At(p);
    if (cell.Water) {
        return 0;
    }
    const int defence = cell.Units + (cell.Fort ? 2 : 0);
    int around[4];
    const int n = f.Around(p, around);
    int ownBest = 0;
    int enemyBest = 0;
    bool open = false;  // beside land not its own: where the seat can grow
    for (int i = 0; i < n; ++i) {
        const Spot next = board.At(around[i]);
        if (next.Owner == me) {
            ownBest = std::max(ownBest, next.Units);
        } else if (next.Owner != 0) {
            enemyBest = std::max(enemyBest, next.Units);
        }
        open = open || (next.Owner != me && !next.Water);
    }
    const Value worth = LandWorth + UnitWorth * cell.Units + (cell.Fort ? FortWorth : 0);
    if (cell.Owner == me) {
        return (enemyBest > defence ? -ThreatenedShare * worth / 100 : 0) +
               (open ? FrontierWorth : 0);
    }
    if (ownBest > defence) {
        return ChanceShare * (cell.Owner == 0 ? LandWorth : worth) / 100;
    }
    return 0;
}

// Whether every neighbour of cell p is the seat's own, or none is.
bool AllAroundOwn(const Flat& f, int x, int y, int p, int me) {
    int around[4];
    const int n = f.Around(x, y, p, around);
    for (int i = 0; i < n; ++i) {
        if (f.Owner[around[i]] != me) {
            return false;
        }
    }
    return true;
}
bool NoneAroundOwn(const Flat& f, int x, int y, int p, int me) {
    int around[4];
    const int n = f.Around(x, y, p, around);
    for (int i = 0; i < n; ++i) {
        if (f.Owner[around[i]] == me) {
            return false;
        }
    }
    return true;
}

// What a seat holds, as the weighing counts it.
struct SeatSums {
    int Land = 0;
    int Units = 0;
    int Forts = 0;
    int Room = 0;  // units its stacks can still take before they are full
};

Value SeatWorth(const SeatSums& seat) {
    if (seat.Land == 0) {
        return -OutWorth;
    }
    // Reinforcement that finds every stack full is lost, so it counts only as far as there is
    // room for it.
    const int reinforcement = std::min(seat.Land / 5 + 1, seat.Room);
    return LandWorth * seat.Land + UnitWorth * seat.Units + ReinforcementWorth * reinforcement +
           FortWorth * seat.Forts;
}

std::array<SeatSums, GameBoard::MaxPlayers> SumSeats(const GameBoard& board, const Flat& f) {
    std::array<SeatSums, GameBoard::MaxPlayers> sums{};
    const int seats = board.GetNumPlayers();
    const int cells = f.W * f.H;
    for (int p = 0; p < cells; ++p) {
        const int owner = f.Owner[p];
        if (owner >= 1 && owner <= seats) {
            SeatSums& seat = sums[static_cast<std::size_t>(owner - 1)];
            seat.Forts += f.Fort[p] == 1 ? 1 : 0;
            seat.Room += GameBoard::MaxUnits - f.Units[p];
        }
    }
    for (int s = 0; s < seats; ++s) {
        sums[static_cast<std::size_t>(s)].Land = board.GetPlayerLand(s);
        sums[static_cast<std::size_t>(s)].Units = board.GetPlayerUnits(s);
    }
    return sums;
}

// The whole board's worth to the seat me against the mean of the others (all scaled by the
// number of others, to stay whole numbers).
Value Weigh(const GameBoard& board, int me) {
    const std::optional<Flat> f = Flat::Of(board);
    const int seats = board.GetNumPlayers();
    if (!f || seats < 2) {
        return 0;
    }
    Value outlook = 0;
    const Plain plain{*f};
    // Only cells beside a cell of another owner than the seat's have an outlook.
    for (int x = 0, p = 0; x < f->W; ++x) {
        for (int y = 0; y < f->H; ++y, ++p) {
            if (f->Terrain[p] != 0) {
                continue;
            }
            const bool quiet =
                f->Owner[p] == me ? AllAroundOwn(*f, x, y, p, me) : NoneAroundOwn(*f, x, y, p, me);
            if (!quiet) {
                outlook += CellOutlook(plain, *f, p, me);
            }
        }
    }
    const auto sums = SumSeats(board, *f);
    Value value = 0;
    for (int s = 0; s < seats; ++s) {
        const Value worth = SeatWorth(sums[static_cast<std::size_t>(s)]);
        value += s + 1 == me ? (seats - 1) * (worth + outlook) : -worth;
    }
    return value;
}

// Two-cell boards on which a move's outcome is read from the game's own rules: cell (0, 0) the
// source, (1, 0) the destination, on land or on water.
class Probe {
public:
    Probe() : Land(2, 1, GameBoard::MaxPlayers), Water(2, 1, GameBoard::MaxPlayers) {
        // Water comes only from the stream form: owners, units, terrain, then the totals.
        std::string bytes;
        FieldWriter out(bytes);
        for (const std::int32_t terrainOfDestination : {0, 0, -1}) {
            out.Int32(1);
            out.Int32(2);
            out.Int32(0);
            out.Int32(terrainOfDestination);
        }
        for (int i = 0; i < GameBoard::TotalsFields; ++i) {
            out.Int32(0);
        }
        FieldReader in(bytes);
        Water.Load(in);
        WaterAsLoaded = Water;
    }

    struct Outcome {
        MoveResult Result = MoveResult::Refused;
        Spot From;
        Spot To;
        int MoverUnits = 0;     // change of the mover's total
        int DefenderUnits = 0;  // change of the destination owner's total
    };
    Outcome Try(int me, int units, const Spot& to, int count) {
        GameBoard& b = to.Water ? Water : Land;
        b.SetOwner(0, 0, me);
        b.SetUnits(0, 0, units);
        b.SetOwner(1, 0, to.Owner);
        b.SetUnits(1, 0, to.Units);
        b.SetFort(1, 0, to.Fort ? 1 : 0);
        const int moverBefore = b.GetPlayerUnits(me - 1);
        const int defenderBefore = to.Owner > 0 ? b.GetPlayerUnits(to.Owner - 1) : 0;
        Outcome o;
        o.Result = b.MoveUnits(0, 0, 1, 0, count).Result;
        o.From = {b.GetOwner(0, 0), b.GetUnits(0, 0), false, false};
        o.To = {b.GetOwner(1, 0), b.GetUnits(1, 0), b.GetTerrain(1, 0) == Terrain::Water, to.Fort};
        o.MoverUnits = b.GetPlayerUnits(me - 1) - moverBefore;
        o.DefenderUnits = to.Owner > 0 ? b.GetPlayerUnits(to.Owner - 1) - defenderBefore : 0;
        if (o.Result == MoveResult::Reclaimed) {
            Water = WaterAsLoaded;  // the water is land now
        }
        return o;
    }

private:
    GameBoard Land;
    GameBoard Water;
    GameBoard WaterAsLoaded{1, 1, GameBoard::MaxPlayers};
};

struct Candidate {
    int From = 0;
    int To = 0;
    int Count = 0;
    Value Gain = 0;  // the quick weighing of what the move changes
};

using Sums = std::array<SeatSums, GameBoard::MaxPlayers>;

// What the move changes in the seats' sums, weighed.
Value MaterialGain(int others, const Sums& sums, int me, int units, const Probe::Outcome& o,
                   const Spot& before) {
    const bool taken = o.To.Owner == me && before.Owner != me;
    const SeatSums& mine = sums[static_cast<std::size_t>(me - 1)];
    SeatSums mineAfter = mine;
    mineAfter.Land += taken ? 1 : 0;
    mineAfter.Units += o.MoverUnits;
    mineAfter.Forts += taken && before.Fort ? 1 : 0;
    mineAfter.Room += units - o.From.Units;
    if (before.Owner == me) {
        mineAfter.Room += before.Units - o.To.Units;
    } else if (taken) {
        mineAfter.Room += GameBoard::MaxUnits - o.To.Units;
    }
    Value gain = others * (SeatWorth(mineAfter) - SeatWorth(mine));
    if (before.Owner != 0 && before.Owner != me) {
        const SeatSums& theirs = sums[static_cast<std::size_t>(before.Owner - 1)];
        SeatSums theirsAfter = theirs;
        theirsAfter.Units += o.DefenderUnits;
        if (taken) {
            theirsAfter.Land -= 1;
            theirsAfter.Forts -= before.Fort ? 1 : 0;
            theirsAfter.Room -= GameBoard::MaxUnits - before.Units;
        } else {
            theirsAfter.Room += before.Units - o.To.Units;
        }
        gain -= SeatWorth(theirsAfter) - SeatWorth(theirs);
    }
    return gain;
}

// The quick weighing: the seats' sums the move changes, and the outlook of the cells around it.
Value QuickGain(const GameBoard& board, const Flat& f, const Sums& sums, int me, int from, int to,
                int units, const Probe::Outcome& o, const Spot& before) {
    const int others = board.GetNumPlayers() - 1;
    Value gain = MaterialGain(others, sums, me, units, o, before);
    const Overlay after{f, from, to, o.From, o.To};
    const Plain now{f};
    int touched[10];
    int count = 0;
    auto touch = [&](int p) {
        if (std::find(touched, touched + count, p) == touched + count) {
            touched[count++] = p;
        }
    };
    for (const int centre : {from, to}) {
        touch(centre);
        int around[4];
        const int n = f.Around(centre, around);
        for (int i = 0; i < n; ++i) {
            touch(around[i]);
        }
    }
    for (int i = 0; i < count; ++i) {
        gain +=
            others * (CellOutlook(after, f, touched[i], me) - CellOutlook(now, f, touched[i], me));
    }
    return gain;
}

std::vector<Candidate> Candidates(const GameBoard& board, const Flat& f, int me) {
    std::vector<Candidate> found;
    Probe probe;
    const auto sums = SumSeats(board, f);
    // A move between two own cells that only own cells surround changes nothing the weighing
    // sees; one is kept for a seat that has no other move.
    std::optional<Candidate> shuffle;
    for (int x = 0, p = 0; x < f.W; ++x) {
        for (int y = 0; y < f.H; ++y, ++p) {
            const int units = f.Units[p];
            if (f.Owner[p] != me || units < 1) {
                continue;
            }
            const bool inner = AllAroundOwn(f, x, y, p, me);
            int around[4];
            const int n = f.Around(x, y, p, around);
            for (int i = 0; i < n; ++i) {
                const int q = around[i];
                const Spot to{f.Owner[q], f.Units[q], f.Terrain[q] != 0, f.Fort[q] == 1};
                const bool shuffling =
                    inner && to.Owner == me && AllAroundOwn(f, q / f.H, q % f.H, q, me);
                if (shuffling && shuffle) {
                    continue;
                }
                // The whole stack; onto land not its own also the fewest units that take the
                // cell, which leave the rest at home.
                int counts[2] = {units, 0};
                if (!to.Water && to.Owner != me) {
                    const int least = to.Units + (to.Fort ? 2 : 0) + 1;
                    if (least < units) {
                        counts[1] = least;
                    }
                }
                for (const int count : counts) {
                    if (count == 0) {
                        continue;
                    }
                    const Probe::Outcome o = probe.Try(me, units, to, count);
                    if (o.Result == MoveResult::Refused) {
                        continue;
                    }
                    const Candidate c{p, q, count,
                                      QuickGain(board, f, sums, me, p, q, units, o, to)};
                    if (shuffling) {
                        shuffle = c;
                        continue;
                    }
                    found.push_back(c);
                }
            }
        }
    }
    if (found.empty() && shuffle) {
        found.push_back(*shuffle);
    }
    return found;
}

// The other seats answer in turn order, each as a computer seat of its expected temper plans.
long long PlayAnswers(GameBoard& board, int me, const SeatTempers& tempers) {
    const int seats = board.GetNumPlayers();
    long long nodes = 0;
    for (int k = 1; k < seats; ++k) {
        const int seat = (me - 1 + k) % seats;
        if (board.PlayerStatus(seat) != SeatStatus::CanMove) {
            continue;
        }
        const int temper = tempers[static_cast<std::size_t>(seat)];
        SeatMove plan;
        ++nodes;
        if (!SearchMove(board, seat + 1, temper == UnknownTemper ? LikeliestTemper : temper,
                        plan)) {
            continue;  // that seat would wait for a person
        }
        if (board.Contains(plan.FromX, plan.FromY) &&
            board.GetOwner(plan.FromX, plan.FromY) == seat + 1) {
            board.MoveUnits(plan.FromX, plan.FromY, plan.ToX, plan.ToY, plan.Count);
        }
    }
    return nodes;
}

}  // namespace

StrongPlan PlanStrongMove(const GameBoard& board, int ownCode, const SeatTempers& tempers) {
    StrongPlan plan;
    const std::optional<Flat> f = Flat::Of(board);
    const int seats = board.GetNumPlayers();
    if (!f || ownCode < 1 || ownCode > seats) {
        return plan;
    }
    std::vector<Candidate> candidates = Candidates(board, *f, ownCode);
    if (candidates.empty()) {
        return plan;
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.Gain > b.Gain; });

    const long long perBoard = static_cast<long long>(f->W) * f->H * seats;
    const int playedOut = static_cast<int>(std::clamp<long long>(
        BoardCellBudget / std::max(1LL, perBoard), MinPlayedOut, MaxPlayedOut));
    const std::size_t tried = std::min(candidates.size(), static_cast<std::size_t>(playedOut));
    GameBoard trial = board;
    auto playOut = [&](const Candidate& c) {
        trial = board;
        trial.MoveUnits(c.From / f->H, c.From % f->H, c.To / f->H, c.To % f->H, c.Count);
        plan.Nodes += 1 + PlayAnswers(trial, ownCode, tempers);
    };
    // Each likely move against the answers it gets; then the best few of those again, with the
    // best the seat's next move finds on the board the answers leave.
    std::vector<std::pair<Value, std::size_t>> played;
    for (std::size_t i = 0; i < tried; ++i) {
        playOut(candidates[i]);
        played.push_back({Weigh(trial, ownCode), i});
    }
    const std::size_t followed = std::min(played.size(), static_cast<std::size_t>(FollowedUp));
    std::stable_sort(played.begin(), played.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::size_t best = played[0].second;
    Value bestValue = 0;
    for (std::size_t k = 0; k < followed; ++k) {
        playOut(candidates[played[k].second]);
        Value value = played[k].first;
        if (const std::optional<Flat> after = Flat::Of(trial)) {
            Value next = 0;
            for (const Candidate& answer : Candidates(trial, *after, ownCode)) {
                next = std::max(next, answer.Gain);
            }
            value += FollowUpShare * next / 100;
        }
        if (k == 0 || value > bestValue) {
            best = played[k].second;
            bestValue = value;
        }
    }
    const Candidate& c = candidates[best];
    plan.Chosen = Move{{c.From / f->H, c.From % f->H}, {c.To / f->H, c.To % f->H}, c.Count};
    return plan;
}

StrongPlayer::StrongPlayer(int index, int colour, const std::string& name)
    : Player(index, colour, name) {}

std::optional<Move> StrongPlayer::TakeTurn(const GameBoard& board) {
    return PlanStrongMove(board, Index + 1, Tempers).Chosen;
}

void StrongPlayer::ExpectTemper(int seat, int temper) {
    if (seat >= 0 && seat < GameBoard::MaxPlayers) {
        Tempers[static_cast<std::size_t>(seat)] =
            temper >= 0 && temper <= 2 ? temper : UnknownTemper;
    }
}
