// The main window on the (offscreen) screen: its first show, the keyboard, and the menu's handlers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/Random.h"
#include "support/ModalForms.h"
#include "support/TestSupport.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/NewGame.h"
#include "ui/dialogs/PlayerColourForm.h"
#include "ui/dialogs/PlayerNameBox.h"
#include "ui/guide/RulesWindow.h"
#include "ui/window/WindowFixture.h"

namespace {

// Shown maximised as the program shows it, with the idle handler unbound: the terrain on the
// board then stays the one the first activation drew.
class ShownWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main = std::make_unique<MainWindow>(G);
        Application->OnIdle = nullptr;
        Main->ShowMaximized();
        ASSERT_TRUE(test::RunUntil([this] { return Main->Activated(); }));
        test::ProcessEvents();
    }
    void TearDown() override { test::TakeMessages(); }

    Game G;
    std::unique_ptr<MainWindow> Main;
};

}  // namespace

TEST_F(ShownWindowTest, FirstShowFillsTheWindowWithTheBoardAndDrawsItsTerrain) {
    const int w = Main->ClientWidth();
    const int h = Main->ClientHeight() - 50;
    ASSERT_GT(h, 20 * 10);
    EXPECT_EQ(Main->BoardImage->ClientWidth(), w);
    EXPECT_EQ(Main->BoardImage->ClientHeight(), h);
    EXPECT_EQ(Main->BoardImage->Top(), 24);
    // The picture follows the board's size, whatever it was at the activation.
    EXPECT_EQ(Main->View().Picture()->Width(), w);
    EXPECT_EQ(Main->View().Picture()->Height(), h);
    // The height over the rows, or less where the turn marker and the land bar need the room.
    EXPECT_GT(Main->View().CellSize(), 0);
    EXPECT_LE(Main->View().CellSize(), h / 20);

    const int cell = Main->View().CellSize();
    int wrong = 0;
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 20; ++y) {
            const TColor fill = G.Board().GetTerrain(x, y) == Terrain::Land ? DarkGreen : Aqua;
            wrong +=
                Main->BoardImage->Canvas()->Pixel(x * cell + cell / 2, y * cell + cell / 2) != fill;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Main->StatusBar->PanelText(0), "Turn: 0");
    EXPECT_EQ(Main->StatusBar->PanelText(1), "Waiting For Game");
    EXPECT_EQ(Main->StatusBar->PanelText(2), "Player 1's Units: 0");
}

TEST_F(ShownWindowTest, ActivatingAgainAfterAModalBoxRepeatsNothing) {
    const Player* first = G.Seat(0);
    const std::string board = BoardToText(G.Board());
    const std::uint32_t draws = ProgramRandom().State();
    test::AnswerNextModal([](TForm& form) { form.Close(); });
    Main->HelpAbout->Click();
    ASSERT_TRUE(test::ShowActive(*Main));
    test::ProcessEvents();
    EXPECT_EQ(G.Seat(0), first);
    EXPECT_EQ(BoardToText(G.Board()), board);
    EXPECT_EQ(ProgramRandom().State(), draws);
}

TEST_F(ShownWindowTest, TypedDigitsGoToTheUnitCountAndShortcutsReachTheFileMenu) {
    ASSERT_TRUE(test::ShowActive(*Main));
    EXPECT_TRUE(Main->CountBox->Focused());
    Main->CountBox->SetText("");
    test::TypeKey("4");
    test::TypeKey("2");
    EXPECT_EQ(Main->CountBox->Text(), "42");

    test::AnswerFileDialogs(std::nullopt);
    test::ShownFileDialogs().clear();
    test::TypeKey("Ctrl+L");
    G.SetPosition(GameOnBoard("a9 b9", 2));  // Save offers its dialog only while a game runs
    test::TypeKey("Ctrl+S");
    EXPECT_EQ(test::ShownFileDialogs(), (std::vector<std::string>{"Load Game", "Save Game"}));
}

TEST_F(ShownWindowTest, MenuEntriesReachTheirHandlers) {
    // The boxes each entry opens, answered at once.
    const std::vector<std::pair<TMenuItem*, std::string>> boxes = {
        {Main->FileNew, "new game"},
        {Main->PlayerName, "player name"},
        {Main->PlayerColour, "player colour"},
        {Main->HelpAbout, "about"},
        {Main->HelpHelp, "rules"},
    };
    for (const auto& [entry, expected] : boxes) {
        std::string shown = "none";
        test::AnswerNextModal([&shown](TForm& form) {
            shown = dynamic_cast<TNewGameDialog*>(&form)     ? "new game"
                    : dynamic_cast<TPlayerNameBox*>(&form)   ? "player name"
                    : dynamic_cast<TPlayerColourBox*>(&form) ? "player colour"
                    : dynamic_cast<TAboutForm*>(&form)       ? "about"
                    : dynamic_cast<TRulesWindow*>(&form)     ? "rules"
                                                             : "another";
            form.Close();
        });
        entry->Click();
        EXPECT_EQ(shown, expected) << entry->Name();
    }

    test::AnswerFileDialogs(std::nullopt);
    test::ShownFileDialogs().clear();
    Main->FileLoad->Click();
    G.SetPosition(GameOnBoard("a9 b9", 2));
    Main->FileSave->Click();
    EXPECT_EQ(test::ShownFileDialogs(), (std::vector<std::string>{"Load Game", "Save Game"}));

    Main->PlayerComputer->Click();
    EXPECT_EQ(G.Seat(0)->GetType(), PlayerType::Computer);
    Main->PlayerComputer->Click();
    EXPECT_EQ(G.Seat(0)->GetType(), PlayerType::Human);

    G.SetPosition(GameOnBoard("a9 .0 | ~ b9", 2, GameState::ChooseTo, 0, 0, {0, 0}));
    Main->SpecialBuildFort->Click();
    EXPECT_TRUE(G.Board().IsFort(0, 0));

    // Sound does nothing, and says nothing.
    Main->OptionsSound->Click();
    EXPECT_TRUE(test::TakeMessages().empty());
}
