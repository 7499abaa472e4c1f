// Choosing a source and a destination, and what each kind of second click does.
#include <stdexcept>
#include <string>

#include "GameFixture.h"

namespace {

// Seat 0 (a) on the left, seat 1 (b) on the right.
const char* const Field =
    "a5 a9 .2 ~  b4 |"
    "~  .0 .1 b6 b2 |"
    "a0 .4 .0 .0 b1";

// The expected board comes from the board's own MoveUnits on a fresh Field. The tests that use it
// check that clicks hand over the right move, not how units are reckoned.
std::string FieldAfter(int x1, int y1, int x2, int y2, int n) {
    auto board = BoardFromText(Field, 2);
    EXPECT_TRUE(board->MoveUnits(x1, y1, x2, y2, n).Accepted());
    return BoardToText(*board);
}

TEST_F(GameTest, TwoClicksWithACountMoveAndPassTheGo) {
    Start(Field, 2);
    EXPECT_EQ(Play(1, 0, 1, 1, 4), ClickResult::MoveMade);
    EXPECT_EQ(Board(), FieldAfter(1, 0, 1, 1, 4));
    EXPECT_EQ(G.CurrentSeat(), 1);
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    EXPECT_EQ(G.Round(), 0);
    EXPECT_TRUE(G.Board().CheckInvariants());

    // Built from the game's present text, so the second move is checked on top of the first. The
    // round rises only now, when the go returns to seat 0.
    auto expected = BoardFromText(Board(), 2);
    ASSERT_TRUE(expected->MoveUnits(3, 1, 3, 2, 2).Accepted());
    Play(3, 1, 3, 2, 2);
    EXPECT_EQ(Board(), BoardToText(*expected));
    EXPECT_EQ(G.CurrentSeat(), 0);
    EXPECT_EQ(G.Round(), 1);
}

TEST_F(GameTest, ChoosingAnOwnCellSelectsItWhateverItHolds) {
    for (const Cell cell : {Cell{1, 0}, Cell{0, 0}, Cell{0, 2}}) {  // (0, 2) holds no units
        SCOPED_TRACE(testing::Message() << "cell " << cell.X << "," << cell.Y);
        // Each cell starts from a fresh position, which also empties Changes, so exactly one
        // change can be expected from the click.
        Start(Field, 2);
        EXPECT_EQ(Click(cell.X, cell.Y), ClickResult::SourceChosen);
        EXPECT_EQ(G.State(), GameState::ChooseTo);
        EXPECT_EQ(G.Selection(), cell);
        EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
        ASSERT_EQ(Changes.size(), 1u);
        EXPECT_TRUE(Changes[0].SourceChosen);
        EXPECT_TRUE(Changes[0].State);
        // Choosing a source alters nothing on the board, so the change lists no cells.
        EXPECT_TRUE(Changes[0].Cells.empty());
    }
}

TEST_F(GameTest, ClicksOnCellsNotTheSeatsOrOffTheGridChooseNothing) {
    Start(Field, 2);
    // In order: a neutral cell, an enemy cell and water, then cells off the 5 by 3 board, with (5,
    // 0) and (0, 3) just past its edges.
    const Cell cells[] = {{2, 0}, {4, 0}, {3, 0}, {5, 0}, {0, 3}, {-1, 0}, {0, -1}, {50, 30}};
    for (const Cell cell : cells) {
        EXPECT_EQ(Click(cell.X, cell.Y), ClickResult::Ignored) << cell.X << "," << cell.Y;
    }
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    EXPECT_EQ(G.Selection(), (Cell{0, 0}));
    EXPECT_TRUE(Changes.empty());
}

TEST_F(GameTest, ClickingTheSelectedCellAgainUndoesTheChoice) {
    Start(Field, 2);
    Click(1, 0);
    // This Click fails the test if the count is read: a second click on the source must be settled
    // before anyone is asked for a number.
    EXPECT_EQ(Click(1, 0), ClickResult::SourceDropped);
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    EXPECT_EQ(G.CurrentSeat(), 0);
    EXPECT_EQ(G.Selection(), (Cell{1, 0})) << "the cell stays framed";
    EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));

    Play(1, 0, 1, 1, 4);  // the same seat still chooses
    EXPECT_EQ(G.CurrentSeat(), 1);
}

TEST_F(GameTest, ACountBelowOneUndoesTheChoiceWithoutMoving) {
    for (const int count : {0, -3}) {
        SCOPED_TRACE(count);
        Start(Field, 2);
        // Here the count is read, as the second click is on another cell. A number below one is
        // taken as a change of mind and not as a refused move, so the result is SourceDropped.
        EXPECT_EQ(Play(1, 0, 1, 1, count), ClickResult::SourceDropped);
        EXPECT_EQ(G.State(), GameState::ChooseFrom);
        EXPECT_EQ(G.CurrentSeat(), 0);
        EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
    }
}

TEST_F(GameTest, ACountThatCannotBeReadLeavesTheGameWholeWithTheSourceSelected) {
    Start(Field, 2);
    Click(1, 0);
    // Drops the change sent by the source click, so that the check for no changes covers just the
    // click that throws.
    Changes.clear();
    // The count has to be read before the game is touched. If the click changed the state first,
    // an exception would leave the go half made.
    EXPECT_THROW(ClickCell(G, {1, 1}, []() -> int { throw std::runtime_error("no count"); }),
                 std::runtime_error);
    EXPECT_EQ(G.State(), GameState::ChooseTo);
    EXPECT_EQ(G.Selection(), (Cell{1, 0}));
    EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
    EXPECT_TRUE(Changes.empty());

    EXPECT_EQ(Click(1, 1, 4), ClickResult::MoveMade);  // the selection still stands
    // Owner 1 is seat 0.
    EXPECT_EQ(G.Board().GetOwner(1, 1), 1);
}

TEST_F(GameTest, AMoveThatIsNotToANeighbourOrIsRefusedGivesTheSameSeatAFreshGo) {
    struct Case {
        const char* what;
        int fromX, fromY, toX, toY, count;
        Refusal why;
    };
    // Each row breaks one rule on Field: a9 cannot send 10, a5 cannot add 3 to a full a9, and 5
    // units are too few for the water at (0, 1). The last row shows where an empty source, which
    // may be chosen, is turned down.
    const Case cases[] = {
        {"two cells away", 0, 0, 2, 0, 1, Refusal::NotNeighbour},
        {"diagonal", 1, 0, 2, 1, 1, Refusal::NotNeighbour},
        {"more than the source holds", 1, 0, 1, 1, 10, Refusal::TooFewUnits},
        {"onto a full own cell", 0, 0, 1, 0, 3, Refusal::Full},
        {"too few into water", 0, 0, 0, 1, 5, Refusal::TooFewForWater},
        {"from an empty cell", 0, 2, 1, 2, 1, Refusal::TooFewUnits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(Field, 2);
        Click(c.fromX, c.fromY);
        // Calls ClickCell itself, since the fixture's Click passes on the click's result and drops
        // the reason for the refusal.
        const ClickOutcome click = ClickCell(G, {c.toX, c.toY}, Count(c.count));
        EXPECT_EQ(click.Click, ClickResult::MoveRefused);
        EXPECT_EQ(click.Outcome, MoveOutcome::Refuse(c.why));
        EXPECT_EQ(G.State(), GameState::ChooseFrom);
        EXPECT_EQ(G.CurrentSeat(), 0);
        EXPECT_EQ(G.Round(), 0);
        EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
    }
}

TEST_F(GameTest, ClicksWaitForTheMouseStatesOnly) {
    for (const GameState state :
         {GameState::NoGame, GameState::GameOver, GameState::ComputerFrom, GameState::ComputerTo}) {
        // A source is already selected at (1, 0), so a click on (1, 1) with a count would be a
        // good move if the state did not forbid it.
        Start(Field, 2, state, 0, 0, {1, 0});
        EXPECT_EQ(Click(0, 0), ClickResult::Ignored);
        EXPECT_EQ(Click(1, 1, 4), ClickResult::Ignored);
        EXPECT_EQ(G.State(), state);
        EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
    }
}

// A selection left from the seat before (here by a computer seat whose planned source is not its
// own) must not let the current seat move another seat's units.
TEST_F(GameTest, ADestinationAfterASelectionOfAnotherSeatsCellIsRefused) {
    GamePosition position = GameOnBoard(Field, 2);
    auto script = std::make_unique<ScriptedComputer>(1, ::Move{{2, 0}, {2, 0}, 5});
    // The reference is taken before the pointer is moved. The player stays at the same address
    // while the game owns it, so Goes can be read throughout the test.
    ScriptedComputer& seat1 = *script;
    position.Seats[1] = std::move(script);
    Start(std::move(position));
    Play(1, 0, 1, 1, 4);  // seat 0's go leaves its cell (1, 0) selected
    ASSERT_EQ(G.State(), GameState::ComputerFrom);
    ASSERT_EQ(seat1.Goes, 1);
    const std::string before = Board();

    EXPECT_EQ(G.Idle().Click, ClickResult::Ignored);  // the planned source is neutral
    // The ignored source click still takes the seat on to its destination half, with the old
    // selection in place.
    EXPECT_EQ(G.State(), GameState::ComputerTo);
    EXPECT_EQ(G.Selection(), (Cell{1, 0}));
    // Distance cannot be the reason for refusing, so the owner of the source has to be checked
    // when the move is made, not just when a source is chosen.
    EXPECT_EQ(G.Idle().Click, ClickResult::MoveRefused);  // (2, 0) is next to seat 0's cell
    EXPECT_EQ(Board(), before);
    EXPECT_EQ(G.CurrentSeat(), 1);
    EXPECT_EQ(seat1.Goes, 2);  // planned again
    EXPECT_EQ(G.State(), GameState::ComputerFrom);
    EXPECT_TRUE(G.Board().CheckInvariants());
}

TEST_F(GameTest, AComputerSeatsRefusedMoveMakesItPlanAgain) {
    GamePosition position = GameOnBoard(Field, 2);
    auto script = std::make_unique<ScriptedComputer>(1, ::Move{{4, 0}, {3, 0}, 4});
    ScriptedComputer& seat1 = *script;
    position.Seats[1] = std::move(script);
    Start(std::move(position));
    Play(1, 0, 1, 1, 4);
    const std::string before = Board();
    // The script plans the same move each time, so every turn of the loop ends where it began
    // except for Goes, which counts the plans made.
    for (int go = 1; go <= 3; ++go) {
        ASSERT_EQ(seat1.Goes, go);
        EXPECT_EQ(G.Idle().Click, ClickResult::SourceChosen);
        EXPECT_EQ(G.Idle().Click, ClickResult::MoveRefused);  // 4 units into water
        EXPECT_EQ(Board(), before);
        EXPECT_EQ(G.CurrentSeat(), 1);
        EXPECT_EQ(G.State(), GameState::ComputerFrom);
    }
}

TEST_F(GameTest, AMoveTellsItsWatchersTheCellsTheSeatsAndTheGoThatChanged) {
    Start(Field, 2);
    Click(1, 0);
    Changes.clear();
    Click(2, 0, 9);  // seat 0 takes the neutral 2 with 9
    ASSERT_EQ(Changes.size(), 1u);
    const GameChange& change = Changes[0];
    // The source comes first and the destination second; the comparison depends on that order.
    EXPECT_EQ(change.Cells, (std::vector<Cell>{{1, 0}, {2, 0}}));
    EXPECT_FALSE(change.AllCells);
    EXPECT_TRUE(change.Seats[0]);
    // The cell taken was neutral, so seat 1 lost nothing, though the go passes to it.
    EXPECT_FALSE(change.Seats[1]);
    EXPECT_TRUE(change.CurrentSeat);
    EXPECT_TRUE(change.State);
    // Seat 1 has yet to go in round 0, so the round stands still.
    EXPECT_FALSE(change.Round);
    EXPECT_FALSE(change.SourceChosen);
    EXPECT_EQ(change.Reinforced, Reinforcement::None);
}

TEST_F(GameTest, ACheckTellsWhatAMoveWouldDoAndChangesNothing) {
    Start(Field, 2);
    struct Case {
        const char* what;
        ::Move move;
        MoveResult result;
        Refusal why;
    };
    // No source is chosen before these checks, so Check must judge the source written in the move
    // and not the selection. The merge fits because 5 + 3 is 8; the capture uses all 9 units of
    // its source.
    const Case cases[] = {
        {"a capture", {{1, 0}, {2, 0}, 9}, MoveResult::Captured, Refusal::None},
        {"a merge", {{1, 0}, {0, 0}, 3}, MoveResult::Merged, Refusal::None},
        {"too few into water", {{0, 0}, {0, 1}, 5}, MoveResult::Refused, Refusal::TooFewForWater},
        {"more than it holds", {{0, 0}, {1, 0}, 6}, MoveResult::Refused, Refusal::TooFewUnits},
        {"not a neighbour", {{0, 0}, {2, 0}, 1}, MoveResult::Refused, Refusal::NotNeighbour},
        {"another seat's source", {{4, 0}, {4, 1}, 1}, MoveResult::Refused, Refusal::SourceEnemy},
        {"a neutral source", {{2, 0}, {1, 0}, 1}, MoveResult::Refused, Refusal::SourceNeutral},
        {"a water source", {{3, 0}, {2, 0}, 1}, MoveResult::Refused, Refusal::SourceWater},
        {"no units", {{1, 0}, {2, 0}, 0}, MoveResult::Refused, Refusal::CountBelowOne},
        {"off the grid", {{1, 0}, {1, -1}, 1}, MoveResult::Refused, Refusal::OffBoard},
    };
    for (const Case& c : cases) {
        const MoveOutcome outcome = G.Check(c.move);
        EXPECT_EQ(outcome.Result, c.result) << c.what;
        EXPECT_EQ(outcome.Why, c.why) << c.what;
        // For a move the game accepts, its answer must equal the board's own. Refused rows are
        // left out, since the board's check is not told which seat is to go.
        if (outcome.Accepted()) {
            EXPECT_EQ(outcome, G.Board().CheckMove(c.move.From.X, c.move.From.Y, c.move.To.X,
                                                   c.move.To.Y, c.move.Count))
                << c.what;
        }
    }
    EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
    EXPECT_TRUE(Changes.empty());

    Start(Field, 2, GameState::Placing);
    // The move is the capture accepted above, so only the state can be the reason for refusing it.
    EXPECT_EQ(G.Check({{1, 0}, {2, 0}, 9}).Why, Refusal::NotYourGo) << "no move while placing";
}

}  // namespace
