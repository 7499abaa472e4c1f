// Clicks on the board and the typed count: the cell under the pointer, the count shown and read,
// and what the window draws after each.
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

TEST_F(FlowTest, TwoClicksWithATypedCountMoveAndShowTheNextSeat) {
    StartGame(Field, 2);
    // The expected board is made by the board's own MoveUnits, so the clicks are held to the same
    // result as a direct move.
    auto expected = BoardFromText(Field, 2);
    ASSERT_TRUE(expected->MoveUnits(1, 0, 1, 1, 4).Accepted());

    Play(1, 0, 1, 1, "4");
    EXPECT_EQ(Board(), BoardToText(*expected));
    EXPECT_EQ(G.CurrentSeat(), 1);
    EXPECT_EQ(Main->StatusBar->PanelText(1), "It is Player 2's Go");
    // Seat 0 starts with 5 + 9 + 0 = 14 units, and moving 4 into a neutral cell of 0 loses none.
    EXPECT_EQ(Main->StatusBar->PanelText(2), "Player 1's Units: 14");
    // The moved units are on the screen.
    EXPECT_EQ(Main->BoardImage->Canvas()->Pixel(CellPixels + 2, CellPixels + 2),
              RGBColor(255, 255, 0));
    EXPECT_TRUE(test::TakeMessages().empty());
}

TEST_F(FlowTest, ChoosingAnOwnCellShowsItsCountReadyToBeTypedOver) {
    struct Case {
        int x, y;
        const char* shown;
    };
    // The three cells are a9, a5 and a0, so an own cell without units can be chosen too.
    for (const Case& c : {Case{1, 0, "9"}, Case{0, 0, "5"}, Case{0, 2, "0"}}) {
        SCOPED_TRACE(testing::Message() << "cell " << c.x << "," << c.y);
        StartGame(Field, 2);
        // None of the three cells holds 7, so a count box that was not updated would show.
        Main->CountBox->SetText("7");
        Click(c.x, c.y);
        EXPECT_EQ(G.State(), GameState::ChooseTo);
        EXPECT_EQ(G.Selection(), (::Cell{c.x, c.y}));
        EXPECT_EQ(Main->CountBox->Text(), c.shown);
        EXPECT_EQ(Main->CountBox->SelStart(), 0);
        // The selection covers the whole one-digit text, so the next key typed replaces it.
        EXPECT_EQ(Main->CountBox->SelLength(), 1);
        // The white frame of the selected cell is on the screen.
        EXPECT_EQ(Main->BoardImage->Canvas()->Pixel(c.x * CellPixels + 5, c.y * CellPixels),
                  RGBColor(255, 255, 255));
    }
}

TEST_F(FlowTest, APixelIsTheCellItLiesInAndClicksOffTheGridDoNothing) {
    StartGame(Field, 2);
    Main->CountBox->SetText("7");
    const std::vector<TColor> before = Screen();
    // The grid is 5 by 3 cells of 30 pixels, which is 150 by 90. The second entry, (149, 29), is
    // the last pixel of cell (4, 0), while x = 151 and y = 91 lie just outside.
    const std::pair<int, int> pixels[] = {
        {2 * CellPixels + 5, 5},    // neutral
        {4 * CellPixels + 29, 29},  // the other seat's
        {5 * CellPixels + 1, 5},    // right of the grid
        {5, 3 * CellPixels + 1},    // below it
        {5 * CellPixels * 10, 3 * CellPixels * 10},
    };
    for (const auto& [X, Y] : pixels) {
        ClickPixel(X, Y);
    }
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    EXPECT_EQ(Main->CountBox->Text(), "7");
    EXPECT_TRUE(Screen() == before) << "nothing was drawn";

    // Pixel (59, 29) divides by 30 to column 1 and row 0. One pixel further right would already be
    // column 2.
    ClickPixel(2 * CellPixels - 1, CellPixels - 1);  // the last pixel of cell (1, 0)
    EXPECT_EQ(G.Selection(), (::Cell{1, 0}));
}

TEST_F(FlowTest, ACountBelowOneTypedWithBlanksUndoesTheChoice) {
    // " 0" is read as zero in spite of its leading blank, so it cancels like "0" and gives no
    // message about a bad number.
    for (const char* count : {"0", "-3", " 0"}) {
        SCOPED_TRACE(count);
        StartGame(Field, 2);
        Play(1, 0, 1, 1, count);
        EXPECT_EQ(G.State(), GameState::ChooseFrom);
        EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));
        EXPECT_TRUE(test::TakeMessages().empty());
    }
}

TEST_F(FlowTest, ACountThatIsNotANumberIsShownAndKeepsTheSourceSelected) {
    for (const std::string count : {"", "abc", "4x", " ", "4.0"}) {
        SCOPED_TRACE("count '" + count + "'");
        StartGame(Field, 2);
        // Messages are emptied first, so that the comparison below sees only what the second click
        // reports.
        test::TakeMessages();
        Click(1, 0);
        Main->CountBox->SetText(count);
        Click(1, 1);
        EXPECT_EQ(test::TakeMessages(),
                  std::vector<std::string>{"'" + count + "' is not a valid integer value."});
        EXPECT_EQ(G.State(), GameState::ChooseTo);
        EXPECT_EQ(G.Selection(), (::Cell{1, 0}));
        EXPECT_EQ(Board(), BoardToText(*BoardFromText(Field, 2)));

        // The selection still stands: a count typed now makes the move.
        Main->CountBox->SetText("4");
        // The source is not clicked again: this works only because the refused count left state
        // and selection in place.
        Click(1, 1);
        EXPECT_EQ(G.Board().GetOwner(1, 1), 1);
        EXPECT_EQ(G.CurrentSeat(), 1);
    }
}

TEST_F(FlowTest, ClickingTheSelectedCellAgainReadsNoCount) {
    StartGame(Field, 2);
    Click(1, 0);
    // This text would bring up a message if it were read, so the empty message list shows that the
    // second click cancels before looking at the count.
    Main->CountBox->SetText("not a number");
    Click(1, 0);
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    EXPECT_TRUE(test::TakeMessages().empty());
}

TEST_F(FlowTest, PlacingAStartByTheMouseDrawsItAndARefusedOneDrawsNothing) {
    const char* const ground = ".0 .0 .0 .0 | .0 .0 .0 .0 | .0 .0 .0 .0 | .0 .0 .0 .0";
    StartGame(GameOnBoard(ground, 2, GameState::Placing));
    // A forced full repaint makes the picture complete before it is recorded, so a later
    // difference can come only from the clicks.
    Main->View().Invalidate(true);
    Main->OnPaint(Main.get());
    const std::vector<TColor> before = Screen();
    Click(0, 0);  // on the edge: refused
    EXPECT_TRUE(Screen() == before);
    Click(1, 1);
    EXPECT_EQ(G.Board().GetOwner(1, 1), 1);
    // Pixel (33, 3) lies in cell (1, 0), above the clicked one, so the start has to be drawn
    // beyond its own cell in seat 0's yellow.
    EXPECT_EQ(Main->BoardImage->Canvas()->Pixel(CellPixels + 3, 3), RGBColor(255, 255, 0));
}

TEST_F(FlowTest, TakingTheLastLandOfTheSecondLastSeatShowsTheWinner) {
    // No cell on the board belongs to b, and c holds a single cell with 1 unit. Taking it with 9
    // leaves a as the only seat with land.
    StartGame("a9 c1 .0 | ~ ~ .3", 3);  // seat 1 is out already
    Play(0, 0, 1, 0, "9");
    EXPECT_EQ(G.State(), GameState::GameOver);
    EXPECT_EQ(Main->StatusBar->PanelText(1), "Player 1 Has Won!");
}
