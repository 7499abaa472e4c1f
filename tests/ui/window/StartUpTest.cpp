// The main window as built, and the one-time set-up of its first activation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/Random.h"
#include "players/Player.h"
#include "ui/window/WindowFixture.h"
#include "vcl/Menus.h"

namespace {

const std::vector<std::string> StartTexts = {
    "Turn: 0",           "Waiting For Game", "Player 1 Units: 0", "Player 1 Land: 0",
    "Player 2 Units: 0", "Player 2 Land: 0", "Player 3 Units:",   "Player 3 Land:",
    "Player 4 Units:",   "Player 4 Land:"};

std::vector<std::string> Panels(const TMain& main) {
    std::vector<std::string> texts;
    for (int i = 0; i < main.StatusBar->PanelCount(); ++i) {
        texts.push_back(main.StatusBar->PanelText(i));
    }
    return texts;
}

}  // namespace

TEST(StartUpTest, ConstructionBuildsTheLayoutAndTheDefaultState) {
    TMain main;
    EXPECT_EQ(main.Caption(), "Quorvane");

    ASSERT_NE(main.NumberUnits, nullptr);
    EXPECT_EQ(main.NumberUnits->Caption(), "Number Of Units To Move");
    EXPECT_EQ(main.NumberUnits->Align(), alTop);
    EXPECT_EQ(main.NumberUnits->Top(), 0);
    EXPECT_EQ(main.NumberUnits->Height(), 24);

    ASSERT_NE(main.NumberOfUnits, nullptr);
    EXPECT_EQ(main.NumberOfUnits->Text(), "0");
    EXPECT_EQ(main.NumberOfUnits->Left(), 224);
    EXPECT_EQ(main.NumberOfUnits->Top(), 0);
    EXPECT_EQ(main.NumberOfUnits->Width(), 25);
    EXPECT_EQ(main.NumberOfUnits->Height(), 24);

    ASSERT_NE(main.Board, nullptr);
    EXPECT_EQ(main.Board->Left(), 0);
    EXPECT_EQ(main.Board->Top(), 24);
    EXPECT_TRUE(main.Board->OnMouseDown);

    ASSERT_NE(main.StatusBar, nullptr);
    EXPECT_EQ(Panels(main), StartTexts);

    EXPECT_EQ(main.GameState, gsNoGame);
    EXPECT_EQ(main.MapWidth, 20);
    EXPECT_EQ(main.MapHeight, 20);
    EXPECT_EQ(main.CellWidth, 30);
    EXPECT_EQ(main.CellHeight, 30);
    EXPECT_EQ(main.NumPlayers, 0);
    EXPECT_EQ(main.OffScreen, nullptr);
    for (const auto& seat : main.Players) {
        EXPECT_EQ(seat, nullptr);
    }
    ASSERT_NE(main.GameUnits, nullptr);
    EXPECT_EQ(main.GameUnits->GetWidth(), 20);
    EXPECT_EQ(main.GameUnits->GetHeight(), 20);
    EXPECT_EQ(main.GameUnits->GetNumPlayers(), 2);
    EXPECT_FALSE(main.NeedsRedraw);
    EXPECT_FALSE(main.FullRedraw);
    EXPECT_TRUE(Application->OnIdle);

    const std::array<TColor, ColourCount> colours = {Aqua,    DarkGreen, Yellow, Red,   Teal,
                                                     Fuchsia, Blue,      Silver, Black, White};
    EXPECT_EQ(main.Colours, colours);
}

TEST(StartUpTest, MenuHoldsEveryEntryWithItsCaptionAndShortcut) {
    TMain main;
    struct Entry {
        const char* Name;
        const char* Caption;
        const char* ShortCut;
        bool Radio;
        TMenuItem* TMain::*Field;
    };
    struct Menu {
        const char* Name;
        const char* Caption;
        std::vector<Entry> Entries;
    };
    const std::vector<Menu> expected = {
        {"File_Menu",
         "File",
         {{"File_New", "New", "", false, &TMain::File_New},
          {"File_Load", "Load", "Ctrl+L", false, &TMain::File_Load},
          {"File_Save", "Save", "Ctrl+S", false, &TMain::File_Save},
          {"Quit1", "Quit", "", false, &TMain::Quit1}}},
        {"Options_Menu", "Options", {{"Options_Sound", "Sound", "", false, &TMain::Options_Sound}}},
        {"Player1",
         "Player",
         {{"ChangeName", "Change Name", "", false, &TMain::ChangeName},
          {"ChangeColour", "Change Colour", "", false, &TMain::ChangeColour},
          {"Computer1", "Computer", "", true, &TMain::Computer1}}},
        {"Special1", "Special", {{"BuildFort1", "Build Fort", "", false, &TMain::BuildFort1}}},
        {"Help1",
         "Help",
         {{"About1", "About", "", false, &TMain::About1},
          {"Help2", "Help", "", false, &TMain::Help2}}},
    };
    TMainMenu* menu = main.Menu();
    const std::vector<TMenuItem*> menus = menu->Menus();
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
            EXPECT_EQ(main.*entry.Field, items[i]) << entry.Name;
        }
    }
}

TEST(StartUpTest, FirstActivationMakesTheDefaultSeatsAndDrawsOneFreshTerrain) {
    TMain main;
    main.Board->SetClientWidth(700);
    main.Board->SetClientHeight(620);
    const RandomSource before = ProgramRandom();
    main.FormActiveCB(&main);
    const RandomSource after = ProgramRandom();

    // The same draws, made again on a board of its own, give the same terrain.
    ProgramRandom() = before;
    Units expected;
    expected.GenerateTerrain();
    ASSERT_EQ(ProgramRandom().State(), after.State());

    const Units& board = *main.GameUnits;
    ASSERT_EQ(board.GetWidth(), 20);
    ASSERT_EQ(board.GetHeight(), 20);
    int land = 0;
    int wrongPixels = 0;
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 20; ++y) {
            EXPECT_EQ(board.GetTerrain(x, y), expected.GetTerrain(x, y)) << x << "," << y;
            EXPECT_EQ(board.GetOwner(x, y), 0);
            EXPECT_EQ(board.GetUnits(x, y), 0);
            land += board.GetTerrain(x, y) == tLand;
            const TColor fill = board.GetTerrain(x, y) == tLand ? DarkGreen : Aqua;
            wrongPixels += main.OffScreen->Pixel(x * 30 + 15, y * 30 + 15) != fill;
            wrongPixels += main.Board->Canvas()->Pixel(x * 30 + 15, y * 30 + 15) != fill;
        }
    }
    EXPECT_EQ(board.GetLandCells(), land);
    EXPECT_GT(land, 0);
    EXPECT_LT(land, 400);
    EXPECT_EQ(wrongPixels, 0);
    EXPECT_FALSE(main.NeedsRedraw);
    EXPECT_FALSE(main.FullRedraw);
    EXPECT_EQ(main.OffScreen->Width(), 700);
    EXPECT_EQ(main.OffScreen->Height(), 620);
    EXPECT_EQ(main.BaseRect, (TRect{0, 0, 700, 620}));
    EXPECT_EQ(main.BoardRect, main.BaseRect);
    EXPECT_EQ(main.OffScreen->FontSize(), 18);

    EXPECT_EQ(main.NumPlayers, 2);
    EXPECT_EQ(main.GameState, gsNoGame);
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(main.Players[i], nullptr);
        EXPECT_EQ(main.Players[i]->GetType(), ptHuman);
        EXPECT_EQ(main.Players[i]->GetName(), "Player " + std::to_string(i + 1));
        EXPECT_EQ(main.Players[i]->GetIndex(), i + 1);
        EXPECT_EQ(main.Players[i]->GetColour(), i);
    }
    EXPECT_EQ(main.StatusBar->PanelText(1), "It is Player 1's Go");
}

TEST(StartUpTest, LaterActivationsRepeatNothing) {
    TMain main;
    main.Board->SetClientWidth(640);
    main.Board->SetClientHeight(610);
    main.FormActiveCB(&main);
    const TCanvas* picture = main.OffScreen.get();
    const Units* board = main.GameUnits.get();
    const Player* seats[4] = {main.Players[0].get(), main.Players[1].get(), main.Players[2].get(),
                              main.Players[3].get()};
    main.Players[0]->SetName("Kept");
    main.NumPlayers = 3;
    const std::uint32_t state = ProgramRandom().State();

    for (int i = 0; i < 3; ++i) {
        main.FormActiveCB(&main);
    }
    EXPECT_EQ(ProgramRandom().State(), state);
    EXPECT_EQ(main.OffScreen.get(), picture);
    EXPECT_EQ(main.GameUnits.get(), board);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(main.Players[i].get(), seats[i]);
    }
    EXPECT_EQ(main.Players[0]->GetName(), "Kept");
    EXPECT_EQ(main.NumPlayers, 3);
}

TEST(StartUpTest, PaintBeforeTheFirstActivationDrawsNothing) {
    TMain main;
    main.NeedsRedraw = true;
    main.FullRedraw = true;
    main.PaintCB(&main);
    EXPECT_EQ(main.OffScreen, nullptr);
    EXPECT_EQ(Panels(main), StartTexts);
}
