// The main window on the (offscreen) screen: its first show, the keyboard, and the menu's handlers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/Random.h"
#include "support/ModalForms.h"
#include "support/TestSupport.h"
#include "ui/AboutBox.h"
#include "ui/NewGame.h"
#include "ui/PlayerColourForm.h"
#include "ui/PlayerNameBox.h"
#include "ui/window/WindowFixture.h"

namespace {

// Shown maximised as the program shows it, with the idle handler unbound: the terrain on the
// board then stays the one the first activation drew.
class ShownWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main = std::make_unique<TMain>();
        Application->OnIdle = nullptr;
        Main->ShowMaximized();
        ASSERT_TRUE(test::RunUntil([this] { return Main->Activated; }));
        test::ProcessEvents();
    }
    void TearDown() override { test::TakeMessages(); }

    std::unique_ptr<TMain> Main;
};

}  // namespace

TEST_F(ShownWindowTest, FirstShowFillsTheWindowWithTheBoardAndDrawsItsTerrain) {
    const int w = Main->ClientWidth();
    const int h = Main->ClientHeight() - 50;
    ASSERT_GT(h, 20 * 10);
    EXPECT_EQ(Main->Board->ClientWidth(), w);
    EXPECT_EQ(Main->Board->ClientHeight(), h);
    EXPECT_EQ(Main->Board->Top(), 24);
    // The picture was made at the size the board had at the activation, which the window
    // system may still have changed afterwards; it must cover the board as it is now.
    EXPECT_GE(Main->OffScreen->Width(), w);
    EXPECT_GE(Main->OffScreen->Height(), h);
    EXPECT_EQ(Main->CellHeight, h / 20);

    const int cell = Main->CellHeight;
    int wrong = 0;
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 20; ++y) {
            const TColor fill = Main->GameUnits->GetTerrain(x, y) == tLand ? DarkGreen : Aqua;
            wrong += Main->Board->Canvas()->Pixel(x * cell + cell / 2, y * cell + cell / 2) != fill;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Main->StatusBar->PanelText(0), "Turn: 0");
    EXPECT_EQ(Main->StatusBar->PanelText(1), "It is Player 1's Go");
    EXPECT_EQ(Main->StatusBar->PanelText(2), "Player 1's Units: 0");
}

TEST_F(ShownWindowTest, ActivatingAgainAfterAModalBoxRepeatsNothing) {
    const Player* first = Main->Players[0].get();
    const Units* board = Main->GameUnits.get();
    const std::uint32_t draws = ProgramRandom().State();
    test::AnswerNextModal([](TForm& form) { form.Close(); });
    Main->About1->Click();
    ASSERT_TRUE(test::ShowActive(*Main));
    test::ProcessEvents();
    EXPECT_EQ(Main->Players[0].get(), first);
    EXPECT_EQ(Main->GameUnits.get(), board);
    EXPECT_EQ(ProgramRandom().State(), draws);
}

TEST_F(ShownWindowTest, TypedDigitsGoToTheUnitCountAndShortcutsReachTheFileMenu) {
    ASSERT_TRUE(test::ShowActive(*Main));
    EXPECT_TRUE(Main->NumberOfUnits->Focused());
    Main->NumberOfUnits->SetText("");
    test::TypeKey("4");
    test::TypeKey("2");
    EXPECT_EQ(Main->NumberOfUnits->Text(), "42");

    test::AnswerFileDialogs(std::nullopt);
    test::ShownFileDialogs().clear();
    test::TypeKey("Ctrl+L");
    Main->GameState = gsChooseFrom;  // Save offers its dialog only while a game runs
    test::TypeKey("Ctrl+S");
    EXPECT_EQ(test::ShownFileDialogs(), (std::vector<std::string>{"Load Game", "Save Game"}));
}

TEST_F(ShownWindowTest, MenuEntriesReachTheirHandlers) {
    // The boxes each entry opens, answered at once.
    const std::vector<std::pair<TMenuItem*, std::string>> boxes = {
        {Main->File_New, "new game"},
        {Main->ChangeName, "player name"},
        {Main->ChangeColour, "player colour"},
        {Main->About1, "about"},
    };
    for (const auto& [entry, expected] : boxes) {
        std::string shown = "none";
        test::AnswerNextModal([&shown](TForm& form) {
            shown = dynamic_cast<TNewGameDialog*>(&form)     ? "new game"
                    : dynamic_cast<TPlayerNameBox*>(&form)   ? "player name"
                    : dynamic_cast<TPlayerColourBox*>(&form) ? "player colour"
                    : dynamic_cast<TAboutForm*>(&form)       ? "about"
                                                             : "another";
            form.Close();
        });
        entry->Click();
        EXPECT_EQ(shown, expected) << entry->Name();
    }

    test::AnswerFileDialogs(std::nullopt);
    test::ShownFileDialogs().clear();
    Main->File_Load->Click();
    Main->GameState = gsChooseFrom;
    Main->File_Save->Click();
    EXPECT_EQ(test::ShownFileDialogs(), (std::vector<std::string>{"Load Game", "Save Game"}));

    Main->Computer1->Click();
    EXPECT_EQ(Main->Players[0]->GetType(), ptComputer);
    Main->Computer1->Click();
    EXPECT_EQ(Main->Players[0]->GetType(), ptHuman);

    Main->GameUnits = BoardFromText("a9 .0 | ~ b9", 2);
    Main->MapWidth = 2;
    Main->MapHeight = 2;
    Main->NumPlayers = 2;
    Main->CurrentPlayer = 0;
    Main->SelX = 0;
    Main->SelY = 0;
    Main->GameState = gsChooseTo;
    Main->BuildFort1->Click();
    EXPECT_TRUE(Main->GameUnits->IsFort(0, 0));

    // Sound and Help do nothing, and say nothing.
    Main->Options_Sound->Click();
    Main->Help2->Click();
    EXPECT_TRUE(test::TakeMessages().empty());
}
