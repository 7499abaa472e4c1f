// The main window as built, and the one-time set-up of its first activation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/Random.h"
#include "ui/board/BoardColours.h"
#include "ui/window/WindowFixture.h"
#include "vcl/Menus.h"

namespace {

// Checks the main window in two stages: what its constructor alone builds, and what the first
// OnActivate adds. The windows here are never shown; the tests call OnActivate and OnPaint
// themselves. The constructor leaves the game without seats and the view without a picture, and
// the first activation brings both and draws the terrain. StartTexts holds the panels as built,
// before any seat has a name to show, so a test can tell an untouched status bar from a written
// one. The random source is shared by the whole program, so tests compare its state or put it
// back.
const std::vector<std::string> StartTexts = {
    "Turn: 0",           "Waiting For Game", "Player 1 Units: 0", "Player 1 Land: 0",
    "Player 2 Units: 0", "Player 2 Land: 0", "Player 3 Units:",   "Player 3 Land:",
    "Player 4 Units:",   "Player 4 Land:"};

// Reads the panels in index order, so that comparing the result with a whole list also catches a
// missing or extra panel.
std::vector<std::string> Panels(const MainWindow& main) {
    std::vector<std::string> texts;
    for (int i = 0; i < main.StatusBar->PanelCount(); ++i) {
        texts.push_back(main.StatusBar->PanelText(i));
    }
    return texts;
}

}  // namespace

// Nothing here calls OnActivate, so whatever the test finds is the constructor's work. The game
// must come out with no seats and no running state, though its 20 x 20 board for two players
// already exists.
TEST(StartUpTest, ConstructionBuildsTheLayoutAndLeavesTheGameAlone) {
    Game game;
    MainWindow main(game);
    EXPECT_EQ(main.Caption(), "Quorvane");

    EXPECT_EQ(main.CountLabel->Caption(), "Number Of Units To Move");
    EXPECT_EQ(main.CountLabel->Align(), alTop);
    EXPECT_EQ(main.CountLabel->Top(), 0);
    EXPECT_EQ(main.CountLabel->Height(), 24);

    EXPECT_EQ(main.CountBox->Text(), "0");
    EXPECT_EQ(main.CountBox->Left(), 224);
    EXPECT_EQ(main.CountBox->Top(), 0);
    EXPECT_EQ(main.CountBox->Width(), 25);
    EXPECT_EQ(main.CountBox->Height(), 24);

    EXPECT_EQ(main.BoardImage->Left(), 0);
    EXPECT_EQ(main.BoardImage->Top(), 24);
    EXPECT_TRUE(main.BoardImage->OnMouseDown);

    EXPECT_EQ(Panels(main), StartTexts);

    EXPECT_EQ(game.State(), GameState::NoGame);
    EXPECT_EQ(game.Board().GetWidth(), 20);
    EXPECT_EQ(game.Board().GetHeight(), 20);
    EXPECT_EQ(game.Board().GetNumPlayers(), 2);
    EXPECT_EQ(game.SeatCount(), 0);
    // Goes through all the seat slots, not just the two that the board is made for: each must
    // still be null, since seats arrive with the first activation.
    for (int i = 0; i < MaxSeats; ++i) {
        EXPECT_EQ(game.Seat(i), nullptr);
    }
    // 30 pixels is the cell size before any fitting to the image. Code that runs before the first
    // activation has to cope with a null picture.
    EXPECT_EQ(main.View().CellSize(), 30);
    EXPECT_EQ(main.View().Picture(), nullptr);
    EXPECT_FALSE(main.Activated());
    // The idle handler hangs on the shared Application and is bound by now, before any activation.
    // A test that needs the board left alone while events run must clear it after constructing the
    // window, as ShownWindowTest does.
    EXPECT_TRUE(Application->OnIdle);
}

// Other tests look for these fixture colours in drawn pixels, so a changed palette entry shows up
// here by name. The order of the seat colours counts: seat 0 is Yellow, which the resize tests
// expect for its land.
TEST(StartUpTest, TheBoardsColoursAreTheDialogsColourNames) {
    EXPECT_EQ(Colours.Water, Aqua);
    EXPECT_EQ(Colours.Neutral, DarkGreen);
    EXPECT_EQ(Colours.Seats,
              (std::array<TColor, SeatColourCount>{Yellow, Red, Teal, Fuchsia, Blue}));
    EXPECT_EQ(Colours.Fort, Silver);
    EXPECT_EQ(Colours.Pen, Black);
    EXPECT_EQ(Colours.SelectedPen, White);
}

TEST(StartUpTest, MenuHoldsEveryEntryWithItsCaptionAndShortcut) {
    Game game;
    MainWindow main(game);
    struct Entry {
        const char* Name;
        const char* Caption;
        const char* ShortCut;
        bool Radio;
        // A pointer to member, so that the table can say which field of the window must hold the
        // very item found in the menu.
        TMenuItem* MainWindow::*Field;
    };
    struct Menu {
        const char* Name;
        const char* Caption;
        std::vector<Entry> Entries;
    };
    // Both levels are compared by index, so the order of menus and entries is part of what is
    // checked. Pause and Step show their key after a tab in the caption while their ShortCut stays
    // empty.
    const std::vector<Menu> expected = {
        {"FileMenu",
         "File",
         {{"FileNew", "New", "", false, &MainWindow::FileNew},
          {"FileLoad", "Load", "Ctrl+L", false, &MainWindow::FileLoad},
          {"FileSave", "Save", "Ctrl+S", false, &MainWindow::FileSave},
          {"FileQuit", "Quit", "", false, &MainWindow::FileQuit}}},
        {"EditMenu",
         "Edit",
         {{"EditUndo", "Undo", "Ctrl+Z", false, &MainWindow::EditUndo},
          {"EditRedo", "Redo", "Ctrl+Shift+Z", false, &MainWindow::EditRedo}}},
        {"OptionsMenu",
         "Options",
         {{"OptionsSound", "Sound", "", false, &MainWindow::OptionsSound},
          {"OptionsSeatMarks", "Seat Marks", "", false, &MainWindow::OptionsSeatMarks},
          {"OptionsPause", "Pause Computers\tP", "", false, &MainWindow::OptionsPause},
          {"OptionsStep", "Step Computer Move\tN", "", false, &MainWindow::OptionsStep},
          {"OptionsHints", "Hints", "", false, &MainWindow::OptionsHints}}},
        {"PlayerMenu",
         "Player",
         {{"PlayerName", "Change Name", "", false, &MainWindow::PlayerName},
          {"PlayerColour", "Change Colour", "", false, &MainWindow::PlayerColour},
          {"PlayerComputer", "Computer", "", true, &MainWindow::PlayerComputer}}},
        {"SpecialMenu",
         "Special",
         {{"SpecialBuildFort", "Build Fort", "", false, &MainWindow::SpecialBuildFort}}},
        {"ViewMenu",
         "View",
         {{"ViewMoves", "Moves", "", false, &MainWindow::ViewMoves},
          {"ViewChart", "Chart", "", false, &MainWindow::ViewChart}}},
        {"HelpMenu",
         "Help",
         {{"HelpAbout", "About", "", false, &MainWindow::HelpAbout},
          {"HelpHelp", "Help", "F1", false, &MainWindow::HelpHelp}}},
    };
    TMainMenu* menu = main.Menu();
    const std::vector<TMenuItem*> menus = menu->Menus();
    // Stops the test on a wrong count, as the loop below uses one index for both lists.
    ASSERT_EQ(menus.size(), expected.size());
    for (std::size_t m = 0; m < expected.size(); ++m) {
        EXPECT_EQ(menus[m]->Name(), expected[m].Name);
        EXPECT_EQ(menus[m]->Caption(), expected[m].Caption);
        const std::vector<TMenuItem*> items = menu->Items(menus[m]);
        ASSERT_EQ(items.size(), expected[m].Entries.size()) << expected[m].Caption;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Entry& entry = expected[m].Entries[i];
            EXPECT_EQ(items[i]->Name(), entry.Name);
            EXPECT_EQ(items[i]->Caption(), entry.Caption);
            EXPECT_EQ(items[i]->ShortCut(), entry.ShortCut) << entry.Name;
            EXPECT_EQ(items[i]->RadioItem(), entry.Radio) << entry.Name;
            EXPECT_TRUE(items[i]->OnClick) << entry.Name;
            // Compares addresses: a field pointing at a different item fails even if the captions
            // match.
            EXPECT_EQ(main.*entry.Field, items[i]) << entry.Name;
        }
    }
}

// Covers the single activation that turns a built window into a drawn one: terrain, picture, digit
// font and two seats. The state stays NoGame, so the status bar still waits for a game.
TEST(StartUpTest, FirstActivationStartsTheGameAndDrawsItsTerrain) {
    Game game;
    MainWindow main(game);
    main.BoardImage->SetClientWidth(700);
    main.BoardImage->SetClientHeight(620);
    // A copy, taken before the activation draws from the source. Taken later, it would hold an
    // advanced state and the second board would get other terrain.
    const RandomSource before = ProgramRandom();
    main.OnActivate(&main);

    // The same draws, made again on a board of its own, give the same terrain.
    ProgramRandom() = before;
    // Size and number of players match the game's own board, so that generating uses the same
    // draws in the same order.
    GameBoard expected(20, 20, 2);
    expected.GenerateTerrain();

    const GameBoard& board = game.Board();
    ASSERT_EQ(board.GetWidth(), 20);
    ASSERT_EQ(board.GetHeight(), 20);
    int wrongPixels = 0;
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 20; ++y) {
            EXPECT_EQ(board.GetTerrain(x, y), expected.GetTerrain(x, y)) << x << "," << y;
            const TColor fill = board.GetTerrain(x, y) == Terrain::Land ? DarkGreen : Aqua;
            // Samples the centre of each 30-pixel cell: cell (19, 19) is read at (585, 585),
            // inside the 700 x 620 image. Mismatches are counted, so a wrong drawing gives one
            // failure instead of hundreds.
            wrongPixels += main.View().Picture()->Pixel(x * 30 + 15, y * 30 + 15) != fill;
            wrongPixels += main.BoardImage->Canvas()->Pixel(x * 30 + 15, y * 30 + 15) != fill;
        }
    }
    EXPECT_EQ(wrongPixels, 0);
    EXPECT_EQ(main.View().Picture()->Width(), 700);
    EXPECT_EQ(main.View().Picture()->Height(), 620);
    EXPECT_EQ(main.View().Picture()->FontSize(), 18);
    EXPECT_TRUE(main.Activated());
    EXPECT_EQ(game.SeatCount(), 2);
    EXPECT_EQ(game.State(), GameState::NoGame);
    EXPECT_EQ(main.StatusBar->PanelText(1), "Waiting For Game");
}

// A window is activated each time it regains focus, for instance after a dialog closes, so the
// set-up must run once only.
TEST(StartUpTest, LaterActivationsRepeatNothing) {
    Game game;
    MainWindow main(game);
    main.BoardImage->SetClientWidth(640);
    main.BoardImage->SetClientHeight(610);
    main.OnActivate(&main);
    const TCanvas* picture = main.View().Picture();
    const Player* seats[4] = {game.Seat(0), game.Seat(1), game.Seat(2), game.Seat(3)};
    // Comparing pointers would miss a seat reset in place; the changed name would not survive
    // that.
    game.RenameSeat(0, "Kept");
    // Read after the first activation has made its terrain draws, so any later draw changes it.
    const std::uint32_t state = ProgramRandom().State();

    for (int i = 0; i < 3; ++i) {
        main.OnActivate(&main);
    }
    EXPECT_EQ(ProgramRandom().State(), state);
    EXPECT_EQ(main.View().Picture(), picture);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(game.Seat(i), seats[i]);
    }
    EXPECT_EQ(game.Seat(0)->GetName(), "Kept");
}

// Even a request to redraw everything must not create the picture early. The panels also keep
// their built form, "Player 1 Units: 0", without the "'s" that a written seat gets.
TEST(StartUpTest, PaintBeforeTheFirstActivationDrawsNothing) {
    Game game;
    MainWindow main(game);
    main.View().Invalidate(true);
    main.OnPaint(&main);
    EXPECT_EQ(main.View().Picture(), nullptr);
    EXPECT_EQ(Panels(main), StartTexts);
}
