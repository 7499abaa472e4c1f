// Choosing a source and a destination with the mouse, and what each kind of second click does.
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "support/TestSupport.h"

namespace {

// Seat 0 (a) on the left, seat 1 (b) on the right.
const char* const Field =
    "a5 a9 .2 ~  b4 |"
    "~  .0 .1 b6 b2 |"
    "a0 .4 .0 .0 b1";

}  // namespace

TEST_F(FlowTest, TwoClicksWithATypedCountMoveAndPassTheGo) {
    StartGame(Field, 2);
    auto expected = BoardFromText(Field, 2);
    ASSERT_GE(expected->MoveUnits(1, 0, 1, 1, 4), 0);

    Move(1, 0, 1, 1, "4");
    EXPECT_EQ(Board(), BoardToText(*expected));
    EXPECT_EQ(Main->CurrentPlayer, 1);
    EXPECT_EQ(Main->GameState, gsChooseFrom);
    EXPECT_EQ(Main->Turn, 0);
    EXPECT_EQ(Main->DirtyRect, (TRect{0, 0, 2 * Cell, Cell}));  // the source click's
    EXPECT_TRUE(Main->GameUnits->CheckInvariants());

    ASSERT_GE(expected->MoveUnits(3, 1, 3, 2, 2), 0);
    Move(3, 1, 3, 2, "2");
    EXPECT_EQ(Board(), BoardToText(*expected));
    EXPECT_EQ(Main->CurrentPlayer, 0);
    EXPECT_EQ(Main->Turn, 1);
    EXPECT_TRUE(test::TakeMessages().empty());
}

TEST_F(FlowTest, ChoosingAnOwnCellSelectsItAndShowsItsCountReadyToBeTypedOver) {
    struct Case {
        int x, y;
        const char* shown;
        TRect dirty;
    };
    const Case cases[] = {
        {1, 0, "9", {0, 0, 2 * Cell, Cell}},
        {0, 0, "5", {0, 0, Cell, Cell}},
        {0, 2, "0", {0, Cell, Cell, 3 * Cell}},  // an own cell without units may be chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.x << "," << c.y);
        StartGame(Field, 2);
        Main->NumberOfUnits->SetText("7");
        Click(c.x, c.y);
        EXPECT_EQ(Main->GameState, gsChooseTo);
        EXPECT_EQ(Main->SelX, c.x);
        EXPECT_EQ(Main->SelY, c.y);
        EXPECT_EQ(Main->NumberOfUnits->Text(), c.shown);
        EXPECT_EQ(Main->NumberOfUnits->SelStart(), 0);
        EXPECT_EQ(Main->NumberOfUnits->SelLength(), 1);
        EXPECT_EQ(Main->DirtyRect, c.dirty);
        EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
    }
}

TEST_F(FlowTest, ClicksOnCellsNotTheSeatsOrOffTheGridChooseNothing) {
    StartGame(Field, 2);
    Main->NumberOfUnits->SetText("7");
    Main->DirtyRect = {1, 2, 3, 4};
    const std::pair<int, int> pixels[] = {
        {2 * Cell + 5, 5},  // neutral
        {4 * Cell + 5, 5},  // the other seat's
        {3 * Cell + 5, 5},  // water
        {5 * Cell + 1, 5},  // right of the grid
        {5, 3 * Cell + 1},  // below it
        {5 * Cell * 10, 3 * Cell * 10},
    };
    for (const auto& [X, Y] : pixels) {
        ClickPixel(X, Y);
    }
    EXPECT_EQ(Main->GameState, gsChooseFrom);
    EXPECT_EQ(Main->SelX, 0);
    EXPECT_EQ(Main->SelY, 0);
    EXPECT_EQ(Main->NumberOfUnits->Text(), "7");
    EXPECT_EQ(Main->DirtyRect, (TRect{1, 2, 3, 4}));
}

TEST_F(FlowTest, ClickingTheSelectedCellAgainUndoesTheChoice) {
    StartGame(Field, 2);
    Click(1, 0);
    Click(1, 0);
    EXPECT_EQ(Main->GameState, gsChooseFrom);
    EXPECT_EQ(Main->CurrentPlayer, 0);
    EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
    EXPECT_EQ(Main->DirtyRect, (TRect{0, 0, 2 * Cell, Cell}));

    Move(1, 0, 1, 1, "4");  // the same seat still chooses
    EXPECT_EQ(Main->CurrentPlayer, 1);
}

TEST_F(FlowTest, ACountBelowOneUndoesTheChoiceWithoutMoving) {
    for (const char* count : {"0", "-3", " 0"}) {
        SCOPED_TRACE(count);
        StartGame(Field, 2);
        Move(1, 0, 1, 1, count);
        EXPECT_EQ(Main->GameState, gsChooseFrom);
        EXPECT_EQ(Main->CurrentPlayer, 0);
        EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
        EXPECT_TRUE(test::TakeMessages().empty());
    }
}

TEST_F(FlowTest, ACountThatIsNotANumberIsShownAndKeepsTheSourceSelected) {
    for (const std::string count : {"", "abc", "4x", " ", "4.0"}) {
        SCOPED_TRACE("count '" + count + "'");
        StartGame(Field, 2);
        test::TakeMessages();
        Click(1, 0);
        Main->NeedsRedraw = false;
        Main->NumberOfUnits->SetText(count);
        Click(1, 1);
        EXPECT_EQ(test::TakeMessages(),
                  std::vector<std::string>{"'" + count + "' is not a valid integer value."});
        EXPECT_EQ(Main->GameState, gsChooseTo);
        EXPECT_EQ(Main->SelX, 1);
        EXPECT_EQ(Main->SelY, 0);
        EXPECT_EQ(Main->CurrentPlayer, 0);
        EXPECT_FALSE(Main->NeedsRedraw);
        EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));

        // The selection still stands: a count typed now makes the move.
        Main->NumberOfUnits->SetText("4");
        Click(1, 1);
        EXPECT_EQ(Main->GameUnits->GetOwner(1, 1), 1);
        EXPECT_EQ(Main->CurrentPlayer, 1);
    }
}

TEST_F(FlowTest, AMoveThatIsNotToANeighbourOrIsRefusedGivesTheSameSeatAFreshGo) {
    struct Case {
        const char* what;
        int fromX, fromY, toX, toY;
        const char* count;
    };
    const Case cases[] = {
        {"two cells away", 0, 0, 2, 0, "1"},
        {"diagonal", 1, 0, 2, 1, "1"},
        {"more than the source holds", 1, 0, 1, 1, "10"},
        {"onto a full own cell", 0, 0, 1, 0, "3"},
        {"too few into water", 0, 0, 0, 1, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartGame(Field, 2);
        Move(c.fromX, c.fromY, c.toX, c.toY, c.count);
        EXPECT_EQ(Main->GameState, gsChooseFrom);
        EXPECT_EQ(Main->CurrentPlayer, 0);
        EXPECT_EQ(Main->Turn, 0);
        EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
        EXPECT_TRUE(test::TakeMessages().empty());
    }
}

// A selection left from the seat before (here by a computer seat whose planned source is not its
// own) must not let the current seat move another seat's units.
TEST_F(FlowTest, ADestinationClickAfterASelectionOfAnotherSeatsCellIsRefused) {
    StartGame(Field, 2);
    auto script = std::make_unique<ScriptedComputer>(1, std::pair{2, 0}, std::pair{2, 0}, 5);
    ScriptedComputer& seat1 = *script;
    Seat(1, std::move(script));
    Move(1, 0, 1, 1, "4");  // seat 0's go leaves its cell (1, 0) selected
    ASSERT_EQ(Main->GameState, gsComputerFrom);
    ASSERT_EQ(seat1.Goes, 1);
    const std::string before = Board();

    Idle();  // the planned source is neutral: nothing is selected
    EXPECT_EQ(Main->GameState, gsComputerTo);
    EXPECT_EQ(Main->SelX, 1);
    Idle();  // (2, 0) is next to seat 0's cell, which must not move
    EXPECT_EQ(Board(), before);
    EXPECT_EQ(Main->CurrentPlayer, 1);
    EXPECT_EQ(seat1.Goes, 2);  // planned again
    EXPECT_EQ(Main->GameState, gsComputerFrom);
    EXPECT_TRUE(Main->GameUnits->CheckInvariants());
}

TEST_F(FlowTest, AComputerSeatsRefusedMoveMakesItPlanAgain) {
    StartGame(Field, 2);
    auto script = std::make_unique<ScriptedComputer>(1, std::pair{4, 0}, std::pair{3, 0}, 4);
    ScriptedComputer& seat1 = *script;
    Seat(1, std::move(script));
    Move(1, 0, 1, 1, "4");
    const std::string before = Board();
    for (int go = 1; go <= 3; ++go) {
        ASSERT_EQ(seat1.Goes, go);
        Idle();
        Idle();  // 4 units into water: refused
        EXPECT_EQ(Board(), before);
        EXPECT_EQ(Main->CurrentPlayer, 1);
        EXPECT_EQ(Main->GameState, gsComputerFrom);
    }
}
