// Turn planning of the computer seat on small drawn positions: direct moves by temper, the
// target choice and the order of the fall-back search.
#include <gtest/gtest.h>

#include <string>

#include "common/BoardText.h"
#include "players/TestComputer.h"

namespace {

struct PlanCase {
    const char* Name;
    const char* Board;  // the planning seat is a
    int Temper;
    Plan Expected;  // when no move is found only that is compared
};

constexpr bool From = true;
constexpr bool None = false;

// Positions with a stack at (0, 1), its neighbour at (1, 1), and an island of 9 at (3, 1).
// The island outscores everything else, and its best target is the water on its left, so a
// plan of (3,1) -> (2,1) means that no direct move was found.
std::string Frame(const std::string& a, const std::string& b, const std::string& above = "~") {
    return above + " ~ ~ ~  ~\n" + a + " " + b + " ~ a9 ~\n" + "~ ~ ~ ~  ~\n";
}
const Plan Island = {From, 3, 1, 2, 1, 9};

void PrintTo(const PlanCase& c, std::ostream* out) {
    *out << c.Name;
}

class PlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanTest, PlansTheMove) {
    const PlanCase& c = GetParam();
    auto board = BoardFromText(c.Board);
    TestComputer player(0, c.Temper);
    const Plan plan = PlanOf(player, *board);
    if (c.Expected.Planned == None) {
        EXPECT_EQ(plan.Planned, None) << plan;
    } else {
        EXPECT_EQ(plan, c.Expected);
    }
}

std::string Name(const testing::TestParamInfo<PlanCase>& info) {
    return info.param.Name;
}

// Temper 1 attacks a neighbour it clearly beats, never water, never an equal or stronger one,
// and leaves alone 4 against 3, 5 against 3 and 5 against 4.
const std::string AttackBoards[] = {
    Frame("a6", ".3"), Frame("a6", "b3*"), Frame("a3", ".2"), Frame("a3", ".0"),
    Frame("a4", "b3"), Frame("a5", "b2*"), Frame("a5", "b3"), Frame("a5", ".4"),
    Frame("a6", ".6"), Frame("a2", "b9*"),
};
const PlanCase AttackCases[] = {
    {"SixBeatsNeutralThree", AttackBoards[0].c_str(), 1, {From, 0, 1, 1, 1, 6}},
    {"SixBeatsEnemyFortOfThree", AttackBoards[1].c_str(), 1, {From, 0, 1, 1, 1, 6}},
    {"ThreeBeatsTwo", AttackBoards[2].c_str(), 1, {From, 0, 1, 1, 1, 3}},
    {"ThreeTakesEmptyLand", AttackBoards[3].c_str(), 1, {From, 0, 1, 1, 1, 3}},
    {"FourAgainstThreeWaits", AttackBoards[4].c_str(), 1, Island},
    {"FiveAgainstFortOfTwoWaits", AttackBoards[5].c_str(), 1, Island},
    {"FiveAgainstThreeWaits", AttackBoards[6].c_str(), 1, Island},
    {"FiveAgainstFourWaits", AttackBoards[7].c_str(), 1, Island},
    {"EqualDefenceWaits", AttackBoards[8].c_str(), 1, Island},
    {"StrongerDefenceWaits", AttackBoards[9].c_str(), 1, Island},
};
INSTANTIATE_TEST_SUITE_P(Temper1Attack, PlanTest, testing::ValuesIn(AttackCases), Name);

// Temper 0 merges two own stacks when one is below 5 and neither is full. Each pair is met
// from both sides; the later meeting moves the stack towards the cell bordering land not ours.
const std::string MergeBoards[] = {
    Frame("a3", "a4"),
    Frame("a3", "a4", ".0"),
    Frame("a1", "a8"),
    Frame("a2", "a8"),
    Frame("a5", "a6"),
    Frame("a9", "a1"),
    "~  ~  ~  ~  ~\n"
    "a3 a4 ~  a2 a1\n"
    "~  ~  ~  ~  ~",
};
const PlanCase MergeCases[] = {
    {"EarlierIntoLaterWhenNeitherBorders", MergeBoards[0].c_str(), 0, {From, 0, 1, 1, 1, 3}},
    {"LaterIntoEarlierThatBordersLand", MergeBoards[1].c_str(), 0, {From, 1, 1, 0, 1, 4}},
    {"OneOntoEight", MergeBoards[2].c_str(), 0, {From, 0, 1, 1, 1, 1}},
    {"SumAboveNineStillMerges", MergeBoards[3].c_str(), 0, {From, 0, 1, 1, 1, 2}},
    {"FiveAndSixStayApart", MergeBoards[4].c_str(), 0, Island},
    {"FullStackIsNotMerged", MergeBoards[5].c_str(), 0, Island},
    {"LaterPairWins", MergeBoards[6].c_str(), 0, {From, 3, 1, 4, 1, 2}},
};
INSTANTIATE_TEST_SUITE_P(Temper0Merge, PlanTest, testing::ValuesIn(MergeCases), Name);

// Temper 2 makes no direct moves; the other tempers make only their own kind.
const PlanCase OnlyOwnKindCases[] = {
    {"Temper2DoesNotAttack", AttackBoards[0].c_str(), 2, Island},
    {"Temper2DoesNotMerge", MergeBoards[0].c_str(), 2, Island},
    {"Temper0DoesNotAttack", AttackBoards[0].c_str(), 0, Island},
    {"Temper1DoesNotMerge", MergeBoards[0].c_str(), 1, Island},
};
INSTANTIATE_TEST_SUITE_P(DirectMoves, PlanTest, testing::ValuesIn(OnlyOwnKindCases), Name);

// Of several qualifying pairs the last in scan order wins, and of one cell's neighbours the
// last in the order left, right, up, down.
const PlanCase LastPairCases[] = {
    {"LaterCellWins",
     "~  ~  ~  ~  ~\n"
     "a6 .3 ~  a7 .1\n"
     "~  ~  ~  ~  ~",
     1,
     {From, 3, 1, 4, 1, 7}},
    {"LastNeighbourWins",
     "~  ~  ~\n"
     ".0 a6 .2\n"
     "~  .1 ~",
     1,
     {From, 1, 1, 1, 2, 6}},
};
INSTANTIATE_TEST_SUITE_P(LastQualifying, PlanTest, testing::ValuesIn(LastPairCases), Name);

// The target choice: the highest MoveValue, and on equal values left before right before up
// before down. Temper 2, so that no direct move gets in the way.
const PlanCase TargetCases[] = {
    {"LeftFirst", "~ .0 ~\n.0 a3 .0\n~ .0 ~", 2, {From, 1, 1, 0, 1, 3}},
    {"ThenRight", "~ .0 ~\n~ a3 .0\n~ .0 ~", 2, {From, 1, 1, 2, 1, 3}},
    {"ThenUp", "~ .0 ~\n~ a3 ~\n~ .0 ~", 2, {From, 1, 1, 1, 0, 3}},
    {"ThenDown", "~ ~ ~\n~ a3 ~\n~ .0 ~", 2, {From, 1, 1, 1, 2, 3}},
    {"HigherValueBeatsOrder", "~ ~ ~\n.0 a3 .1\n~ ~ ~", 2, {From, 1, 1, 2, 1, 3}},
    {"FullStackReclaimsWater", "~ ~ ~\na9 a9 ~\n~ ~ ~", 2, {From, 1, 1, 2, 1, 9}},
};
INSTANTIATE_TEST_SUITE_P(TargetChoice, PlanTest, testing::ValuesIn(TargetCases), Name);

// The fall-back search after a best cell without a target. Scores, temper 2: an a6 amid water
// 162 (on an edge 54), an a1 beside empty land and .6 on an edge 50, an a3 in a corner beside
// its own empty cell 54, an a2 beside its own empty cell 48, an a1 between .3 and .4 or beside
// its own empty cell 60, and the a6 in a corner between .6 and b6* 2. Only the cells beside
// empty land, .6 or own empty cells have targets.
const PlanCase FallbackCases[] = {
    {"GoesOnPastACellWithoutTarget",
     "~  .0 a1 .6 ~  ~  ~  ~\n"
     "a6 ~  ~  ~  ~  a6 ~  ~\n"
     "~  ~  ~  ~  ~  ~  ~  ~\n"
     "~  ~  ~  ~  ~  ~  ~  ~",
     2,
     {From, 2, 0, 1, 0, 1}},
    {"HigherWindowBeforeScanOrder",
     "~  ~  ~  ~  ~  ~  ~  ~\n"
     "~  ~  ~  ~  ~  a6 ~  ~\n"
     "a0 a2 ~  ~  ~  ~  ~  ~\n"
     "~  ~  ~  ~  ~  ~  a0 a3",
     2,
     {From, 7, 3, 6, 3, 3}},
    {"FirstInScanOrderWithinTheWindow",
     "~  .0 a1 .6 ~  ~  ~  ~\n"
     "~  ~  ~  ~  ~  a6 ~  ~\n"
     "~  ~  ~  ~  ~  ~  ~  ~\n"
     "~  ~  ~  ~  ~  ~  a0 a3",
     2,
     {From, 2, 0, 1, 0, 1}},
    {"EqualBestReachedByTheLastPass",
     "~  ~  ~  ~  .6 a6\n"
     ".3 a1 .4 ~  ~  b6*\n"
     "~  ~  ~  ~  ~  ~\n"
     "~  ~  ~  ~  a1 a0\n"
     "~  ~  ~  ~  ~  ~",
     2,
     {From, 4, 3, 5, 3, 1}},
    // The a3 in the corner between .3 and b4 scores 3 and has the .3 as its target; the a6
    // between .6 and b7 scores 2. The last window, above 2, finds the a3 before the last pass
    // could reach the a6, which comes first in scan order.
    {"LastWindowReachesAScoreOfThree",
     "a6 .6 ~  ~  ~\n"
     "b7 ~  ~  ~  ~\n"
     "~  ~  a6 ~  ~\n"
     "~  ~  ~  ~  b4\n"
     "~  ~  ~  .3 a3",
     2,
     {From, 4, 4, 3, 4, 3}},
    {"LastPassSkipsTheSourcesColumn",
     "~  ~  ~  ~  ~  ~\n"
     ".3 a1 .4 ~  ~  ~\n"
     "~  ~  ~  ~  ~  ~\n"
     "~  a1 a0 ~  ~  ~\n"
     "~  ~  ~  ~  ~  ~",
     2,
     {None}},
    {"LastPassSkipsTheSourcesRow",
     "~  ~  ~  ~  ~  ~\n"
     ".3 a1 .4 ~  a1 a0\n"
     "~  ~  ~  ~  ~  ~",
     2,
     {None}},
    {"LastPassGoesOnToAScoreOfTwo",
     "~  ~  ~  ~  .6 a6\n"
     ".3 a1 .4 ~  ~  b6*\n"
     "~  ~  ~  ~  ~  ~\n"
     "~  a1 a0 ~  ~  ~\n"
     "~  ~  ~  ~  ~  ~",
     2,
     {From, 5, 0, 4, 0, 6}},
    {"LastPassComparesWithTheCellItTriedLast",
     "~  ~  ~  ~  ~  ~  ~  ~\n"
     ".3 a1 .4 ~  ~  ~  ~  ~\n"
     "~  ~  ~  ~  ~  ~  ~  ~\n"
     "~  ~  .3 a1 .4 ~  a1 a0\n"
     "~  ~  ~  ~  ~  ~  ~  ~",
     2,
     {None}},
    {"LastPassAfterACellWithoutTarget",
     "~  ~  ~  ~  ~  ~  ~  ~\n"
     ".3 a1 .4 ~  ~  ~  ~  ~\n"
     "~  ~  ~  ~  ~  ~  ~  ~\n"
     "~  ~  .3 a1 .4 ~  ~  ~\n"
     "~  ~  ~  ~  ~  ~  a1 a0",
     2,
     {From, 6, 4, 7, 4, 1}},
};
INSTANTIATE_TEST_SUITE_P(Fallback, PlanTest, testing::ValuesIn(FallbackCases), Name);

// Nothing to move: every own stack is hemmed in, or there is no own stack at all. The seat
// without stacks must not plan a move of the garrison on (0, 0), which is not its own.
const PlanCase NoMoveCases[] = {
    {"HemmedInTemper0", "~ .8 ~\n.8 a3 .8\n~ .8 ~", 0, {None}},
    {"HemmedInTemper1", "~ .8 ~\n.8 a3 .8\n~ .8 ~", 1, {None}},
    {"HemmedInTemper2", "~ .8 ~\n.8 a3 .8\n~ .8 ~", 2, {None}},
    {"FullStacksAmongFullStacksAndForts", "a9 a9 .8*\na9 a9 b9*", 1, {None}},
    {"NoOwnCells", ".5 .0\n.0 b2", 1, {None}},
    {"OnlyEmptyOwnCells", ".5 a0\na0 b2", 1, {None}},
};
INSTANTIATE_TEST_SUITE_P(NoMove, PlanTest, testing::ValuesIn(NoMoveCases), Name);

TEST(Planning, SeatOtherThanTheFirstPlansWithItsOwnCells) {
    auto board = BoardFromText(
        "a9 ~  ~\n"
        "~  ~  ~\n"
        "~  b6 .3");
    TestComputer player(1, 1);
    EXPECT_EQ(PlanOf(player, *board), (Plan{From, 1, 2, 2, 2, 6}));
}

TEST(Planning, ThePlanIsTheMoveAsTheBoardStoodWhenTheGoBegan) {
    auto board = BoardFromText(Frame("a6", ".3"));
    TestComputer player(0, 1);
    const std::optional<Move> move = player.TakeTurn(*board);
    ASSERT_TRUE(move);
    board->SetUnits(0, 1, 2);  // the move is out of the planner's hands now
    EXPECT_EQ(*move, (Move{{0, 1}, {1, 1}, 6}));
}

}  // namespace
