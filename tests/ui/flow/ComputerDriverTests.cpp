// The idle handler: terrain before a game, and computer moves replayed as two clicks.
#include <string>

#include "FlowFixture.h"
#include "support/TestSupport.h"

namespace {

std::string Terrain(const Units& board) {
    std::string text;
    for (int x = 0; x < board.GetWidth(); ++x) {
        for (int y = 0; y < board.GetHeight(); ++y) {
            text += board.GetTerrain(x, y) == tLand ? '#' : '~';
        }
    }
    return text;
}

const char* const Field =
    "a5 a9 .2 ~  b4 |"
    "~  .0 .1 b6 b2 |"
    "a0 .4 .0 .0 b1";

}  // namespace

class DriverTest : public FlowTest {
protected:
    // Plays computer moves by idle calls alone until the game waits for something else or
    // maxMoves moves are made. Each move must take exactly two calls; the board must be one a
    // game can hold after every move. Returns the number of moves made.
    int PlayByIdle(int maxMoves) {
        int moves = 0;
        while (Main->GameState == gsComputerFrom && moves < maxMoves) {
            const int seat = Main->CurrentPlayer;
            int fx = 0, fy = 0;
            Main->Players[seat]->GetFrom(fx, fy);
            const int units = Main->GameUnits->GetUnits(fx, fy);
            Idle();
            EXPECT_EQ(Main->GameState, gsComputerTo);
            EXPECT_EQ(Main->NumberOfUnits->Text(), std::to_string(units));
            EXPECT_EQ(ComputerIdle, 1);
            Idle();
            ++moves;
            EXPECT_EQ(Main->NumberOfUnits->Text(),
                      std::to_string(Main->Players[seat]->GetMoveCount()));
            EXPECT_TRUE(Main->GameUnits->CheckInvariants())
                << "after move " << moves << ": " << Board();
            EXPECT_NE(Main->GameState, gsComputerTo);
            if (testing::Test::HasFailure()) {
                break;
            }
        }
        return moves;
    }
};

TEST_F(DriverTest, BeforeAGameEveryIdleCallDrawsNewTerrain) {
    ASSERT_EQ(Main->GameState, gsNoGame);
    std::string last = Terrain(*Main->GameUnits);
    for (int call = 0; call < 3; ++call) {
        Idle();
        const std::string now = Terrain(*Main->GameUnits);
        EXPECT_NE(now, last);
        last = now;
    }
    ComputerIdle = 0;
    Idle();
    EXPECT_EQ(Terrain(*Main->GameUnits), last);
}

TEST_F(DriverTest, AHumanSeatsGoNeverTriggersTheHandler) {
    StartGame(Field, 2);
    for (const int state : {gsChooseFrom, gsChooseTo, gsPlacing}) {
        Main->GameState = state;
        Idle();
        EXPECT_EQ(Main->GameState, state);
    }
    EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
}

TEST_F(DriverTest, AComputerMoveIsTheSourceClickThenTheCountAndTheDestinationClick) {
    StartGame(Field, 2);
    auto script = std::make_unique<ScriptedComputer>(0, std::pair{1, 0}, std::pair{1, 1}, 4);
    Seat(0, std::move(script));
    BeginGo();
    ASSERT_EQ(Main->GameState, gsComputerFrom);
    auto expected = BoardFromText(Field, 2);
    ASSERT_GE(expected->MoveUnits(1, 0, 1, 1, 4), 0);

    Idle();
    EXPECT_EQ(Main->GameState, gsComputerTo);
    EXPECT_EQ(Main->SelX, 1);
    EXPECT_EQ(Main->SelY, 0);
    EXPECT_EQ(Main->NumberOfUnits->Text(), "9");
    EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
    EXPECT_EQ(ComputerIdle, 1);

    ComputerIdle = 0;  // the driver's own guard
    Idle();
    EXPECT_EQ(Main->GameState, gsComputerTo);
    ComputerIdle = 1;

    Idle();
    EXPECT_EQ(Board(), BoardToText(*expected));
    EXPECT_EQ(Main->NumberOfUnits->Text(), "4");
    EXPECT_EQ(Main->CurrentPlayer, 1);
    EXPECT_EQ(Main->GameState, gsChooseFrom);
}

TEST_F(DriverTest, APlannedCountBelowOneLeavesTheGoToTheMouse) {
    StartGame(Field, 2);
    Seat(0, std::make_unique<ScriptedComputer>(0, std::pair{1, 0}, std::pair{1, 1}, 0));
    BeginGo();
    Idle();
    Idle();
    EXPECT_EQ(Main->GameState, gsChooseFrom);
    EXPECT_EQ(Main->CurrentPlayer, 0);
    EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
}

// A cell size of 0 (a board image lower than the grid has rows) maps no click to a cell.
TEST_F(DriverTest, CellsOfNoSizeTakeNoClicks) {
    StartGame(Field, 2);
    Main->Board->SetClientHeight(2);
    Main->SetCellGeometry();
    ASSERT_EQ(Main->CellHeight, 0);
    ASSERT_EQ(Main->CellWidth, 0);

    for (const int state : {gsPlacing, gsChooseFrom}) {
        Main->GameState = state;
        for (const int pixel : {0, 1, 45}) {
            ClickPixel(pixel, pixel);
        }
        EXPECT_EQ(Main->GameState, state);
    }
    Seat(0, std::make_unique<ScriptedComputer>(0, std::pair{1, 0}, std::pair{1, 1}, 4));
    BeginGo();
    Idle();
    Idle();
    Idle();
    EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
    EXPECT_EQ(Main->CurrentPlayer, 0);
    EXPECT_TRUE(test::TakeMessages().empty());
}

TEST_F(DriverTest, TwoComputerSeatsPlayAWholeGameByIdleCallsAlone) {
    StartGame(
        "a9 a9 .0 .0 .1 |"
        "a9 .1 .0 .3 b4 |"
        ".0 .2 ~  b2 b5",
        2);
    Seat(0, std::make_unique<TemperedComputer>(0, 1));
    Seat(1, std::make_unique<TemperedComputer>(1, 2));
    BeginGo();
    const int moves = PlayByIdle(2000);
    EXPECT_EQ(Main->GameState, gsGameOver) << moves << " moves: " << Board();
    EXPECT_GT(Main->Turn, 0);
    const int winner = Main->CurrentPlayer;
    EXPECT_EQ(Main->GameUnits->PlayerStatus(1 - winner), psNoLand);
    EXPECT_EQ(Main->StatusBar->PanelText(1), TemperedComputer::SeatName(winner) + " Has Won!");
}

TEST_F(DriverTest, AComputerSeatWithNoMoveLeavesTheGameWaitingForTheMouse) {
    // Seat 1's stack on the right is below 9 and walled in by water; once its cells on the left
    // are emptied it has no move.
    StartGame(
        "a9 a9 b1 ~  ~ |"
        "a9 .0 .0 ~  b5 |"
        ".0 .0 .0 ~  ~",
        2);
    Seat(0, std::make_unique<TemperedComputer>(0, 1));
    Seat(1, std::make_unique<TemperedComputer>(1, 1));
    BeginGo();
    EXPECT_GT(PlayByIdle(200), 1);
    ASSERT_EQ(Main->GameState, gsChooseFrom) << Board();
    ASSERT_EQ(Main->CurrentPlayer, 1);
    const std::string waiting = Board();
    for (int call = 0; call < 5; ++call) {
        Idle();
    }
    EXPECT_EQ(Main->GameState, gsChooseFrom);
    EXPECT_EQ(Board(), waiting);
}

TEST_F(DriverTest, FourComputerSeatsOnRandomTerrainKeepTheBoardSound) {
    NewGameSettings settings;
    settings.NumPlayers = 4;
    settings.Width = 14;
    settings.Height = 12;
    for (int i = 0; i < 4; ++i) {
        settings.Names[i] = "CPU " + std::to_string(i + 1);
        settings.Colours[i] = i;
        settings.Types[i] = ptComputer;
    }
    // Some terrains have no room for four crosses; a new game draws another.
    for (int attempt = 0; attempt < 50 && Main->GameState != gsComputerFrom; ++attempt) {
        Main->SetUpGame(settings);
        ASSERT_EQ(Main->GameState, gsPlacing);
        ASSERT_GT(Main->CellHeight, 0);
        for (int x = 1; x < Main->MapWidth - 1 && Main->GameState == gsPlacing; ++x) {
            for (int y = 1; y < Main->MapHeight - 1 && Main->GameState == gsPlacing; ++y) {
                if (Main->ValidStart(x, y)) {
                    Click(x, y);
                }
            }
        }
    }
    ASSERT_EQ(Main->GameState, gsComputerFrom);
    PlayByIdle(3000);
    EXPECT_TRUE(Main->GameState == gsGameOver || Main->GameState == gsChooseFrom ||
                Main->GameState == gsComputerFrom);
}
