// The end of a go: the next seat, rounds, the fifth-round reinforcement, seats passed over, the
// win.
#include <string>

#include "GameFixture.h"

namespace {

TEST_F(GameTest, RoundsAreCountedAndEveryFifthIsFollowedByReinforcement) {
    // Each seat walks one unit back and forth between its two cells.
    Start("a1 a0 ~ b1 b0", 2);
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        const bool there = round % 2 == 1;
        Play(there ? 0 : 1, 0, there ? 1 : 0, 0, 1);
        EXPECT_EQ(G.CurrentSeat(), 1);
        EXPECT_EQ(G.Round(), round - 1);
        Changes.clear();
        Play(there ? 3 : 4, 0, there ? 4 : 3, 0, 1);
        EXPECT_EQ(G.CurrentSeat(), 0);
        EXPECT_EQ(G.Round(), round);
        EXPECT_EQ(G.State(), GameState::ChooseFrom);
        ASSERT_EQ(Changes.size(), 2u);
        EXPECT_TRUE(Changes[1].Round);
        EXPECT_EQ(Changes[1].AllCells, round == 5);
        EXPECT_EQ(Changes[1].Reinforced, round == 5 ? Reinforcement::EndOfGo : Reinforcement::None);
        if (round < 5) {
            EXPECT_EQ(G.Board().GetPlayerUnits(0), 1);
        }
    }
    // Two cells each: one unit each, onto the empty cell.
    EXPECT_EQ(Board(), "a1 a1 ~ b1 b1");
    EXPECT_EQ(G.Board().GetPlayerUnits(0), 2);
    EXPECT_EQ(G.Board().GetPlayerUnits(1), 2);
    EXPECT_TRUE(G.Board().CheckInvariants());
}

TEST_F(GameTest, TheEndOfAGoReinforcesAfterEveryFifthRound) {
    struct Case {
        int seats, current, round;
        int nextSeat, nextRound;
        bool reinforced;
    };
    const Case cases[] = {
        {2, 0, 4, 1, 4, false},
        {2, 1, 3, 0, 4, false},
        {2, 1, 4, 0, 5, true},
        {3, 1, 9, 2, 9, false},
        {3, 2, 9, 0, 10, true},
        {4, 3, 0, 0, 1, false},
        {2, 1, 2147483644, 0, 2147483645, true},
        // At the top of its range the count steps back five rounds, keeping the fifth rounds.
        {4, 3, 2147483647, 0, 2147483643, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.seats << " seats, seat " << c.current << " round " << c.round);
        // Each seat holds one unit beside an empty cell of its own.
        Start(std::string("a1 a0 b1 b0 c1 c0 d1 d0").substr(0, 6 * c.seats - 1), c.seats,
              GameState::ChooseFrom, c.current, c.round);
        Play(2 * c.current, 0, 2 * c.current + 1, 0, 1);
        EXPECT_EQ(G.CurrentSeat(), c.nextSeat);
        EXPECT_EQ(G.Round(), c.nextRound);
        EXPECT_EQ(G.Board().GetPlayerUnits(0), c.reinforced ? 2 : 1);
        EXPECT_EQ(Changes.back().Reinforced,
                  c.reinforced ? Reinforcement::EndOfGo : Reinforcement::None);
    }
}

TEST_F(GameTest, SeatsWithLandButNoUnitsArePassedOverAndStillCountTheRound) {
    Start("a5 a0 ~ b0 ~ c3 c0", 3);
    Play(0, 0, 1, 0, 2);
    EXPECT_EQ(G.CurrentSeat(), 2);
    EXPECT_EQ(G.Round(), 0);
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    Play(5, 0, 6, 0, 1);
    EXPECT_EQ(G.CurrentSeat(), 0);
    EXPECT_EQ(G.Round(), 1);
}

// Seat 1 is out; seat 0 loses its last unit and seat 2 has none: nobody has won, and the seats
// are passed over round after round until the fifth round's reinforcement gives them units.
TEST_F(GameTest, PassingOverSeatsRunsOnToTheReinforcement) {
    Start("a1 .9 ~ c0", 3, GameState::ChooseFrom, 0, 3);
    EXPECT_EQ(Play(0, 0, 1, 0, 1), ClickResult::MoveMade);  // one against nine: lost
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    EXPECT_EQ(G.CurrentSeat(), 0);
    EXPECT_EQ(G.Round(), 5);
    EXPECT_EQ(Board(), "a1 .9 ~ c1");
    EXPECT_EQ(Changes.back().Reinforced, Reinforcement::PassingOver);
    EXPECT_TRUE(Changes.back().AllCells);
}

TEST_F(GameTest, TakingTheLastLandOfTheSecondLastSeatWinsTheGame) {
    Start("a9 c1 .0 | ~ ~ .3", 3);  // seat 1 is out already
    Play(0, 0, 1, 0, 9);
    EXPECT_EQ(G.State(), GameState::GameOver);
    EXPECT_EQ(G.CurrentSeat(), 0);
    EXPECT_FALSE(G.InProgress());

    // The game is over: clicks and idle calls leave it alone.
    const std::string after = Board();
    Changes.clear();
    EXPECT_EQ(Click(1, 0), ClickResult::Ignored);
    EXPECT_EQ(Click(2, 0, 1), ClickResult::Ignored);
    EXPECT_EQ(G.Idle().Step, IdleStep::Nothing);
    EXPECT_EQ(G.State(), GameState::GameOver);
    EXPECT_EQ(Board(), after);
    EXPECT_TRUE(Changes.empty());
}

TEST_F(GameTest, AComputerSeatThatFindsNoMoveLeavesItsGoToTheMouse) {
    for (int temper = 0; temper <= 2; ++temper) {
        SCOPED_TRACE(temper);
        // Seat 1's only stack is below 9 and surrounded by water.
        GamePosition position = GameOnBoard(".0 a3 a0 ~ b5 ~", 2);
        position.Seats[1] = std::make_unique<TemperedComputer>(1, temper);
        Start(std::move(position));
        Play(1, 0, 2, 0, 1);
        EXPECT_EQ(G.CurrentSeat(), 1);
        EXPECT_EQ(G.State(), GameState::ChooseFrom);
        EXPECT_FALSE(G.PendingMove());
        const std::string before = Board();
        G.Idle();
        G.Idle();
        EXPECT_EQ(G.State(), GameState::ChooseFrom);
        EXPECT_EQ(Board(), before);

        EXPECT_EQ(Click(4, 0), ClickResult::SourceChosen);  // the mouse chooses for it
    }
}

}  // namespace
