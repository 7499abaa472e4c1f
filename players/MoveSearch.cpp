// The computer seat's search for one move, on flat copies of the board's layers.
#include "players/MoveSearch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "board/GameBoard.h"
#include "board/Grid.h"
#include "players/CellValues.h"

namespace {

using Score = std::int64_t;

constexpr int MaxSide = GridLayer<std::int32_t>::MaxSide;
constexpr int MaxCells = MaxSide * MaxSide;
constexpr int MaxPadded = (MaxSide + 2) * (MaxSide + 2);

// The neighbours in the order left, right, up, down: the scores' order and the target choice's
// tie-break.
constexpr int DX[4] = {-1, 1, 0, 0};
constexpr int DY[4] = {0, 0, -1, 1};

// The board's cells with a border of off-board cells all round, column by column like the
// layers: (x, y) is at (x + 1) * Stride + y + 1, and every cell of the board has four
// neighbours to look at.
struct FlatBoard {
    int Width = 0;
    int Height = 0;
    int Stride = 2;
    int At(int x, int y) const { return (x + 1) * Stride + y + 1; }
    // The four neighbours of p, in the order of DX and DY.
    std::array<int, 4> Around(int p) const { return {p - Stride, p + Stride, p - 1, p + 1}; }

    void SetSize(const GameBoard& board) {
        Width = board.GetWidth();
        Height = board.GetHeight();
        Stride = Height + 2;
        DirectCell = -1;
    }
    // The seat's own cells in scan order, each with its place in the flat arrays. (No field
    // is of a character type: a store to one would make the compiler read everything afresh.)
    struct OwnCell {
        std::int16_t X;
        std::int16_t Y;
        std::int16_t P;
    };
    int OwnCount = 0;
    std::array<OwnCell, MaxCells> Owned;
    // Calls off(p) for each border cell and cell(x, y, p) for each cell of the board, which
    // returns whether the cell is own.
    template <class Off, class Cell>
    void Visit(Off off, Cell cell) {
        for (int y = 0; y < Stride; ++y) {
            off(y);
            off((Width + 1) * Stride + y);
        }
        int owned = 0;  // kept out of the object so that it stays in a register
        for (int x = 0; x < Width; ++x) {
            off(At(x, -1));
            for (int y = 0; y < Height; ++y) {
                const int p = At(x, y);
                const bool own = cell(x, y, p);
                // Written for every cell, so that the loop need not branch.
                Owned[static_cast<std::size_t>(owned)] = {static_cast<std::int16_t>(x),
                                                          static_cast<std::int16_t>(y),
                                                          static_cast<std::int16_t>(p)};
                owned += own ? 1 : 0;
            }
            off(At(x, Height));
        }
        OwnCount = owned;
    }

    // The direct move the scan plans last, as an own cell (its index in Owned) and one of its
    // neighbours (an index into Around); DirectCell is -1 when there is none.
    int DirectCell = -1;
    int DirectNeighbour = 0;
    // Called for the own cells in scan order, each once every cell not its own around it and
    // every own cell before it is known; qualifies(i) tells whether the move onto neighbour i
    // qualifies. The last qualifying pair of cell and neighbour wins. Temper 0 merges two own
    // stacks, and a pair is met from both sides: the later meeting is always from the later
    // cell towards one before it, left or up, so only those two are asked.
    template <class Qualifies>
    void NoteDirectMoves(int k, int temper, Qualifies qualifies) {
        int last = -1;
        if (temper == 1) {
            last = qualifies(3) ? 3 : qualifies(2) ? 2 : qualifies(1) ? 1 : qualifies(0) ? 0 : -1;
        } else if (temper == 0) {
            last = qualifies(2) ? 2 : qualifies(0) ? 0 : -1;
        }
        if (last >= 0) {
            DirectCell = k;
            DirectNeighbour = last;
        }
    }
};

// CellScore from its three factors.
Score CombineScore(Score neighbourProduct, int stackFactor, Score moveProduct) {
    return std::max<Score>(neighbourProduct * stackFactor * std::max<Score>(moveProduct, 1), 1);
}

// A cell in one byte for the value tables: whose it is, water, fort and 0..9 units; or off the
// board, or a cell whose owner alone has been read so far.
constexpr int CountsPerKind = 10;
constexpr int OffBoard = 3 * 2 * 2 * CountsPerKind;
constexpr int UnreadOwn = OffBoard + 1;
constexpr int UnreadNeutral = OffBoard + 2;
constexpr int UnreadEnemy = OffBoard + 3;
constexpr int CodeCount = 128;

int CodeOf(Side side, bool water, bool fort, int count) {
    const int kind = (static_cast<int>(side) * 2 + (water ? 1 : 0)) * 2 + (fort ? 1 : 0);
    return kind * CountsPerKind + count;
}

CellView ViewOfCode(int code) {
    CellView cell;
    cell.Count = code % CountsPerKind;
    const int kind = code / CountsPerKind;
    cell.Fort = kind % 2 != 0;
    cell.Water = kind / 2 % 2 != 0;
    cell.Owner = static_cast<Side>(kind / 4);
    return cell;
}

// The direct moves of the scan, for a stack of a units beside the neighbour. Temper 0 merges two
// own stacks when one is below 5 and neither is full.
bool MergeQualifies(int a, const CellView& neighbour) {
    const int b = neighbour.Count;
    if (neighbour.Owner != Side::Own || (a >= 5 && b >= 5)) {
        return false;
    }
    return a >= 1 && a <= 8 && b >= 1 && b <= 8;
}

// Temper 1 attacks land it clearly beats: 4 against 3, 5 against 3 and 5 against 4 win too
// little to be worth it.
bool AttackQualifies(int a, const CellView& neighbour) {
    if (neighbour.Owner == Side::Own || neighbour.Water) {
        return false;
    }
    const int m = neighbour.Defence();
    return a > m && !(m >= 3 && a <= 5 && a - 2 <= m);
}

bool DirectMoveQualifies(int temper, int a, const CellView& neighbour) {
    return temper == 0 ? MergeQualifies(a, neighbour)
                       : temper == 1 && AttackQualifies(a, neighbour);
}

// What the search asks of a cell, and of every code as the neighbour of a stack of u, for one
// temper. Off the board a neighbour has nothing to multiply for the score, is never a target
// and never a direct move.
struct ValueTables {
    struct Facts {
        bool Own = false;
        bool Land = false;  // on the board and not water
        std::int16_t Count = 0;
    };
    // NeighbourValue and MoveValue for the score, read together.
    struct ScoringValues {
        std::int16_t Neighbour = 1;
        std::int16_t Move = 1;
    };
    std::array<Facts, CodeCount> Cell{};
    ScoringValues Scoring[CountsPerKind][CodeCount] = {};
    std::int16_t TargetMove[CountsPerKind][CodeCount] = {};
    // Bit u is set where a direct move of a stack of u onto the cell qualifies.
    std::uint16_t DirectMoves[CodeCount] = {};
    std::int16_t Stack[CountsPerKind] = {};

    explicit ValueTables(int temper) {
        for (int code = 0; code < OffBoard; ++code) {
            const CellView cell = ViewOfCode(code);
            Cell[code] = {cell.Owner == Side::Own, !cell.Water,
                          static_cast<std::int16_t>(cell.Count)};
            for (int u = 0; u < CountsPerKind; ++u) {
                Scoring[u][code] = {static_cast<std::int16_t>(NeighbourValueOf(cell, u)),
                                    static_cast<std::int16_t>(MoveValueOf(cell, u, 0, temper))};
                TargetMove[u][code] = static_cast<std::int16_t>(MoveValueOf(cell, u, 1, temper));
                if (DirectMoveQualifies(temper, u, cell)) {
                    DirectMoves[code] = static_cast<std::uint16_t>(DirectMoves[code] | 1u << u);
                }
            }
        }
        for (int u = 0; u < CountsPerKind; ++u) {
            Stack[u] = static_cast<std::int16_t>(StackFactorOf(u));
        }
    }
};

const ValueTables& TablesFor(int temper) {
    static const ValueTables tables[3] = {ValueTables(0), ValueTables(1), ValueTables(2)};
    return tables[temper];
}

// The board as codes: every board a game can hold.
class CodedCells : public FlatBoard {
public:
    // False when the units of an own cell or of a neighbour of one lie outside 0..9, which the
    // codes cannot hold.
    bool Read(const GameBoard& board, int ownCode, int temper) {
        SetSize(board);
        Values = &TablesFor(temper);
        // The search looks at nothing but own cells and their neighbours, so every owner is
        // read first and only those cells in full.
        Visit([this](int p) { Set(p, OffBoard); },
              [&](int x, int y, int p) {
                  const int owner = board.GetOwner(x, y);
                  const bool own = owner == ownCode;
                  Set(p, own ? UnreadOwn : owner == 0 ? UnreadNeutral : UnreadEnemy);
                  return own;
              });
        OutOfRange = false;
        for (int k = 0; k < OwnCount; ++k) {
            const OwnCell& cell = Owned[static_cast<std::size_t>(k)];
            const int x = cell.X;
            const int y = cell.Y;
            const auto around = Around(cell.P);
            ReadCell(board, x, y, cell.P, Side::Own);
            ReadIfUnread(board, x - 1, y, around[0]);
            ReadIfUnread(board, x + 1, y, around[1]);
            ReadIfUnread(board, x, y - 1, around[2]);
            ReadIfUnread(board, x, y + 1, around[3]);
            const int a = Count(cell.P);
            const unsigned stack = 1u << a;
            auto qualifies = [&](std::size_t i) {
                return (Values->DirectMoves[CodeAt(around[i])] & stack) != 0;
            };
            // Most stacks have none; one test tells.
            if (a >= 1 && (int{qualifies(0)} | int{qualifies(1)} | int{qualifies(2)} |
                           int{qualifies(3)}) != 0) {
                NoteDirectMoves(k, temper, qualifies);
            }
        }
        return !OutOfRange;
    }

    bool Own(int p) const { return Facts(p).Own; }
    bool Land(int p) const { return Facts(p).Land; }
    int Count(int p) const { return Facts(p).Count; }
    // CellScore of the own cell p, which holds u units.
    Score ScoreOf(int u, int p) const {
        const auto& values = Values->Scoring[u];
        const auto left = values[CodeAt(p - Stride)];
        const auto right = values[CodeAt(p + Stride)];
        const auto up = values[CodeAt(p - 1)];
        const auto down = values[CodeAt(p + 1)];
        // A NeighbourValue is at most 72 and a MoveValue at most 900, so pairs fit 32 bits.
        const Score neighbours =
            (left.Neighbour * right.Neighbour) * (up.Neighbour * down.Neighbour);
        const Score moves = static_cast<Score>(left.Move * right.Move) * (up.Move * down.Move);
        return CombineScore(neighbours, Values->Stack[u], moves);
    }
    int TargetMoveValue(int u, int p) const { return Values->TargetMove[u][CodeAt(p)]; }

private:
    int CodeAt(int p) const { return static_cast<int>(Code[static_cast<std::size_t>(p)]); }
    void Set(int p, int code) { Code[static_cast<std::size_t>(p)] = static_cast<CellCode>(code); }

    // The cell in full: its units, its terrain and, off the seat's own cells, its fort.
    void ReadCell(const GameBoard& board, int x, int y, int p, Side side) {
        int count = board.GetUnits(x, y);
        if (static_cast<unsigned>(count) >= CountsPerKind) {
            OutOfRange = true;
            count = 0;  // the codes are given up, but the reading must stay inside the tables
        }
        // Nothing the search asks of an own cell depends on a fort there.
        const bool fort = side != Side::Own && board.IsFort(x, y);
        Set(p, CodeOf(side, board.GetTerrain(x, y) == Terrain::Water, fort, count));
    }
    // A neighbour of an own cell not yet read in full; own cells are read in their turn.
    void ReadIfUnread(const GameBoard& board, int x, int y, int p) {
        static_assert(UnreadEnemy == UnreadNeutral + 1);
        const int code = CodeAt(p);
        if (static_cast<unsigned>(code - UnreadNeutral) <= 1) {
            ReadCell(board, x, y, p, code == UnreadNeutral ? Side::Neutral : Side::Enemy);
        }
    }
    const ValueTables::Facts& Facts(int p) const { return Values->Cell[CodeAt(p)]; }

    const ValueTables* Values = nullptr;
    bool OutOfRange = false;
    // Not a character type, so that storing a code does not make the compiler read the board's
    // layers afresh for the next cell.
    enum class CellCode : std::uint8_t {};
    std::array<CellCode, MaxPadded> Code;
};

// The board as it stands, for units outside what the codes hold: the values are worked out
// for every neighbour, as the scoring does them one by one.
class ViewedCells : public FlatBoard {
public:
    void Read(const GameBoard& board, int ownCode, int temper) {
        SetSize(board);
        Temper = temper;
        Visit([this](int p) { On[static_cast<std::size_t>(p)] = false; },
              [&](int x, int y, int p) {
                  On[static_cast<std::size_t>(p)] = true;
                  View[static_cast<std::size_t>(p)] = ViewOf(board, x, y, ownCode);
                  return View[static_cast<std::size_t>(p)].Owner == Side::Own;
              });
        for (int k = 0; k < OwnCount; ++k) {
            const int p = Owned[static_cast<std::size_t>(k)].P;
            const int a = Count(p);
            if (a >= 1) {
                NoteDirectMoves(k, temper, [&](std::size_t i) {
                    const int np = Around(p)[i];
                    return IsOn(np) && DirectMoveQualifies(temper, a, Cell(np));
                });
            }
        }
    }

    bool Own(int p) const { return IsOn(p) && Cell(p).Owner == Side::Own; }
    bool Land(int p) const { return IsOn(p) && !Cell(p).Water; }
    int Count(int p) const { return Cell(p).Count; }
    // CellScore of the own cell p, which holds u units, multiplied out as the scoring does
    // it: here the factors have no bound.
    Score ScoreOf(int u, int p) const {
        Score neighbours = 1;
        Score moves = 1;
        for (const int np : Around(p)) {
            if (IsOn(np)) {
                neighbours *= NeighbourValueOf(Cell(np), u);
                moves *= MoveValueOf(Cell(np), u, 0, Temper);
            }
        }
        return CombineScore(neighbours, StackFactorOf(u), moves);
    }
    int TargetMoveValue(int u, int p) const {
        return IsOn(p) ? MoveValueOf(Cell(p), u, 1, Temper) : 0;
    }

private:
    bool IsOn(int p) const { return On[static_cast<std::size_t>(p)]; }
    const CellView& Cell(int p) const { return View[static_cast<std::size_t>(p)]; }

    int Temper = 0;
    std::array<bool, MaxPadded> On;
    std::array<CellView, MaxPadded> View;
};

// Maxima over the scores of the stacks in scan order. The fall-back search only ever lowers
// its threshold, so a score at or above it is dropped for good; the first window that holds a
// score is then the first whose level lies below the maximum, and its cell the first leaf above
// that level.
class MaxTree {
public:
    // Leaf i holds leaf(i) for i below count; a leaf of 0 holds no score.
    template <class LeafScore>
    void Build(int count, LeafScore leaf) {
        Leaves = 1;
        while (Leaves < count) {
            Leaves *= 2;
        }
        for (int i = 0; i < Leaves; ++i) {
            Node[Index(Leaves + i)] = i < count ? leaf(i) : 0;
        }
        for (int i = Leaves - 1; i >= 1; --i) {
            Node[Index(i)] = std::max(Node[Index(2 * i)], Node[Index(2 * i + 1)]);
        }
    }
    Score Max() const { return Node[1]; }
    // The first leaf whose score is above level; Max() must be above it.
    int FirstAbove(Score level) const {
        int i = 1;
        while (i < Leaves) {
            i = Node[Index(2 * i)] > level ? 2 * i : 2 * i + 1;
        }
        return i - Leaves;
    }
    // Scores are at least 1, so a dropped leaf holds 0.
    void DropLeaf(int leaf) {
        int i = Leaves + leaf;
        Node[Index(i)] = 0;
        for (i /= 2; i >= 1; i /= 2) {
            const Score max = std::max(Node[Index(2 * i)], Node[Index(2 * i + 1)]);
            if (Node[Index(i)] == max) {
                break;  // and so are the maxima above
            }
            Node[Index(i)] = max;
        }
    }
    // t is at least 1.
    void DropAtLeast(Score t) {
        while (Max() >= t) {
            DropLeaf(FirstAbove(t - 1));
        }
    }

private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

    int Leaves = 1;
    std::array<Score, 2 * 4096> Node;
};
static_assert(4096 >= MaxCells);

// The first level, going down from the threshold as the fall-back search does, whose window
// (level, threshold) holds top; 0 when none of the windows does.
Score FirstLevelBelow(Score threshold, Score top) {
    if (top <= 2) {
        return 0;  // the lowest window is (2, threshold)
    }
    Score level = threshold - threshold / 100;
    for (; level > 100; level -= level / 100) {
        if (top > level) {
            return level;
        }
    }
    for (; level > 10; level -= level / 10) {
        if (top > level) {
            return level;
        }
    }
    for (; level > 1; --level) {
        if (top > level) {
            return level;
        }
    }
    return 0;
}

template <class Cells>
class Search {
public:
    Search(const Cells& cells, int temper, SeatMove& move) : C(cells), Temper(temper), Move(move) {}

    int Run() {
        Move.FromX = Move.FromY = 0;
        // No score is needed for a direct move.
        if (C.DirectCell >= 0) {
            PlanDirectMove();
            return true;
        }
        const Score best = ScoreStacks();
        // Every stack scores at least 1: a best of 0 means there is nothing to move.
        if (best == 0) {
            return false;
        }
        Score threshold = best;
        Move.FromX = Move.ToX = StackX[BestStack];
        Move.FromY = Move.ToY = StackY[BestStack];
        ChooseTarget(Move.FromX, Move.FromY);
        for (;;) {
            if ((Move.ToX != Move.FromX || Move.ToY != Move.FromY) && Move.Count != 0) {
                return true;
            }
            if (!FindFallbackSource(threshold)) {
                return false;
            }
            ChooseTarget(Move.FromX, Move.FromY);
        }
    }

private:
    void PlanMove(int fromX, int fromY, int toX, int toY, int count) {
        Move = {fromX, fromY, toX, toY, count};
    }

    // The direct move the scan found last. A merge gathers towards the cell that borders land
    // not ours.
    void PlanDirectMove() {
        const auto& cell = C.Owned[static_cast<std::size_t>(C.DirectCell)];
        const auto i = static_cast<std::size_t>(C.DirectNeighbour);
        const int np = C.Around(cell.P)[i];
        const int nx = cell.X + DX[i];
        const int ny = cell.Y + DY[i];
        if (Temper == 0 && !IsFrontier(np)) {
            PlanMove(nx, ny, cell.X, cell.Y, C.Count(np));
        } else {
            PlanMove(cell.X, cell.Y, nx, ny, C.Count(cell.P));
        }
    }

    bool IsFrontier(int p) const {
        for (const int np : C.Around(p)) {
            if (C.Land(np) && !C.Own(np)) {
                return true;
            }
        }
        return false;
    }

    // Scores every own cell with units into the list of stacks; returns the best score, whose
    // stack, the first in scan order, is BestStack. BelowBest is the highest score below it.
    Score ScoreStacks() {
        Score best = 0;
        StackCount = 0;
        for (int i = 0; i < C.OwnCount; ++i) {
            const auto& cell = C.Owned[static_cast<std::size_t>(i)];
            const int u = C.Count(cell.P);
            if (u < 1) {
                continue;
            }
            const Score s = C.ScoreOf(u, cell.P);
            const auto k = static_cast<std::size_t>(StackCount++);
            StackX[k] = cell.X;
            StackY[k] = cell.Y;
            StackScore[k] = s;
            if (s > best) {
                BelowBest = best;
                best = s;
                BestStack = k;
            } else if (s < best && s > BelowBest) {
                BelowBest = s;
            }
        }
        return best;
    }

    // The neighbour of the highest MoveValue, the earlier on equal values; none above 0 leaves
    // the destination on the source.
    void ChooseTarget(int x, int y) {
        const int p = C.At(x, y);
        const int u = C.Count(p);
        Move.ToX = x;
        Move.ToY = y;
        Move.Count = u;
        int bestValue = 0;
        const auto around = C.Around(p);
        for (std::size_t i = 0; i < 4; ++i) {
            const int v = C.TargetMoveValue(u, around[i]);
            if (v > bestValue) {
                bestValue = v;
                Move.ToX = x + DX[i];
                Move.ToY = y + DY[i];
            }
        }
    }

    // The first stack in scan order whose score lies inside (level, threshold).
    int FirstInWindow(Score level, Score threshold) const {
        int k = 0;
        while (StackScore[static_cast<std::size_t>(k)] <= level ||
               StackScore[static_cast<std::size_t>(k)] >= threshold) {
            ++k;
        }
        return k;
    }

    // The tree over the scores below the threshold. Of the stacks that share a score only the
    // first in scan order goes in: a window that holds the others holds it too, before them,
    // and once it is tried they all lie at or above the threshold.
    void BuildTree(Score threshold) {
        std::size_t slots = 16;
        while (slots < 2 * static_cast<std::size_t>(StackCount)) {
            slots *= 2;
        }
        const std::size_t mask = slots - 1;
        std::fill_n(Seen.begin(), slots, 0);
        Tree.Build(StackCount, [&](int k) -> Score {
            const Score s = StackScore[static_cast<std::size_t>(k)];
            if (s >= threshold) {
                return 0;
            }
            std::size_t h =
                static_cast<std::size_t>(static_cast<std::uint64_t>(s) * 0x9E3779B97F4A7C15u >> 40);
            for (;; ++h) {
                std::int16_t& seen = Seen[h & mask];
                if (seen == 0) {
                    seen = static_cast<std::int16_t>(k + 1);
                    return s;
                }
                if (StackScore[static_cast<std::size_t>(seen - 1)] == s) {
                    return 0;
                }
            }
        });
        TreeBuilt = true;
    }

    // Another source below the threshold: the first stack in scan order in the highest window
    // (level, threshold) that holds one, the windows widening downwards; else the last pass.
    bool FindFallbackSource(Score& threshold) {
        // The first window needs only the highest score below the best and one look along the
        // stacks; the tree pays from the second on.
        Score top = BelowBest;
        if (TreeBuilt) {
            // The source tried last holds the threshold; other scores that reach it are rare.
            Tree.DropLeaf(LastFound);
            Tree.DropAtLeast(threshold);
            top = Tree.Max();
        } else if (WindowSearches > 0) {
            BuildTree(threshold);
            top = Tree.Max();
        }
        ++WindowSearches;
        const Score level = FirstLevelBelow(threshold, top);
        if (level > 0) {
            LastFound = TreeBuilt ? Tree.FirstAbove(level) : FirstInWindow(level, threshold);
            const auto k = static_cast<std::size_t>(LastFound);
            Move.FromX = StackX[k];
            Move.FromY = StackY[k];
            threshold = StackScore[k];
            return true;
        }

        // Last resort: any stack that shares neither column nor row with the source tried last.
        // A source found here ends the search, so the threshold no longer matters.
        for (std::size_t k = 0; k < static_cast<std::size_t>(StackCount); ++k) {
            const int x = StackX[k];
            const int y = StackY[k];
            if (x == Move.FromX || y == Move.FromY) {
                continue;
            }
            Move.FromX = x;
            Move.FromY = y;
            ChooseTarget(x, y);
            if (Move.ToX != Move.FromX || Move.ToY != Move.FromY) {
                return true;
            }
        }
        return false;
    }

    const Cells& C;
    const int Temper;
    SeatMove& Move;

    // The own cells with units, in scan order, and their scores.
    int StackCount = 0;
    std::size_t BestStack = 0;
    Score BelowBest = 0;
    std::array<std::int16_t, MaxCells> StackX;
    std::array<std::int16_t, MaxCells> StackY;
    std::array<Score, MaxCells> StackScore;
    int WindowSearches = 0;
    int LastFound = 0;  // the stack the window found last
    bool TreeBuilt = false;
    // The stacks already in the tree, by score (open addressing), each as its index + 1.
    std::array<std::int16_t, 2 * 4096> Seen;
    MaxTree Tree;
};

}  // namespace

bool SearchMove(const GameBoard& board, int ownCode, int temper, SeatMove& move) {
    temper = std::clamp(temper, 0, 2);
    CodedCells coded;
    if (coded.Read(board, ownCode, temper)) {
        return Search<CodedCells>(coded, temper, move).Run();
    }
    // Only a board no game holds gets here.
    const auto viewed = std::make_unique<ViewedCells>();
    viewed->Read(board, ownCode, temper);
    return Search<ViewedCells>(*viewed, temper, move).Run();
}
