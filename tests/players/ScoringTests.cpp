// Cell scoring of the computer seat: the factors of CellScore and MoveValue, case by case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/BoardText.h"
#include "players/TestComputer.h"

namespace {

using Score = ComputerPlayer::Score;

// Checks how a computer seat rates its own cells, from the single factors up to the whole score.
// Tables of small boards written as text feed the tests: each row is parsed by BoardFromText, a
// CellScorer is taken from a TestComputer of the wanted seat and temper, and its results are
// compared with the row. The cell score is the product of three factors, for the neighbours, the
// stack and the possible moves, so the later tables pin down the values that go into those
// products.
struct ScoreCase {
    const char* Name;
    // A token is an owner letter, or a dot for neutral land, then the units, then a star for a
    // fort; ~ is water. Rows are split by line breaks.
    const char* Board;  // the scored cell is seat a's
    int Temper;
    // Column and row, counted from 0 at the top left.
    int X, Y;
    std::vector<int> NeighbourValues;  // in the order left, right, up, down, as far as on board
    std::vector<int> MoveValues;       // as MoveProduct takes them (an empty own cell counts 0)
    Score NeighbourProduct;
    int StackFactor;
    // The product of MoveValues, but 1 when that product is zero or negative, so a cell without a
    // good move keeps the rest of its score. For example 20 * -1 * 80 counts as 1.
    Score MoveProduct;
    // NeighbourProduct * StackFactor * MoveProduct. It can exceed 32 bits: 20736 * 3 * 104976 is
    // 6530347008.
    Score CellScore;
};

// The three ThreeAmongEmptyLand rows differ in temper alone. Each move value is 18, 36 or 9, and
// four of them multiply, so the ratio of 2 to 4 to 1 grows to 16 to 256 to 1 in the score.
const ScoreCase ScoreCases[] = {
    {"CornerTwoBesideOwnOneAndEmptyLand",
     "a2 a1\n"
     ".0 ~ ",
     2,
     0,
     0,
     {12, 4},
     {6, 6},
     48,
     4,
     36,
     48 * 4 * 36},
    {"NegativeMoveProductCountsOne",
     "a9 ~  \n"
     "a4 b2*\n"
     ".1 ~  ",
     1,
     0,
     1,
     {2, 1, 12},
     {20, -1, 80},
     24,
     3,
     1,
     72},
    {"ZeroMoveValueMakesMoveProductOne",
     "~  b2 ~\n"
     "a1 a1 ~\n"
     "~  .0 ~",
     0,
     1,
     1,
     {12, 1, 1, 2},
     {6, 0, 0, 2},
     24,
     5,
     1,
     120},
    {"FullStackBesideWaterEmptyOwnAndEnemyNine",
     "a0 ~\n"
     "a9 ~\n"
     "b9 ~",
     2,
     0,
     1,
     {4, 3, 2},
     {2, 0, 5},
     24,
     10,
     1,
     240},
    {"EnemyFortRatedByUnitsAlone", "a3 b2*", 1, 0, 0, {1}, {0}, 1, 3, 1, 3},
    {"ThreeAmongEmptyLandTemper0",
     "~ .0 ~\n"
     ".0 a3 .0\n"
     "~ .0 ~",
     0,
     1,
     1,
     {12, 12, 12, 12},
     {18, 18, 18, 18},
     20736,
     3,
     104976,
     6530347008},
    {"ThreeAmongEmptyLandTemper1",
     "~ .0 ~\n"
     ".0 a3 .0\n"
     "~ .0 ~",
     1,
     1,
     1,
     {12, 12, 12, 12},
     {36, 36, 36, 36},
     20736,
     3,
     1679616,
     104485552128},
    {"ThreeAmongEmptyLandTemper2",
     "~ .0 ~\n"
     ".0 a3 .0\n"
     "~ .0 ~",
     2,
     1,
     1,
     {12, 12, 12, 12},
     {9, 9, 9, 9},
     20736,
     3,
     6561,
     408146688},
    // Near the top of the range: 64^4 * 10 * 180^4.
    {"FullStackAmongNeutralOnes",
     "~  .1 ~ \n"
     ".1 a9 .1\n"
     "~  .1 ~ ",
     1,
     1,
     1,
     {64, 64, 64, 64},
     {180, 180, 180, 180},
     16777216,
     10,
     1049760000,
     176120502681600000},
    {"SeatBScoresItsOwnCells",
     "b2 b1\n"
     "a5 ~ ",
     2,
     0,
     0,
     {12, 3},
     {6, 0},
     36,
     4,
     1,
     144},
};

// GoogleTest finds this overload through the type's namespace and prints the name for a parameter
// instead of its raw bytes.
void PrintTo(const ScoreCase& c, std::ostream* out) {
    *out << c.Name;
}

class CellScoreTest : public testing::TestWithParam<ScoreCase> {};

TEST_P(CellScoreTest, FactorsAndScore) {
    const ScoreCase& c = GetParam();
    auto board = BoardFromText(c.Board);
    // Owner codes start at 1 for seat 0, as 0 is neutral. Taking the seat from the cell lets a row
    // score seat b as well.
    const int seat = board->GetOwner(c.X, c.Y) - 1;
    // Held by value, since the temporary TestComputer is gone after this statement.
    const CellScorer scorer = TestComputer(seat, c.Temper).Scorer();
    const int u = board->GetUnits(c.X, c.Y);

    std::vector<int> neighbourValues;
    std::vector<int> moveValues;
    // Left, right, up, down: the order in which the rows list their values, so the two must change
    // together.
    const int dx[] = {-1, 1, 0, 0};
    const int dy[] = {0, 0, -1, 1};
    for (int i = 0; i < 4; ++i) {
        const int nx = c.X + dx[i];
        const int ny = c.Y + dy[i];
        // Neighbours off the board are left out and not counted as 0, so a corner cell yields two
        // values.
        if (nx >= 0 && nx < board->GetWidth() && ny >= 0 && ny < board->GetHeight()) {
            neighbourValues.push_back(scorer.NeighbourValue(*board, nx, ny, u));
            moveValues.push_back(scorer.MoveValue(*board, nx, ny, u, 0));
        }
    }
    EXPECT_EQ(neighbourValues, c.NeighbourValues);
    EXPECT_EQ(moveValues, c.MoveValues);
    EXPECT_EQ(scorer.NeighbourProduct(*board, c.X, c.Y), c.NeighbourProduct);
    EXPECT_EQ(scorer.StackFactor(*board, c.X, c.Y), c.StackFactor);
    EXPECT_EQ(scorer.MoveProduct(*board, c.X, c.Y), c.MoveProduct);
    EXPECT_EQ(scorer.CellScore(*board, c.X, c.Y), c.CellScore);
}

// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Examples, CellScoreTest, testing::ValuesIn(ScoreCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(StackFactor, FallsWithTheStackExceptForAFullOne) {
    // Indexed by units. An empty cell gets 0, which makes its whole score 0, and a full stack of 9
    // jumps to 10.
    const int expected[] = {0, 5, 4, 3, 3, 3, 2, 2, 2, 10};
    const CellScorer scorer = TestComputer(0, 1).Scorer();
    for (int u = 0; u <= 9; ++u) {
        auto board = BoardFromText("a" + std::to_string(u));
        EXPECT_EQ(scorer.StackFactor(*board, 0, 0), expected[u]) << u << " units";
    }
}

// MoveValue of the cell right of a seat-a cell, for a stack of u.
struct MoveValueCase {
    const char* Neighbour;  // one board token
    int Stack;
    // The value to give for an empty own neighbour: a0 beside 3 yields 0 or 1 as this says, while
    // a9 beside 3 stays at -1.
    int EmptyOwn;
    // Indexed by temper, 0 to 2.
    int ByTemper[3];
};

// For b1 beside 9 the base is 45; times 5 for the enemy makes 225, and the tempers turn that into
// 450, 900 and 225. Rows for water and own cells hold one value three times, as temper does not
// touch them.
const MoveValueCase MoveValueCases[] = {
    // Water: only a full stack can reclaim it.
    {"~", 9, 0, {2, 2, 2}},
    {"~", 8, 0, {0, 0, 0}},
    // Own neighbours.
    {"a9", 3, 1, {-1, -1, -1}},
    {"a0", 3, 0, {0, 0, 0}},
    {"a0", 3, 1, {1, 1, 1}},
    {"a1", 1, 0, {6, 6, 6}},
    {"a8", 1, 0, {12, 12, 12}},
    {"a1", 8, 0, {12, 12, 12}},
    {"a3", 3, 0, {7, 7, 7}},
    {"a1", 9, 0, {1, 1, 1}},
    {"a5", 9, 0, {1, 1, 1}},
    {"a2", 8, 0, {11, 11, 11}},  // neither stack is 1: base 1
    // Land not ours: the base, times 2, 4 or 1 by temper, times 5 for an enemy.
    {"b1", 9, 0, {450, 900, 225}},
    {".0", 9, 0, {54, 108, 27}},
    {".1", 4, 0, {40, 80, 20}},
    {"b2", 3, 0, {120, 240, 60}},
    {".0*", 3, 0, {24, 48, 12}},  // the neutral fort's 2 counts as defence here
    {".2", 2, 0, {2, 4, 1}},
    {".0", 1, 0, {2, 4, 1}},
    {"b1", 1, 0, {0, 0, 0}},  // a lone unit against any defence
    {"b4", 3, 0, {0, 0, 0}},
    {"b2*", 3, 0, {0, 0, 0}},
    {"b2*", 4, 0, {10, 20, 5}},
};

TEST(MoveValue, RuleByRule) {
    for (const MoveValueCase& c : MoveValueCases) {
        // A board of two cells in one row. The stack is written into the left cell and also passed
        // to MoveValue, so both always agree; it has to be a single digit.
        auto board = BoardFromText("a" + std::to_string(c.Stack) + " " + c.Neighbour);
        for (int temper = 0; temper < 3; ++temper) {
            const CellScorer scorer = TestComputer(0, temper).Scorer();
            EXPECT_EQ(scorer.MoveValue(*board, 1, 0, c.Stack, c.EmptyOwn), c.ByTemper[temper])
                << c.Neighbour << " beside " << c.Stack << ", temper " << temper;
        }
    }
}

// NeighbourValue of the cell right of a seat-a cell, for a stack of u.
struct NeighbourValueCase {
    const char* Neighbour;
    int Stack;
    int Value;
};

// The same neighbour appears beside different stacks because the value depends on both: water
// gives 1 beside 2 units but 4 beside a full stack, and b9 gives 8 beside 1 but 2 beside 9.
const NeighbourValueCase NeighbourValueCases[] = {
    {"a0", 1, 12}, {"a9", 3, 1},  {"a5", 9, 2},  {"~", 2, 1},   {"~", 9, 4},   {".0", 9, 72},
    {".9", 1, 4},  {".8", 3, 10}, {".3", 3, 1},  {".4*", 1, 4}, {"b1", 1, 2},  {"b9", 9, 2},
    {"b9", 1, 8},  {"b2*", 3, 1}, {"b3*", 6, 2}, {"b5*", 6, 1}, {"b1*", 2, 1},
};

TEST(NeighbourValue, ByKindOfNeighbour) {
    // One temper serves for all rows: in ScoreCases the neighbour values stay at 12 while the
    // temper goes from 0 to 2.
    const CellScorer scorer = TestComputer(0, 1).Scorer();
    for (const NeighbourValueCase& c : NeighbourValueCases) {
        auto board = BoardFromText("a" + std::to_string(c.Stack) + " " + c.Neighbour);
        EXPECT_EQ(scorer.NeighbourValue(*board, 1, 0, c.Stack), c.Value)
            << c.Neighbour << " beside " << c.Stack;
    }
}

}  // namespace
