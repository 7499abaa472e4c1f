// The idle handler in the window: terrain before a game stays undrawn, and a computer's move is
// shown as two clicks, the count box first showing the source's units, then the planned count.
#include <string>

#include "FlowFixture.h"
#include "support/TestSupport.h"

namespace {

const char* const Field =
    "a5 a9 .2 ~  b4 |"
    "~  .0 .1 b6 b2 |"
    "a0 .4 .0 .0 b1";

}  // namespace

TEST_F(FlowTest, BeforeAGameIdleCallsDrawNewTerrainThatTheScreenDoesNotShow) {
    ASSERT_EQ(G.State(), GameState::NoGame);
    const std::vector<TColor> shown = Screen();
    const std::string board = Board();
    for (int call = 0; call < 3; ++call) {
        Idle();
    }
    EXPECT_NE(Board(), board);
    EXPECT_TRUE(Screen() == shown);
}

TEST_F(FlowTest, AComputerMoveShowsTheSourcesUnitsThenThePlannedCount) {
    GamePosition position = GameOnBoard(Field, 2);
    position.Seats[0] = std::make_unique<ScriptedComputer>(0, ::Move{{1, 0}, {1, 1}, 4});
    StartGame(std::move(position));
    G.BeginGo();
    ASSERT_EQ(G.State(), GameState::ComputerFrom);

    Idle();
    EXPECT_EQ(G.State(), GameState::ComputerTo);
    EXPECT_EQ(Main->CountBox->Text(), "9");
    EXPECT_EQ(Main->BoardImage->Canvas()->Pixel(CellPixels + 5, 0), RGBColor(255, 255, 255))
        << "the source is framed";

    Idle();
    EXPECT_EQ(Main->CountBox->Text(), "4");
    EXPECT_EQ(G.CurrentSeat(), 1);
    EXPECT_EQ(G.Board().GetOwner(1, 1), 1);
    EXPECT_EQ(Main->StatusBar->PanelText(1), "It is Player 2's Go");
}

TEST_F(FlowTest, ASourceThatIsNotTheSeatsSelectsAndDrawsNothing) {
    GamePosition position = GameOnBoard(Field, 2);
    position.Seats[0] = std::make_unique<ScriptedComputer>(0, ::Move{{2, 0}, {2, 1}, 4});
    StartGame(std::move(position));
    G.BeginGo();
    Main->CountBox->SetText("6");
    Main->View().Invalidate(true);
    Main->OnPaint(Main.get());
    const std::vector<TColor> shown = Screen();
    Idle();
    EXPECT_EQ(G.State(), GameState::ComputerTo);
    EXPECT_EQ(Main->CountBox->Text(), "6");
    EXPECT_TRUE(Screen() == shown);
}

// Cells of no size (a board image lower than the grid has rows) take no clicks, and a computer
// seat's move waits for a board it can be played on.
TEST_F(FlowTest, CellsOfNoSizeTakeNoClicksAndHoldTheComputerBack) {
    StartGame(Field, 2);
    Main->BoardImage->SetClientHeight(2);
    Main->View().FitCells();
    ASSERT_EQ(Main->View().CellSize(), 0);
    for (const int pixel : {0, 1, 45}) {
        ClickPixel(pixel, pixel);
    }
    EXPECT_EQ(G.State(), GameState::ChooseFrom);

    GamePosition position = GameOnBoard(Field, 2);
    position.Seats[0] = std::make_unique<ScriptedComputer>(0, ::Move{{1, 0}, {1, 1}, 4});
    G.SetPosition(std::move(position));
    G.BeginGo();
    for (int call = 0; call < 3; ++call) {
        Idle();
    }
    EXPECT_EQ(G.State(), GameState::ComputerFrom);
    EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
    EXPECT_TRUE(test::TakeMessages().empty());
}

TEST_F(FlowTest, TwoComputerSeatsPlayAWholeGameByIdleCallsAndTheWinnerIsShown) {
    StartGame(ComputersOnBoard(ShortWholeGame, 1, 2));
    G.BeginGo();
    for (int call = 0; call < 4000 && G.State() != GameState::GameOver; ++call) {
        Idle();
    }
    ASSERT_EQ(G.State(), GameState::GameOver) << Board();
    EXPECT_EQ(Main->StatusBar->PanelText(1),
              TemperedComputer::SeatName(G.CurrentSeat()) + " Has Won!");
}
