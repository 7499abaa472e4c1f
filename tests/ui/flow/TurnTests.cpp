// The end of a go: the next seat, rounds, the fifth-round reinforcement, seats passed over, the
// win.
#include <string>

#include "FlowFixture.h"

TEST_F(FlowTest, RoundsAreCountedAndEveryFifthIsFollowedByReinforcement) {
    // Each seat walks one unit back and forth between its two cells.
    StartGame("a1 a0 ~ b1 b0", 2);
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        const bool there = round % 2 == 1;
        Move(there ? 0 : 1, 0, there ? 1 : 0, 0, "1");
        EXPECT_EQ(Main->CurrentPlayer, 1);
        EXPECT_EQ(Main->Turn, round - 1);
        Move(there ? 3 : 4, 0, there ? 4 : 3, 0, "1");
        EXPECT_EQ(Main->CurrentPlayer, 0);
        EXPECT_EQ(Main->Turn, round);
        EXPECT_EQ(Main->GameState, gsChooseFrom);
        if (round < 5) {
            EXPECT_EQ(Main->GameUnits->GetPlayerUnits(0), 1);
        }
    }
    // Two cells each: one unit each, onto the empty cell.
    EXPECT_EQ(Board(), "a1 a1 ~ b1 b1");
    EXPECT_EQ(Main->GameUnits->GetPlayerUnits(0), 2);
    EXPECT_EQ(Main->GameUnits->GetPlayerUnits(1), 2);
    EXPECT_TRUE(Main->GameUnits->CheckInvariants());
}

TEST_F(FlowTest, TheEndOfAGoReinforcesAndRedrawsEverythingAfterEveryFifthRound) {
    struct Case {
        int seats, current, turn;
        int nextSeat, nextTurn;
        bool reinforced;
    };
    const Case cases[] = {
        {2, 0, 4, 1, 4, false}, {2, 1, 3, 0, 4, false}, {2, 1, 4, 0, 5, true},
        {3, 1, 9, 2, 9, false}, {3, 2, 9, 0, 10, true}, {4, 3, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.seats << " seats, seat " << c.current << " turn " << c.turn);
        StartGame(std::string("a1 b1 c1 d1").substr(0, 3 * c.seats - 1), c.seats);
        Main->CurrentPlayer = c.current;
        Main->Turn = c.turn;
        Main->FullRedraw = false;
        Main->EndOfGo();
        EXPECT_EQ(Main->CurrentPlayer, c.nextSeat);
        EXPECT_EQ(Main->Turn, c.nextTurn);
        EXPECT_EQ(Main->GameUnits->GetPlayerUnits(0), c.reinforced ? 2 : 1);
        EXPECT_EQ(Main->FullRedraw, c.reinforced);
    }
}

TEST_F(FlowTest, SeatsWithLandButNoUnitsArePassedOverAndStillCountTheRound) {
    StartGame("a5 a0 ~ b0 ~ c3 c0", 3);
    Move(0, 0, 1, 0, "2");
    EXPECT_EQ(Main->CurrentPlayer, 2);
    EXPECT_EQ(Main->Turn, 0);
    EXPECT_EQ(Main->GameState, gsChooseFrom);
    Move(5, 0, 6, 0, "1");
    EXPECT_EQ(Main->CurrentPlayer, 0);
    EXPECT_EQ(Main->Turn, 1);
}

// Seat 1 is out and the others hold land without units: nobody has won; the seats are passed
// over round after round until the fifth round's reinforcement gives them units.
TEST_F(FlowTest, PassingOverSeatsRunsOnToTheReinforcementWithoutAFullRedraw) {
    StartGame("a0 ~ c0", 3);
    Main->Turn = 3;
    Main->FullRedraw = false;
    Main->SkipPlayersOut();
    EXPECT_EQ(Main->GameState, gsChooseFrom);
    EXPECT_EQ(Main->CurrentPlayer, 0);
    EXPECT_EQ(Main->Turn, 5);
    EXPECT_EQ(Board(), "a1 ~ c1");
    EXPECT_FALSE(Main->FullRedraw);
}

TEST_F(FlowTest, TakingTheLastLandOfTheSecondLastSeatWinsTheGame) {
    StartGame("a9 c1 .0 | ~ ~ .3", 3);  // seat 1 is out already
    Move(0, 0, 1, 0, "9");
    EXPECT_EQ(Main->GameState, gsGameOver);
    EXPECT_EQ(Main->CurrentPlayer, 0);
    EXPECT_EQ(Main->StatusBar->PanelText(1), "Player 1 Has Won!");

    // The game is over: the mouse and the idle handler leave it alone.
    const std::string after = Board();
    Click(1, 0);
    Click(2, 0);
    Idle();
    EXPECT_EQ(Main->GameState, gsGameOver);
    EXPECT_EQ(Board(), after);
}

TEST_F(FlowTest, AComputerSeatThatFindsNoMoveLeavesItsGoToTheMouse) {
    for (int temper = 0; temper <= 2; ++temper) {
        SCOPED_TRACE(temper);
        // Seat 1's only stack is below 9 and surrounded by water.
        StartGame(".0 a3 a0 ~ b5 ~", 2);
        Seat(1, std::make_unique<TemperedComputer>(1, temper));
        Move(1, 0, 2, 0, "1");
        EXPECT_EQ(Main->CurrentPlayer, 1);
        EXPECT_EQ(Main->GameState, gsChooseFrom);
        const std::string before = Board();
        Idle();
        Idle();
        EXPECT_EQ(Main->GameState, gsChooseFrom);
        EXPECT_EQ(Board(), before);

        Click(4, 0);  // the mouse chooses for it
        EXPECT_EQ(Main->GameState, gsChooseTo);
    }
}
