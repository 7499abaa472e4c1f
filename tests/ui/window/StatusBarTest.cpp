// The status bar's ten panels: the round, whose go it is or who won, each seat's units and land.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/window/WindowFixture.h"

class StatusBarTest : public WindowTest {
protected:
    std::vector<std::string> Panels() const {
        std::vector<std::string> texts;
        for (int i = 0; i < Main->StatusBar->PanelCount(); ++i) {
            texts.push_back(Main->StatusBar->PanelText(i));
        }
        return texts;
    }

    void Show(const std::string& board, int players) {
        Main->GameUnits = BoardFromText(board, players);
        Main->NumPlayers = players;
        Main->UpdateStatusBar();
    }
};

TEST_F(StatusBarTest, StartUpWritesTheTwoDefaultSeatsAndLeavesTheOtherPanelsAsBuilt) {
    EXPECT_EQ(Panels(),
              (std::vector<std::string>{
                  "Turn: 0", "It is Player 1's Go", "Player 1's Units: 0", "Player 1's Land: 0",
                  "Player 2's Units: 0", "Player 2's Land: 0",
                  "Player 3 Units:", "Player 3 Land:", "Player 4 Units:", "Player 4 Land:"}));
}

TEST_F(StatusBarTest, FourSeatsThenTwoKeepTheLastTextsOfTheSeatsThatLeft) {
    Main->Turn = 12;
    Main->CurrentPlayer = 2;
    Main->GameState = gsChooseFrom;
    Show("a9 a3 b1 c0 | d5 d5 .2 ~", 4);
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

    Main->Turn = 0;
    Main->CurrentPlayer = 0;
    Main->Players[0]->SetName("Ann");
    Main->Players[1]->SetName("Bo");
    Show("a1 b2 b4", 2);
    std::vector<std::string> two = {"Turn: 0",       "It is Ann's Go", "Ann's Units: 1",
                                    "Ann's Land: 1", "Bo's Units: 6",  "Bo's Land: 2"};
    two.insert(two.end(), four.begin() + 6, four.end());
    EXPECT_EQ(Panels(), two);
}

TEST_F(StatusBarTest, GameOverNamesTheCurrentSeatAsTheWinner) {
    Show("b9 .0", 2);
    Main->CurrentPlayer = 1;
    for (const auto& [state, text] :
         std::vector<std::pair<int, std::string>>{{gsGameOver, "Player 2 Has Won!"},
                                                  {gsChooseFrom, "It is Player 2's Go"},
                                                  {gsComputerTo, "It is Player 2's Go"}}) {
        Main->GameState = state;
        Main->UpdateStatusBar();
        EXPECT_EQ(Main->StatusBar->PanelText(1), text) << "state " << state;
    }
}

TEST_F(StatusBarTest, NamesAreJoinedWholeWhateverTheyHold) {
    const std::string odd = "100% %s %d and a name far longer than any panel is wide";
    Main->Players[0]->SetName("");
    Main->Players[1]->SetName(odd);
    Show("a4 b7", 2);
    const std::vector<std::string> panels = Panels();
    EXPECT_EQ(panels[1], "It is 's Go");
    EXPECT_EQ(panels[2], "'s Units: 4");
    EXPECT_EQ(panels[3], "'s Land: 1");
    EXPECT_EQ(panels[4], odd + "'s Units: 7");
    EXPECT_EQ(panels[5], odd + "'s Land: 1");
}

TEST_F(StatusBarTest, AnEmptySeatOrACurrentSeatOutOfRangeLeavesItsPanelsAlone) {
    Show("a4 b7 c1", 3);
    const std::vector<std::string> before = Panels();
    Main->Players[2].reset();
    Main->CurrentPlayer = 2;
    Main->Turn = 3;
    Main->GameUnits = BoardFromText("a5 b5 c5", 3);
    Main->UpdateStatusBar();
    std::vector<std::string> expected = before;
    expected[0] = "Turn: 3";
    expected[2] = "Player 1's Units: 5";
    expected[4] = "Player 2's Units: 5";
    EXPECT_EQ(Panels(), expected);
    for (const int current : {-1, 4, 1000}) {
        Main->CurrentPlayer = current;
        Main->UpdateStatusBar();
        EXPECT_EQ(Main->StatusBar->PanelText(1), before[1]);
    }
}
