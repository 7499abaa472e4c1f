// Placing the start crosses: where a cross may go, and the start of play after the last one.
#include <string>

#include "FlowFixture.h"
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

}  // namespace

class PlacementTest : public FlowTest {
protected:
    // The state is set by hand after StartGame, so the clicks that follow are taken as start
    // crosses and not as moves.
    void StartPlacing(int seats) {
        StartGame(Ground, seats);
        Main->GameState = gsPlacing;
    }
};

TEST_F(PlacementTest, AStartCrossMustLieOnFreeLandInsideTheGrid) {
    StartPlacing(2);
    Click(2, 2);  // seat 0: (2, 2) and (1, 2), (2, 1), (3, 2), (2, 3)
    // The cases below need seat 0's cross on the board, so the test stops here if that click was
    // not accepted.
    ASSERT_EQ(Main->CurrentPlayer, 1);

    struct Case {
        int x, y;
        bool valid;
        const char* why;
    };
    // A cross takes its centre and four arms, so on this grid centres are limited to x 1 to 5 and
    // y 1 to 4. (3, 3) fails because its upper arm (3, 2) is already taken, while (4, 4) needs (4,
    // 3), (3, 4), (5, 4) and (4, 5), all of them free.
    const Case cases[] = {
        {0, 3, false, "left column"},
        {6, 3, false, "right column"},
        {4, 0, false, "top row"},
        {4, 5, false, "bottom row"},
        {-1, 3, false, "left of the grid"},
        {7, 3, false, "right of the grid"},
        {5, 2, false, "upper arm on water"},
        {4, 1, false, "right arm on water"},
        {3, 3, false, "upper arm on the other cross"},
        {1, 2, false, "centre on the other cross"},
        {4, 2, false, "left arm on the other cross"},
        {4, 4, true, "touching the other cross diagonally"},
        {4, 3, true, "beside the other cross"},
        {3, 4, true, "below the other cross's arm"},
        {5, 4, true, "right arm on the last column"},
        {1, 4, true, "lower arm on the last row"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Main->ValidStart(c.x, c.y), c.valid) << c.why;
    }

    const std::string before = Board();
    const TRect dirty = Main->DirtyRect;
    for (const Case& c : cases) {
        // Valid cases are left out because a click on one would place seat 1's cross. Columns -1
        // and 7 are put to ValidStart only.
        if (!c.valid && c.x >= 0 && c.x < 7) {
            Click(c.x, c.y);
        }
    }
    EXPECT_EQ(Board(), before);
    EXPECT_EQ(Main->DirtyRect, dirty);
    EXPECT_EQ(Main->CurrentPlayer, 1);
    EXPECT_EQ(Main->GameState, gsPlacing);
}

TEST_F(PlacementTest, EachSeatPlacesInTurnAndTheLastStartsPlay) {
    StartPlacing(2);
    Click(2, 2);
    EXPECT_EQ(Board(),
              ".0 .0 .0 .0 .0 .0 .0 | .0 .0 a9 .0 .0 ~ .0 | .0 a9 a9 a9 .0 .0 .0 | "
              ".0 .0 a9 .0 .0 .0 .0 | .0 .0 .0 .0 .0 .0 .0 | .0 .0 .0 .0 .0 .0 .0");
    EXPECT_EQ(Main->Players[0]->GetStartX(), 2);
    EXPECT_EQ(Main->Players[0]->GetStartY(), 2);
    // The cross covers cells 1 to 3 each way; right and bottom are the origin of cell 3, not its
    // far edge.
    EXPECT_EQ(Main->DirtyRect, (TRect{Cell, Cell, 3 * Cell, 3 * Cell}));
    EXPECT_EQ(Main->GameState, gsPlacing);

    // The last seat's cross is followed by the neutral garrisons, drawn from the program's
    // random source as the board's own FillNeutral draws them.
    const RandomSource beforeFill = ProgramRandom();
    Click(4, 4);
    auto expected = BoardFromText(Ground, 2);
    expected->PlaceStart(2, 2, 0);
    expected->PlaceStart(4, 4, 1);
    const std::string unfilled = BoardToText(*expected);
    const RandomSource afterFill = ProgramRandom();
    // The source is wound back to where it stood before the click, so FillNeutral repeats the same
    // draws. Equal states afterwards show that the click drew no more and no fewer.
    ProgramRandom() = beforeFill;
    expected->FillNeutral();
    EXPECT_EQ(ProgramRandom().State(), afterFill.State());
    EXPECT_EQ(Board(), BoardToText(*expected));
    // Without this a fill that added nothing would pass the comparison above.
    EXPECT_NE(Board(), unfilled);
    EXPECT_EQ(Main->Players[1]->GetStartX(), 4);
    EXPECT_EQ(Main->Players[1]->GetStartY(), 4);
    EXPECT_EQ(Main->CurrentPlayer, 0);
    EXPECT_EQ(Main->Turn, 0);
    EXPECT_EQ(Main->GameState, gsChooseFrom);
    EXPECT_EQ(Main->DirtyRect, (TRect{3 * Cell, 3 * Cell, 5 * Cell, 5 * Cell}));
    // Five cells of 9 units each make 45.
    EXPECT_EQ(Main->GameUnits->GetPlayerUnits(0), 45);
    EXPECT_EQ(Main->GameUnits->GetPlayerUnits(1), 45);
    // GetOwner answers one more than the seat number, so seat 1 reads as 2.
    EXPECT_EQ(Main->GameUnits->GetOwner(4, 4), 2);
    EXPECT_TRUE(Main->GameUnits->CheckInvariants());
}

TEST_F(PlacementTest, AComputerSeatPlacesByTheMouseAndPlansAtOnceWhenPlayBegins) {
    StartPlacing(2);
    Seat(0, std::make_unique<TemperedComputer>(0, 1));
    Idle();  // the idle handler places nothing
    EXPECT_EQ(Main->GameState, gsPlacing);
    EXPECT_EQ(Main->GameUnits->GetPlayerLand(0), 0);
    Click(2, 2);
    Click(4, 4);
    // No idle call follows the last click, so the click itself must have brought the computer to
    // its go.
    EXPECT_EQ(Main->GameState, gsComputerFrom);
    EXPECT_EQ(Main->CurrentPlayer, 0);
}
