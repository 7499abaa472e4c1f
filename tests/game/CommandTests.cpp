// Build Fort and the seat commands: rename, recolour, and switching a seat between a person and
// the computer.
#include <string>

#include "GameFixture.h"
#include "board/Random.h"

namespace {

// A seat of a kind the program does not know.
class StrangePlayer : public Player {
public:
    StrangePlayer() : Player(0, 1, "Strange") {}
    PlayerType GetType() const override { return static_cast<PlayerType>(5); }
    std::optional<::Move> TakeTurn(const GameBoard&) override { return std::nullopt; }
};

// Each case starts a fresh position with cell (0, 0) as the selection, asks Check and then Play
// for the same fort, and compares both answers with the table. A refusal must leave board, units,
// seat and state as they were and report no change. A fort must take 8 units, pass the go to seat
// 1 and report exactly one change.
TEST_F(GameTest, BuildFortSpendsEightUnitsOfTheSelectedCellAndEndsTheGo) {
    struct Case {
        const char* What;
        const char* Board;
        GameState State;
        const char* After;
        GameState StateAfter;
        Refusal Why;
    };
    // The starred cell carries the fort: from 9 units, 9 - 8 = 1 stays behind, and from 8 the cell
    // drops to 0 yet remains seat 0's. The case with a fort already has 9 units, so the price
    // cannot be what refuses it. The cases without a source still pass (0, 0) as the selection, so
    // their refusal comes from the state alone.
    const Case cases[] = {
        {"exactly 8 units", "a8 b5 | .0 .1", GameState::ChooseTo, "a0* b5 | .0 .1",
         GameState::ChooseFrom, Refusal::None},
        {"9 units", "a9 b5 | .0 .1", GameState::ChooseTo, "a1* b5 | .0 .1", GameState::ChooseFrom,
         Refusal::None},
        {"7 units", "a7 b5 | .0 .1", GameState::ChooseTo, "a7 b5 | .0 .1", GameState::ChooseTo,
         Refusal::FortPrice},
        {"a fort already", "a9* b5 | .0 .1", GameState::ChooseTo, "a9* b5 | .0 .1",
         GameState::ChooseTo, Refusal::FortAlready},
        {"no source selected", "a9 b5 | .0 .1", GameState::ChooseFrom, "a9 b5 | .0 .1",
         GameState::ChooseFrom, Refusal::NoSource},
        {"a computer's move", "a9 b5 | .0 .1", GameState::ComputerTo, "a9 b5 | .0 .1",
         GameState::ComputerTo, Refusal::NoSource},
        {"no game", "a9 b5 | .0 .1", GameState::NoGame, "a9 b5 | .0 .1", GameState::NoGame,
         Refusal::NotYourGo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Start(c.Board, 2, c.State, 0, 0, {0, 0});
        const int unitsBefore = G.Board().GetPlayerUnits(0);
        const bool builds = c.Why == Refusal::None;
        // Check runs first and must not alter the game: had it built the fort itself, Play would
        // then refuse with FortAlready.
        EXPECT_EQ(G.Check(::Move::FortAt({0, 0})).Why, c.Why);
        const MoveOutcome outcome = G.Play(::Move::FortAt({0, 0}));
        EXPECT_EQ(outcome.Why, c.Why);
        EXPECT_EQ(outcome.Result, builds ? MoveResult::FortBuilt : MoveResult::Refused);
        EXPECT_EQ(Board(), c.After);
        EXPECT_EQ(G.Board().GetPlayerUnits(0), unitsBefore - (builds ? 8 : 0));
        EXPECT_TRUE(G.Board().CheckInvariants());
        EXPECT_EQ(G.CurrentSeat(), builds ? 1 : 0);
        EXPECT_EQ(G.State(), c.StateAfter);
        // The selection outlives the go, even when the fort is built and the other seat is to
        // move.
        EXPECT_EQ(G.Selection(), (Cell{0, 0}));
        // Seat 0 going first in the round only hands over to seat 1, so the round does not
        // advance.
        EXPECT_EQ(G.Round(), 0);
        if (builds) {
            ASSERT_EQ(Changes.size(), 1u);
            EXPECT_EQ(Changes[0].Cells, (std::vector<Cell>{Cell{0, 0}}));
            ASSERT_TRUE(Changes[0].Entry);
            EXPECT_EQ(Changes[0].Entry->GetMove(), ::Move::FortAt({0, 0}));
            EXPECT_EQ(Changes[0].Entry->Outcome, outcome);
        } else {
            EXPECT_TRUE(Changes.empty());
        }
    }
}

// Rounds count from 0, so round 4 is the fifth, and seat 1 of two has its last go. Its fort must
// therefore do three things at once: move the round to 5, return the go to seat 0 and bring the
// reinforcement.
TEST_F(GameTest, AFortAsTheLastGoOfTheFifthRoundIsFollowedByReinforcement) {
    const char* const board = "a9 .0 .0 | .0 ~ b8 | .0 .0 b3";
    Start(board, 2, GameState::ChooseTo, 1, 4, {2, 1});
    // A second copy of the board takes the same two steps in the same order, so the test needs no
    // reinforcement amounts written into it.
    auto expected = BoardFromText(board, 2);
    expected->BuildFort(2, 1);
    expected->Reinforce();

    EXPECT_TRUE(BuildFort());
    EXPECT_EQ(G.Round(), 5);
    EXPECT_EQ(G.CurrentSeat(), 0);
    EXPECT_EQ(Board(), BoardToText(*expected));
    // Before the fort seat 1 has 8 + 3 = 11 units, after paying 3, so anything above 3 must come
    // from the reinforcement.
    EXPECT_GT(G.Board().GetPlayerUnits(1), 3) << "seat 1 was reinforced after its fort";
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    EXPECT_EQ(Changes.back().Reinforced, Reinforcement::EndOfGo);
}

TEST_F(GameTest, AfterAFortSeatsThatCannotMoveArePassedOverAndALoneSeatHasWon) {
    struct Case {
        const char* What;
        const char* Board;
        int Seats;
        GameState State;
    };
    // Seat 1 holds land without units, seat 2 none: both are passed over, seat 0 goes again.
    // With seat 1 holding nothing the seat that built the fort is the only one left.
    for (const Case c : {Case{"passed over", "a9 b0 | .0 .0", 3, GameState::ChooseFrom},
                         Case{"won", "a9 .0 | .0 .0", 2, GameState::GameOver}}) {
        Start(c.Board, c.Seats, GameState::ChooseTo);
        EXPECT_TRUE(BuildFort()) << c.What;
        EXPECT_EQ(G.CurrentSeat(), 0) << c.What;
        EXPECT_EQ(G.Round(), 1) << c.What;
        EXPECT_EQ(G.State(), c.State) << c.What;
        // 9 - 8 = 1: neither the skipped seats nor the new round add units here.
        EXPECT_EQ(G.Board().GetUnits(0, 0), 1) << c.What;
    }
}

TEST_F(GameTest, SwitchingMakesTheCurrentSeatAComputerAndBackKeepingWhatItWas) {
    Start("a9 .1 | a9 .2", 2);
    G.RecolourSeat(0, 3);
    G.RenameSeat(0, "Alice");
    // Renaming reports a change of its own, so the list is emptied to let the count below cover
    // the switch alone.
    Changes.clear();

    G.SwitchSeatType();
    // Fetched after the switch and not used past the next one, since a switch can put another
    // object in the seat.
    const Player& computer = *G.Seat(0);
    EXPECT_EQ(computer.GetType(), PlayerType::Computer);
    EXPECT_EQ(computer.GetIndex(), 0);
    EXPECT_EQ(computer.GetColour(), 3);
    EXPECT_EQ(computer.GetName(), "Alice");
    EXPECT_EQ(computer.GetStartX(), 1);
    EXPECT_EQ(computer.GetStartY(), 2);
    EXPECT_EQ(G.State(), GameState::ComputerFrom) << "its move is planned at once";
    ASSERT_TRUE(G.PendingMove());
    // Owners on the board are numbered from 1, so seat 0's land reads as 1: the planned move must
    // start from the switched seat's own cell.
    EXPECT_EQ(G.Board().GetOwner(G.PendingMove()->From.X, G.PendingMove()->From.Y), 1);
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_TRUE(Changes[0].Seats[0]);
    EXPECT_TRUE(Changes[0].State);

    // Back to a person while the computer's move is pending: the mouse has the move.
    G.SwitchSeatType();
    EXPECT_EQ(G.Seat(0)->GetType(), PlayerType::Human);
    EXPECT_EQ(G.Seat(0)->GetName(), "Alice");
    EXPECT_EQ(G.Seat(0)->GetColour(), 3);
    EXPECT_EQ(G.Seat(0)->GetStartX(), 1);
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    EXPECT_FALSE(G.PendingMove());
    // The pending move was planned but not played, so dropping it leaves the board as it began.
    EXPECT_EQ(Board(), "a9 .1 | a9 .2");
}

TEST_F(GameTest, SwitchingWhileNoGoIsUnderWayKeepsTheStateAndPlacementGoesOnByClicks) {
    // Before any game: the started game's default seat 0, stored with index 1.
    G.StartUp();
    ASSERT_EQ(G.State(), GameState::NoGame);
    const std::string name = G.Seat(0)->GetName();
    // A copy of the source, advanced by one draw, must end in the same state as the real one,
    // which shows that the switch draws exactly once.
    const RandomSource before = ProgramRandom();
    G.SwitchSeatType();
    RandomSource oneDraw = before;
    oneDraw.Next();
    EXPECT_EQ(ProgramRandom().State(), oneDraw.State()) << "the temper is drawn";
    EXPECT_EQ(G.Seat(0)->GetType(), PlayerType::Computer);
    // The new seat takes its index from its place in the game, not from the index 1 stored in the
    // seat it replaces.
    EXPECT_EQ(G.Seat(0)->GetIndex(), 0);
    EXPECT_EQ(G.Seat(0)->GetName(), name);
    EXPECT_EQ(G.State(), GameState::NoGame) << "no game to save or to click on";
    EXPECT_FALSE(G.InProgress());

    // During placement, seat 1 to place: it becomes a computer and still places by a click,
    // and so does the seat after it.
    Start(".0 .0 .0 .0 .0 | .0 .0 .0 .0 .0 | .0 .0 .0 .0 .0 | .0 .0 .0 .0 .0 | .0 .0 .0 .0 .0", 3,
          GameState::Placing, 1);
    G.SwitchSeatType();
    EXPECT_EQ(G.Seat(1)->GetType(), PlayerType::Computer);
    EXPECT_EQ(G.Seat(1)->GetIndex(), 1);
    EXPECT_EQ(G.State(), GameState::Placing);
    EXPECT_FALSE(G.PendingMove());
    EXPECT_EQ(Click(1, 1), ClickResult::StartPlaced);
    EXPECT_EQ(G.CurrentSeat(), 2);
    EXPECT_EQ(G.State(), GameState::Placing);
    EXPECT_EQ(Click(3, 3), ClickResult::StartPlaced);
    EXPECT_EQ(G.CurrentSeat(), 0);
    EXPECT_TRUE(G.InProgress()) << "play has begun";
    // Seat 0 places nothing here, as the position begins with seat 1 to place, so only the land of
    // the two clicked starts is counted.
    EXPECT_EQ(G.Board().GetPlayerLand(1), 5);
    EXPECT_EQ(G.Board().GetPlayerLand(2), 5);

    // A won game stays won, with its winner named.
    Start("a9 a1 | .0 a2", 2, GameState::GameOver, 0, 30);
    G.SwitchSeatType();
    EXPECT_EQ(G.Seat(0)->GetType(), PlayerType::Computer);
    EXPECT_EQ(G.State(), GameState::GameOver);
    EXPECT_EQ(G.CurrentSeat(), 0);
}

TEST_F(GameTest, SwitchingLeavesASeatOfAnUnknownKindAlone) {
    GamePosition position = GameOnBoard("a9 .0 | .0 b1", 2, GameState::ChooseTo, 1, 0, {1, 1});
    position.Seats[1] = std::make_unique<StrangePlayer>();
    // The raw pointer is taken before the position is moved away. Moving a unique_ptr keeps the
    // object's address, so finding the same pointer afterwards proves that the seat was not
    // replaced.
    const Player* strange = position.Seats[1].get();
    Start(std::move(position));
    G.SwitchSeatType();
    EXPECT_EQ(G.Seat(1), strange);
    EXPECT_EQ(G.State(), GameState::ChooseTo);
    EXPECT_TRUE(Changes.empty());
}

TEST_F(GameTest, RenamingAndRecolouringChangeThatSeatAlone) {
    Start("a9 b9", 2, GameState::ChooseFrom, 1);
    const std::string longName(200, 'x');
    // Names are kept exactly as given, with neither a length limit at 200 characters nor a
    // substitute for an empty one.
    for (const std::string& name : {std::string("Bob the Builder"), longName, std::string()}) {
        Changes.clear();
        G.RenameSeat(1, name);
        EXPECT_EQ(G.Seat(1)->GetName(), name);
        EXPECT_EQ(G.Seat(0)->GetName(), "Player 1");
        ASSERT_EQ(Changes.size(), 1u);
        EXPECT_EQ(Changes[0].Seats, (std::array<bool, MaxSeats>{false, true, false, false}));
    }
    G.RecolourSeat(1, 0);  // seat 0's colour too: allowed
    EXPECT_EQ(G.Seat(1)->GetColour(), 0);
    EXPECT_EQ(G.Seat(0)->GetColour(), 0);
    Changes.clear();
    // Seat numbers beyond either end are ignored, and no change is reported for them.
    G.RenameSeat(7, "Nobody");
    G.RecolourSeat(-1, 2);
    EXPECT_TRUE(Changes.empty());
}

}  // namespace
