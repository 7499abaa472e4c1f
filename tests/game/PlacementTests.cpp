// Placing the start crosses: where a cross may go, and the start of play after the last one.
#include <string>

#include "GameFixture.h"
#include "board/Random.h"

namespace {

// 7 columns by 6 rows of empty land with water at (5, 1).
const char* const Ground =
    ".0 .0 .0 .0 .0 .0 .0 |"
    ".0 .0 .0 .0 .0 ~  .0 |"
    ".0 .0 .0 .0 .0 .0 .0 |"
    ".0 .0 .0 .0 .0 .0 .0 |"
    ".0 .0 .0 .0 .0 .0 .0 |"
    ".0 .0 .0 .0 .0 .0 .0";

// These tests drive the placing state, mostly by clicks, and check where a start cross may go, how
// the turn passes on and what the last cross sets off. They share one small ground, on which each
// accepted cross takes up land and records one change, so the later checks in a test depend on the
// clicks before them. The last seat's cross also brings the neutral garrisons and begins play, and
// a computer in the first seat then has its move planned at once.
class PlacementTest : public GameTest {
protected:
    void StartPlacing(int seats) { Start(Ground, seats, GameState::Placing); }
};

TEST_F(PlacementTest, AStartCrossMustLieOnFreeLandInsideTheGrid) {
    StartPlacing(2);
    ASSERT_EQ(Click(2, 2), ClickResult::StartPlaced);  // (2, 2) and (1, 2), (2, 1), (3, 2), (2, 3)
    ASSERT_EQ(G.CurrentSeat(), 1);

    struct Case {
        int x, y;
        Refusal refusal;
        const char* why;
    };
    using enum Refusal;
    constexpr Refusal NearEdge = StartNearEdge, Water = StartOnWater, Taken = StartTaken;
    // The arms reach one cell, so on 7 by 6 a centre needs x from 1 to 5 and y from 1 to 4. For
    // (4, 1) the right arm is (5, 1), the water; for (4, 2) the left arm is (3, 2), held by the
    // first cross.
    const Case cases[] = {
        {0, 3, NearEdge, "left column"},
        {6, 3, NearEdge, "right column"},
        {4, 0, NearEdge, "top row"},
        {4, 5, NearEdge, "bottom row"},
        {-1, 3, NearEdge, "left of the grid"},
        {7, 3, NearEdge, "right of the grid"},
        {3, -40, NearEdge, "far above the grid"},
        {5, 2, Water, "upper arm on water"},
        {4, 1, Water, "right arm on water"},
        {3, 3, Taken, "upper arm on the other cross"},
        {1, 2, Taken, "centre on the other cross"},
        {4, 2, Taken, "left arm on the other cross"},
        {4, 4, None, "touching the other cross diagonally"},
        {4, 3, None, "beside the other cross"},
        {3, 4, None, "below the other cross's arm"},
        {5, 4, None, "right arm on the last column"},
        {1, 4, None, "lower arm on the last row"},
    };
    const std::string before = Board();
    for (const Case& c : cases) {
        // Neither query places anything, so the acceptable centres can be tried one after another
        // against the same single cross.
        EXPECT_EQ(G.StartRefusalAt({c.x, c.y}), c.refusal) << c.why;
        EXPECT_EQ(G.ValidStart({c.x, c.y}), c.refusal == None) << c.why;
        if (c.refusal != None) {
            // Only refused centres go to Place: an accepted one would be the last seat's cross,
            // and would start play in the middle of the table.
            EXPECT_EQ(G.Place({c.x, c.y}), c.refusal) << c.why;
        }
    }
    EXPECT_EQ(Board(), before);
    EXPECT_EQ(G.CurrentSeat(), 1);
    EXPECT_EQ(G.State(), GameState::Placing);
    // The one change is the first cross at (2, 2).
    EXPECT_EQ(Changes.size(), 1u) << "a refused start changes nothing";
}

TEST_F(PlacementTest, EachSeatPlacesInTurnAndTheLastStartsPlay) {
    StartPlacing(2);
    Click(2, 2);
    EXPECT_EQ(Board(),
              ".0 .0 .0 .0 .0 .0 .0 | .0 .0 a9 .0 .0 ~ .0 | .0 a9 a9 a9 .0 .0 .0 | "
              ".0 .0 a9 .0 .0 .0 .0 | .0 .0 .0 .0 .0 .0 .0 | .0 .0 .0 .0 .0 .0 .0");
    EXPECT_EQ(G.Seat(0)->GetStartX(), 2);
    EXPECT_EQ(G.Seat(0)->GetStartY(), 2);
    EXPECT_EQ(G.State(), GameState::Placing);
    ASSERT_EQ(Changes.size(), 1u);
    // Comparing vectors fixes the order as well: the centre, then the left, upper, right and lower
    // arms.
    EXPECT_EQ(Changes[0].Cells, (std::vector<Cell>{{2, 2}, {1, 2}, {2, 1}, {3, 2}, {2, 3}}));
    EXPECT_TRUE(Changes[0].CurrentSeat);
    EXPECT_TRUE(Changes[0].Seats[0]) << "its totals";

    // The last seat's cross is followed by the neutral garrisons, drawn from the program's
    // random source as the board's own FillNeutral draws them.
    const RandomSource beforeFill = ProgramRandom();
    Click(4, 4);
    auto expected = BoardFromText(Ground, 2);
    expected->PlaceStart(2, 2, 0);
    expected->PlaceStart(4, 4, 1);
    const std::string unfilled = BoardToText(*expected);
    // Saved before the rewind below, because the second fill advances the same shared source.
    const RandomSource afterFill = ProgramRandom();
    // Rewinding lets the expected board draw the very numbers the game drew, so the garrisons can
    // be compared cell by cell.
    ProgramRandom() = beforeFill;
    expected->FillNeutral();
    EXPECT_EQ(ProgramRandom().State(), afterFill.State());
    EXPECT_EQ(Board(), BoardToText(*expected));
    // Without this the comparison above would also pass if neither board had been given any
    // garrisons.
    EXPECT_NE(Board(), unfilled);
    EXPECT_EQ(G.Seat(1)->GetStartX(), 4);
    EXPECT_EQ(G.Seat(1)->GetStartY(), 4);
    EXPECT_EQ(G.CurrentSeat(), 0);
    EXPECT_EQ(G.Round(), 0);
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    // Five cells of 9 units each make 45; the garrisons belong to nobody and add nothing.
    EXPECT_EQ(G.Board().GetPlayerUnits(0), 45);
    EXPECT_EQ(G.Board().GetPlayerUnits(1), 45);
    EXPECT_EQ(G.Board().GetOwner(4, 4), 2);
    EXPECT_TRUE(G.Board().CheckInvariants());
    ASSERT_EQ(Changes.size(), 2u);
    EXPECT_TRUE(Changes[1].AllCells);
    EXPECT_TRUE(Changes[1].State);
}

TEST_F(PlacementTest, AComputerSeatPlacesByAClickAndPlansAtOnceWhenPlayBegins) {
    GamePosition position = GameOnBoard(Ground, 2, GameState::Placing);
    position.Seats[0] = std::make_unique<TemperedComputer>(0, 1);
    Start(std::move(position));
    EXPECT_EQ(G.Idle().Step, IdleStep::Nothing);  // the idle driver places nothing
    EXPECT_EQ(G.State(), GameState::Placing);
    EXPECT_EQ(G.Board().GetPlayerLand(0), 0);
    // Seat 0 is the computer, yet its cross comes from a click like any other; the second click is
    // seat 1's and ends the placing.
    Click(2, 2);
    Click(4, 4);
    EXPECT_EQ(G.State(), GameState::ComputerFrom);
    EXPECT_EQ(G.CurrentSeat(), 0);
    ASSERT_TRUE(G.PendingMove());
    // Owner 1 is seat 0, so the planned move must set out from the computer's own land.
    EXPECT_EQ(G.Board().GetOwner(G.PendingMove()->From.X, G.PendingMove()->From.Y), 1);
}

}  // namespace
