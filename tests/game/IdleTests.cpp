// Idle time: terrain before a game, and computer moves played as a source and then a destination.
#include <string>

#include "GameFixture.h"
#include "board/Random.h"

namespace {

// Land and water only, column by column, so units and owners make no difference. The size is not
// in the text: compare boards of the same width and height.
std::string Terrain(const GameBoard& board) {
    std::string text;
    for (int x = 0; x < board.GetWidth(); ++x) {
        for (int y = 0; y < board.GetHeight(); ++y) {
            text += board.GetTerrain(x, y) == Terrain::Land ? '#' : '~';
        }
    }
    return text;
}

// Cells are named column first: (1, 0) is the a9 and (1, 1) the empty neutral below it, the move
// that the scripted seats here plan.
const char* const Field =
    "a5 a9 .2 ~  b4 |"
    "~  .0 .1 b6 b2 |"
    "a0 .4 .0 .0 b1";

class IdleTest : public GameTest {
protected:
    // Plays computer moves by idle calls alone until the game waits for something else or
    // maxMoves moves are made. Each move must take exactly two calls; the board must be one a
    // game can hold after every move. Returns the number of moves made.
    int PlayByIdle(int maxMoves) {
        int moves = 0;
        while (G.State() == GameState::ComputerFrom && moves < maxMoves) {
            // A copy, so that the plan can be compared after the first idle call. The source half
            // must leave it as it was for the destination half to use.
            const ::Move move = *G.PendingMove();
            EXPECT_EQ(G.Idle().Step, IdleStep::ComputerSource);
            EXPECT_EQ(G.State(), GameState::ComputerTo);
            EXPECT_EQ(G.PendingMove(), move);
            EXPECT_EQ(G.Idle().Step, IdleStep::ComputerDestination);
            ++moves;
            EXPECT_TRUE(G.Board().CheckInvariants()) << "after move " << moves << ": " << Board();
            EXPECT_NE(G.State(), GameState::ComputerTo);
            // A failed expectation does not stop the loop, and a broken driver would otherwise
            // report the same fault for each of thousands of moves.
            if (testing::Test::HasFailure()) {
                break;
            }
        }
        return moves;
    }
};

TEST_F(IdleTest, TheStartDrawsOneTerrainAndEveryIdleCallBeforeAGameAnother) {
    const RandomSource before = ProgramRandom();
    G.StartUp();
    // Putting the generator back lets the expected board draw the same numbers as the start did.
    // The terrains match only if the start made its terrain from that very state, on a board of 20
    // by 20 for two seats.
    ProgramRandom() = before;
    GameBoard expected(20, 20, 2);
    expected.GenerateTerrain();
    EXPECT_EQ(Terrain(G.Board()), Terrain(expected));
    EXPECT_EQ(G.Board().GetLandCells(), expected.GetLandCells());
    EXPECT_EQ(G.State(), GameState::NoGame);
    EXPECT_EQ(G.SeatCount(), 2);
    // All the seats have a player from the start, though the game counts two. GetIndex runs from 1
    // while the colour runs from 0.
    for (int i = 0; i < MaxSeats; ++i) {
        ASSERT_NE(G.Seat(i), nullptr);
        EXPECT_EQ(G.Seat(i)->GetType(), PlayerType::Human);
        EXPECT_EQ(G.Seat(i)->GetName(), "Player " + std::to_string(i + 1));
        EXPECT_EQ(G.Seat(i)->GetIndex(), i + 1);
        EXPECT_EQ(G.Seat(i)->GetColour(), i);
    }

    std::string last = Terrain(G.Board());
    for (int call = 0; call < 3; ++call) {
        Changes.clear();
        EXPECT_EQ(G.Idle().Step, IdleStep::Terrain);
        const std::string now = Terrain(G.Board());
        EXPECT_NE(now, last);
        last = now;
        // A new terrain is told as one change to the whole board. State stays unset, because there
        // is still no game.
        ASSERT_EQ(Changes.size(), 1u);
        EXPECT_TRUE(Changes[0].AllCells);
        EXPECT_FALSE(Changes[0].State);
    }
}

TEST_F(IdleTest, AHumanSeatsGoNeverTriggersTheDriver) {
    // In each of these states the game waits for a click. An idle call must neither act for the
    // person nor send a change.
    for (const GameState state : {GameState::ChooseFrom, GameState::ChooseTo, GameState::Placing}) {
        Start(Field, 2, state);
        EXPECT_EQ(G.Idle().Step, IdleStep::Nothing);
        EXPECT_EQ(G.State(), state);
        EXPECT_TRUE(Changes.empty());
    }
    EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
}

TEST_F(IdleTest, AComputerMoveIsTheSourceClickThenTheDestinationClickWithTheCount) {
    GamePosition position = GameOnBoard(Field, 2);
    position.Seats[0] = std::make_unique<ScriptedComputer>(0, ::Move{{1, 0}, {1, 1}, 4});
    Start(std::move(position));
    // The position is set up in ChooseFrom, and it is BeginGo that has the computer seat plan and
    // moves the state to ComputerFrom.
    G.BeginGo();
    ASSERT_EQ(G.State(), GameState::ComputerFrom);
    // The same move made on a second board gives the result to expect: a9 sends 4, leaving a5
    // above a4. The game's own board must still be unchanged after the first idle call.
    auto expected = BoardFromText(Field, 2);
    ASSERT_TRUE(expected->MoveUnits(1, 0, 1, 1, 4).Accepted());

    const IdleResult source = G.Idle();
    EXPECT_EQ(source.Step, IdleStep::ComputerSource);
    EXPECT_EQ(source.Click, ClickResult::SourceChosen);
    EXPECT_EQ(G.State(), GameState::ComputerTo);
    EXPECT_EQ(G.Selection(), (Cell{1, 0}));
    EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));

    const IdleResult destination = G.Idle();
    EXPECT_EQ(destination.Step, IdleStep::ComputerDestination);
    EXPECT_EQ(destination.Click, ClickResult::MoveMade);
    EXPECT_EQ(Board(), BoardToText(*expected));
    EXPECT_EQ(G.CurrentSeat(), 1);
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
}

TEST_F(IdleTest, APlannedCountBelowOneLeavesTheGoToTheMouse) {
    GamePosition position = GameOnBoard(Field, 2);
    position.Seats[0] = std::make_unique<ScriptedComputer>(0, ::Move{{1, 0}, {1, 1}, 0});
    Start(std::move(position));
    G.BeginGo();
    // The first call chooses the source as usual; the count of 0 matters only at the destination.
    // The state then is ChooseFrom and not ComputerFrom, so idle calls stop playing this seat,
    // unlike after a refused move, where it plans again.
    G.Idle();
    EXPECT_EQ(G.Idle().Click, ClickResult::SourceDropped);
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    EXPECT_EQ(G.CurrentSeat(), 0);
    EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
}

TEST_F(IdleTest, TwoComputerSeatsPlayAWholeGameByIdleCallsAlone) {
    Start(ComputersOnBoard(ShortWholeGame, 1, 2));
    G.BeginGo();
    const int moves = PlayByIdle(2000);
    EXPECT_EQ(G.State(), GameState::GameOver) << moves << " moves: " << Board();
    EXPECT_GT(G.Round(), 0);
    // The game ends with the winner still the current seat, so with two seats 1 minus that seat is
    // the loser.
    EXPECT_EQ(G.Board().PlayerStatus(1 - G.CurrentSeat()), SeatStatus::NoLand);
}

TEST_F(IdleTest, AComputerSeatWithNoMoveLeavesTheGameWaitingForTheMouse) {
    // Seat 1's stack on the right is below 9 and walled in by water; once its cells on the left
    // are emptied it has no move.
    Start(
        ComputersOnBoard("a9 a9 b1 ~  ~ |"
                         "a9 .0 .0 ~  b5 |"
                         ".0 .0 .0 ~  ~",
                         1, 1));
    G.BeginGo();
    EXPECT_GT(PlayByIdle(200), 1);
    ASSERT_EQ(G.State(), GameState::ChooseFrom) << Board();
    ASSERT_EQ(G.CurrentSeat(), 1);
    const std::string waiting = Board();
    // PlayByIdle stopped because the state left ComputerFrom. Further calls must not start the
    // planning again or touch the board.
    for (int call = 0; call < 5; ++call) {
        EXPECT_EQ(G.Idle().Step, IdleStep::Nothing);
    }
    EXPECT_EQ(Board(), waiting);
}

TEST_F(IdleTest, FourComputerSeatsOnRandomTerrainKeepTheBoardSound) {
    NewGameSettings settings;
    settings.SeatCount = 4;
    settings.Width = 14;
    settings.Height = 12;
    for (int i = 0; i < 4; ++i) {
        settings.Seats[static_cast<std::size_t>(i)] = {"CPU " + std::to_string(i + 1), i,
                                                       PlayerType::Computer};
    }
    // Some terrains have no room for four crosses; a new game draws another.
    for (int attempt = 0; attempt < 50 && G.State() != GameState::ComputerFrom; ++attempt) {
        ASSERT_TRUE(G.NewGame(settings));
        ASSERT_EQ(G.State(), GameState::Placing);
        // The outer ring of the 14 by 12 board is skipped, as a cross needs a cell on every side
        // of its centre. The state is tested in both loops because the last start placed ends
        // Placing in the middle of the scan.
        for (int x = 1; x < 13 && G.State() == GameState::Placing; ++x) {
            for (int y = 1; y < 11 && G.State() == GameState::Placing; ++y) {
                if (G.ValidStart({x, y})) {
                    Click(x, y);
                }
            }
        }
    }
    ASSERT_EQ(G.State(), GameState::ComputerFrom);
    PlayByIdle(3000);
    // Three ends are allowed: a win, a seat with no move that waits for the mouse, or the limit of
    // 3000 moves reached with the game still going.
    EXPECT_TRUE(G.State() == GameState::GameOver || G.State() == GameState::ChooseFrom ||
                G.State() == GameState::ComputerFrom);
}

}  // namespace
