// The status bar's ten panels: the round, whose go it is or who won, each seat's units and land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/window/WindowFixture.h"

// Compares the texts of the status bar with positions written as board text. Show hands a position
// to the fixture's Draw, which sets it in the game, invalidates the view and paints, and Panels
// then reads the whole bar back. Panel 0 is the round and panel 1 the go or the winner; seat n has
// its units at 2 + 2n and its land at 3 + 2n. The window and game come from WindowTest, already
// activated with two default seats.
class StatusBarTest : public WindowTest {
protected:
    std::vector<std::string> Panels() const {
        std::vector<std::string> texts;
        for (int i = 0; i < Main->StatusBar->PanelCount(); ++i) {
            texts.push_back(Main->StatusBar->PanelText(i));
        }
        return texts;
    }

    // Puts the game in place and redraws the board and with it the status bar.
    void Show(GamePosition position) { Draw(std::move(position)); }
};

// The activation rewrites the panels of the seats that exist, hence "Player 1's" in place of
// "Player 1". Panels 6 to 9 belong to no seat yet and keep their built texts.
TEST_F(StatusBarTest, StartUpWritesTheTwoDefaultSeatsAndLeavesTheOtherPanelsAsBuilt) {
    EXPECT_EQ(Panels(),
              (std::vector<std::string>{
                  "Turn: 0", "Waiting For Game", "Player 1's Units: 0", "Player 1's Land: 0",
                  "Player 2's Units: 0", "Player 2's Land: 0",
                  "Player 3 Units:", "Player 3 Land:", "Player 4 Units:", "Player 4 Land:"}));
}

TEST_F(StatusBarTest, FourSeatsThenTwoKeepTheLastTextsOfTheSeatsThatLeft) {
    // Units are summed over a seat's cells and land counts the cells: a9 and a3 give 12 and 2,
    // while c0 gives 0 units but 1 land. The neutral .2 counts for nobody. Seats are numbered from
    // 0, so current seat 2 is Player 3.
    Show(GameOnBoard("a9 a3 b1 c0 | d5 d5 .2 ~", 4, GameState::ChooseFrom, 2, 12));
    const std::vector<std::string> four = {"Turn: 12",
                                           "It is Player 3's Go",
                                           "Player 1's Units: 12",
                                           "Player 1's Land: 2",
                                           "Player 2's Units: 1",
                                           "Player 2's Land: 1",
                                           "Player 3's Units: 0",
                                           "Player 3's Land: 1",
                                           "Player 4's Units: 10",
                                           "Player 4's Land: 2"};
    EXPECT_EQ(Panels(), four);

    GamePosition two = GameOnBoard("a1 b2 b4", 2);
    two.Seats[0]->SetName("Ann");
    two.Seats[1]->SetName("Bo");
    Show(std::move(two));
    std::vector<std::string> texts = {"Turn: 0",       "It is Ann's Go", "Ann's Units: 1",
                                      "Ann's Land: 1", "Bo's Units: 6",  "Bo's Land: 2"};
    // Panel 6 is the first of seat 2, so the last four texts are carried over from the four-seat
    // game.
    texts.insert(texts.end(), four.begin() + 6, four.end());
    EXPECT_EQ(Panels(), texts);
}

// The panels follow the game, whoever changes it: what the board draws too waits for its
// picture, a name shows at once.
TEST_F(StatusBarTest, AChangeOfTheGameShowsWithTheBoardOrAtOnceWhenTheBoardDrawsNothingOfIt) {
    Show(GameOnBoard("a4 b7", 2));
    // No Redraw follows, so the new name has to reach the panel by itself.
    G.RenameSeat(1, "Bo");
    EXPECT_EQ(Panels()[4], "Bo's Units: 7");

    // Not painted yet, so the panel still shows 4 units until Redraw. The new position brings its
    // own seats, which is why "Bo" is gone afterwards.
    G.SetPosition(GameOnBoard("a5 b7", 2));
    EXPECT_EQ(Panels()[2], "Player 1's Units: 4");
    Redraw();
    EXPECT_EQ(Panels()[2], "Player 1's Units: 5");
    EXPECT_EQ(Panels()[4], "Player 2's Units: 7");
}

// The same seat is current in all three states, so only the state decides between the two
// wordings.
TEST_F(StatusBarTest, GameOverNamesTheCurrentSeatAsTheWinner) {
    for (const auto& [state, text] : std::vector<std::pair<GameState, std::string>>{
             {GameState::GameOver, "Player 2 Has Won!"},
             {GameState::ChooseFrom, "It is Player 2's Go"},
             {GameState::ComputerTo, "It is Player 2's Go"}}) {
        Show(GameOnBoard("b9 .0", 2, state, 1));
        EXPECT_EQ(Main->StatusBar->PanelText(1), text) << "state " << static_cast<int>(state);
    }
}

// An empty name leaves just the "'s", and percent signs come through unchanged because the name is
// not read as a format.
TEST_F(StatusBarTest, NamesAreJoinedWholeWhateverTheyHold) {
    const std::string odd = "100% %s %d and a name far longer than any panel is wide";
    GamePosition position = GameOnBoard("a4 b7", 2);
    position.Seats[0]->SetName("");
    position.Seats[1]->SetName(odd);
    Show(std::move(position));
    const std::vector<std::string> panels = Panels();
    EXPECT_EQ(panels[1], "It is 's Go");
    EXPECT_EQ(panels[2], "'s Units: 4");
    EXPECT_EQ(panels[3], "'s Land: 1");
    EXPECT_EQ(panels[4], odd + "'s Units: 7");
    EXPECT_EQ(panels[5], odd + "'s Land: 1");
}

TEST_F(StatusBarTest, ACurrentSeatOutOfRangeLeavesItsPanelAlone) {
    // Starts with seat 0 to move, so panel 1 holds a text that the loop can find unchanged.
    Show(GameOnBoard("a4 b7 c1", 3));
    const std::vector<std::string> before = Panels();
    for (const int current : {-1, 4, 1000}) {
        Show(GameOnBoard("a5 b5 c5", 3, GameState::ChooseFrom, current, 3));
        // Starts again from the first texts each time; the land panels need no change, as each
        // seat still has one cell.
        std::vector<std::string> expected = before;
        expected[0] = "Turn: 3";
        expected[2] = "Player 1's Units: 5";
        expected[4] = "Player 2's Units: 5";
        expected[6] = "Player 3's Units: 5";
        EXPECT_EQ(Panels(), expected) << "seat " << current;
    }
}
