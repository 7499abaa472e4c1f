// File > Save and File > Load on the main window: what is written, what a load restores, and
// what a refused file leaves alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "SavedGameFixture.h"
#include "board/Random.h"
#include "common/ChildProcess.h"
#include "players/ComputerPlayer.h"
#include "players/GameState.h"
#include "support/TestSupport.h"
#include "vcl/Controls.h"
#include "vcl/Files.h"

namespace {

// Seat 0 holds the left column, seat 1 the right; water between.
const char* const TwoSeatBoard =
    "a9 .3 ~  b4 |"
    " a8 .0 ~  b9 |"
    " a1 .5 .2 b0";

TEST_F(SavedGameTest, SaveActsOnlyWhileAGameIsInProgress) {
    struct Case {
        int State;
        bool Saves;
    };
    for (const Case c : {Case{gsNoGame, false}, Case{gsPlacing, false}, Case{gsGameOver, false},
                         Case{gsChooseFrom, true}, Case{gsChooseTo, true},
                         Case{gsComputerFrom, true}, Case{gsComputerTo, true}}) {
        const std::string path = Path("state" + std::to_string(c.State) + ".QVG");
        StartGame({3, 0, 0, c.State, 1, 2, 2, 1}, {ptHuman, ptComputer}, TwoSeatBoard);
        Dialogs.clear();
        Answer = path;
        Main->Save_CB(nullptr);
        EXPECT_EQ(Dialogs.size(), c.Saves ? 1u : 0u) << "state " << c.State;
        EXPECT_EQ(std::filesystem::exists(path), c.Saves) << "state " << c.State;
        if (c.Saves) {
            EXPECT_EQ(ReadFile(path), SavedForm()) << "state " << c.State;
        }
        EXPECT_EQ(Main->GameState, c.State);
        EXPECT_EQ(Main->CurrentPlayer, 1);
    }
    EXPECT_TRUE(test::TakeMessages().empty());
}

TEST_F(SavedGameTest, DialogsProposeQuorvaneInTheSaveFolderWhichSaveCreates) {
    StartGame({0, 0, 0, gsChooseFrom, 0, 0, 2, 0}, {ptHuman, ptHuman}, TwoSeatBoard);
    const std::string folder = Path("Save");
    ASSERT_FALSE(std::filesystem::exists(folder));

    Answer = std::nullopt;
    Main->Load_CB(nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder)) << "Load leaves the folder alone";
    Main->Save_CB(nullptr);
    ASSERT_EQ(Dialogs.size(), 2u);
    EXPECT_EQ(Dialogs[0].Title, "Load Game");
    EXPECT_EQ(Dialogs[1].Title, "Save Game");
    for (const ShownDialog& d : Dialogs) {
        EXPECT_EQ(d.DefaultExt, "QVG") << d.Title;
        EXPECT_EQ(d.FileName, "Quorvane") << d.Title;
        EXPECT_EQ(d.Filter, "Save Game|*.QVG") << d.Title;
        EXPECT_EQ(d.InitialDir, folder) << d.Title;
    }
    EXPECT_FALSE(Dialogs[0].InitialDirExisted);
    EXPECT_TRUE(Dialogs[1].InitialDirExisted);
    EXPECT_TRUE(FolderEntries("Save").empty()) << "a cancelled save writes nothing";

    // The dialog adds the extension to a name without one.
    Answer = JoinPath(folder, "Evening");
    Main->Save_CB(nullptr);
    EXPECT_EQ(FolderEntries("Save"), std::vector<std::string>{"Evening.QVG"});
    EXPECT_EQ(Dialogs.back().FileName, "Quorvane");
    Main->Turn = 1;
    Main->Save_CB(nullptr);
    EXPECT_EQ(Dialogs.back().FileName, JoinPath(folder, "Evening.QVG")) << "proposes the last file";

    const std::string saved = ReadFile(JoinPath(folder, "Evening.QVG"));
    Main->Turn = 9;
    Answer = JoinPath(folder, "Evening.QVG");
    Main->Load_CB(nullptr);
    EXPECT_EQ(Main->Turn, 1);
    EXPECT_EQ(SavedForm(), saved);
    EXPECT_TRUE(test::TakeMessages().empty());
}

TEST_F(SavedGameTest, LoadGoesOnWithTheSavedGameAsPlayerNWithoutForts) {
    StartGame({7, 0, 0, gsChooseTo, 0, 1, 2, 0}, {ptHuman, ptHuman}, TwoSeatBoard);
    Main->Players[1]->SetColour(4);
    Main->GameUnits->BuildFort(0, 1);  // a8 -> a0 with a fort
    const std::string board = BoardToText(*Main->GameUnits);
    ASSERT_EQ(board, "a9 .3 ~ b4 | a0* .0 ~ b9 | a1 .5 .2 b0");
    ASSERT_TRUE(Main->WriteGame(Path("game.QVG")));

    // A different game is running when the file is loaded.
    StartGame({2, 0, 0, gsChooseFrom, 3, 3, 3, 2}, {ptHuman, ptHuman, ptComputer},
              "a1 b1 c1 .0 | .0 .0 .0 .0 | .0 .0 .0 .0 | .0 .0 .0 .0 | .0 .0 .0 .0");
    ASSERT_TRUE(Main->LoadGame(Path("game.QVG")));

    EXPECT_EQ(BoardToText(*Main->GameUnits), "a9 .3 ~ b4 | a0 .0 ~ b9 | a1 .5 .2 b0");
    EXPECT_EQ(Main->GameUnits->GetPlayerUnits(0), 10);
    EXPECT_EQ(Main->NumPlayers, 2);
    EXPECT_EQ(Main->GameUnits->GetNumPlayers(), 2);
    EXPECT_EQ(Main->MapWidth, 4);
    EXPECT_EQ(Main->MapHeight, 3);
    EXPECT_EQ(Main->Turn, 7);
    EXPECT_EQ(Main->CurrentPlayer, 0);
    EXPECT_EQ(Main->SelX, 0);
    EXPECT_EQ(Main->SelY, 1);
    // The selection made before saving is dropped: the human chooses a source again.
    EXPECT_EQ(Main->GameState, gsChooseFrom);
    EXPECT_EQ(Main->Players[0]->GetName(), "Player 1");
    EXPECT_EQ(Main->Players[1]->GetName(), "Player 2");
    EXPECT_EQ(Main->Players[1]->GetColour(), 4);
    EXPECT_EQ(Main->Players[1]->GetStartX(), 1);
    EXPECT_EQ(Main->Players[1]->GetStartY(), 2);
    // Cells fit the window's height for the loaded grid.
    EXPECT_EQ(Main->CellHeight, Main->Board->ClientHeight() / 3);
    EXPECT_EQ(Main->CellWidth, Main->CellHeight);
    EXPECT_FALSE(Main->NeedsRedraw);
    EXPECT_EQ(Main->StatusBar->PanelText(0), "Turn: 7");
    EXPECT_TRUE(test::TakeMessages().empty());
}

TEST_F(SavedGameTest, ALoadedComputerSeatPlansItsMoveAtOnce) {
    // Saved with a human choosing a destination; seat 1 is a computer and its go is next.
    StartGame({1, 0, 0, gsChooseFrom, 0, 0, 2, 1}, {ptHuman, ptComputer}, TwoSeatBoard);
    ASSERT_TRUE(Main->WriteGame(Path("game.QVG")));
    StartGame({0, 0, 0, gsChooseFrom, 0, 0, 2, 0}, {ptHuman, ptHuman}, TwoSeatBoard);
    ASSERT_TRUE(Main->LoadGame(Path("game.QVG")));

    ASSERT_EQ(Main->Players[1]->GetType(), ptComputer);
    ASSERT_EQ(Main->GameState, gsComputerFrom);
    int x = -1;
    int y = -1;
    Main->Players[1]->GetFrom(x, y);
    EXPECT_EQ(Main->GameUnits->GetOwner(x, y), 2) << "plans from one of its own cells";
    EXPECT_GT(Main->Players[1]->GetMoveCount(), 0);
}

TEST_F(SavedGameTest, AThreeSeatGameLoadedOverFourSeatsLeavesTheFourthSeatsPlayer) {
    StartGame({0, 0, 0, gsChooseFrom, 0, 0, 3, 0}, {ptHuman, ptHuman, ptHuman},
              "a5 b5 c5 | .1 .1 .1");
    ASSERT_TRUE(Main->WriteGame(Path("three.QVG")));
    StartGame({0, 0, 0, gsChooseFrom, 0, 0, 4, 3}, {ptHuman, ptHuman, ptHuman, ptComputer},
              "a5 b5 c5 d5");
    const Player* fourth = Main->Players[3].get();
    const Player* first = Main->Players[0].get();
    ASSERT_TRUE(Main->LoadGame(Path("three.QVG")));
    EXPECT_EQ(Main->NumPlayers, 3);
    EXPECT_EQ(Main->Players[3].get(), fourth);
    EXPECT_EQ(Main->Players[3]->GetType(), ptComputer);
    EXPECT_NE(Main->Players[0].get(), first);
    EXPECT_EQ(Main->CurrentPlayer, 0);
}

TEST_F(SavedGameTest, SavingOverALongerGameLeavesNoTrailingBytes) {
    std::string big;
    for (int y = 0; y < 30; ++y) {
        big += y == 0 ? "" : " | ";
        for (int x = 0; x < 30; ++x) {
            big += (x + y) % 4 == 0 ? "d9 " : ".1 ";
        }
    }
    StartGame({0, 0, 0, gsChooseFrom, 0, 0, 4, 3}, {ptHuman, ptHuman, ptHuman, ptHuman}, big);
    ASSERT_TRUE(Main->WriteGame(Path("game.QVG")));
    ASSERT_EQ(ReadFile(Path("game.QVG")).size(), SavedGameSize(4, 30, 30));

    StartGame({0, 0, 0, gsChooseFrom, 0, 0, 2, 0}, {ptHuman, ptHuman}, TwoSeatBoard);
    ASSERT_TRUE(Main->WriteGame(Path("game.QVG")));
    EXPECT_EQ(ReadFile(Path("game.QVG")), SavedForm());
    EXPECT_EQ(FolderEntries("."), std::vector<std::string>{"game.QVG"});
}

// A marker on the screen picture and on the off-screen one shows whether anything was drawn.
void Mark(TCanvas& canvas) {
    canvas.Pen.Color = 0x123456;
    canvas.Brush.Color = 0x123456;
    canvas.Rectangle(0, 0, 3, 3);
}

TEST_F(SavedGameTest, EveryDamagedFileIsRefusedAndTheGameStaysAsItWas) {
    StartGame({6, 0, 0, gsChooseTo, 2, 1, 2, 1}, {ptHuman, ptComputer}, TwoSeatBoard);
    const std::string before = SavedForm();
    const Units* board = Main->GameUnits.get();
    const Player* seat0 = Main->Players[0].get();
    const Player* seat1 = Main->Players[1].get();
    const int cellHeight = Main->CellHeight;
    const std::string path = Path("damaged.QVG");

    for (const DamagedFile& file : DamagedFiles()) {
        WriteFile(path, file.Bytes);
        Mark(*Main->Board->Canvas());
        Mark(*Main->OffScreen);
        const std::uint32_t random = ProgramRandom().State();

        EXPECT_FALSE(Main->LoadGame(path)) << file.Fault;
        EXPECT_EQ(
            test::TakeMessages(),
            std::vector<std::string>{"'" + path + "' is not a saved game that can be loaded."})
            << file.Fault;
        EXPECT_EQ(SavedForm(), before) << file.Fault;
        EXPECT_EQ(Main->GameUnits.get(), board) << file.Fault;
        EXPECT_EQ(Main->Players[0].get(), seat0) << file.Fault;
        EXPECT_EQ(Main->Players[1].get(), seat1) << file.Fault;
        EXPECT_EQ(Main->Players[0]->GetName(), "Seat0") << file.Fault;
        EXPECT_EQ(Main->CellHeight, cellHeight) << file.Fault;
        EXPECT_EQ(ProgramRandom().State(), random) << file.Fault;
        EXPECT_FALSE(Main->NeedsRedraw) << file.Fault;
        EXPECT_EQ(Main->Board->Canvas()->Pixel(1, 1), 0x123456u) << file.Fault << ": redrawn";
        EXPECT_EQ(Main->OffScreen->Pixel(1, 1), 0x123456u) << file.Fault << ": redrawn";
    }
}

// In a child under a watchdog: a load that waited for the FIFO's writer would hang for ever.
TEST_F(SavedGameTest, AFileThatCannotBeOpenedChangesAndShowsNothing) {
    StartGame({6, 0, 0, gsChooseTo, 2, 1, 2, 1}, {ptHuman, ptHuman}, TwoSeatBoard);
    const std::string before = SavedForm();
    std::filesystem::create_directory(Path("folder.QVG"));
    ASSERT_EQ(mkfifo(Path("fifo.QVG").c_str(), 0644), 0);
    const ChildRun run = RunInChild([&] {
        std::string changed;
        for (const std::string& path :
             {Path("missing.QVG"), Path("folder.QVG"), Path("fifo.QVG"), std::string()}) {
            Mark(*Main->Board->Canvas());
            if (Main->LoadGame(path) || SavedForm() != before ||
                Main->Board->Canvas()->Pixel(1, 1) != 0x123456u) {
                changed += "'" + path + "' ";
            }
        }
        for (const std::string& message : test::TakeMessages()) {
            changed += message + " ";
        }
        return changed;
    });
    EXPECT_TRUE(run.Finished) << "ended by signal " << run.Signal;
    EXPECT_EQ(run.Text, "");
}

// Names are bytes: one that is no UTF-8 is saved and loaded under those very bytes.
TEST_F(SavedGameTest, ANameThatIsNotUtf8IsSavedAndLoadedUnderItsOwnBytes) {
    StartGame({5, 0, 0, gsChooseFrom, 0, 0, 2, 1}, {ptHuman, ptHuman}, TwoSeatBoard);
    const std::string saved = SavedForm();
    Answer = Path("Abend\xe4\xff");
    Main->Save_CB(nullptr);
    EXPECT_EQ(FolderEntries("."), (std::vector<std::string>{"Abend\xe4\xff.QVG", "Save"}));
    EXPECT_EQ(ReadFile(Path("Abend\xe4\xff.QVG")), saved);
    Main->Turn = 0;
    Answer = Path("Abend\xe4\xff.QVG");
    Main->Load_CB(nullptr);
    EXPECT_EQ(Main->Turn, 5);
    EXPECT_TRUE(test::TakeMessages().empty());
}

TEST_F(SavedGameTest, EveryAcceptedFileLoadsSavesAndLoadsAgainToTheSameBytes) {
    StartGame({0, 0, 0, gsChooseFrom, 0, 0, 2, 0}, {ptHuman, ptHuman}, TwoSeatBoard);
    for (const std::string& bytes : AcceptedFiles()) {
        WriteFile(Path("a.QVG"), bytes);
        ASSERT_TRUE(Main->LoadGame(Path("a.QVG"))) << bytes.size() << " bytes";
        ASSERT_TRUE(Main->WriteGame(Path("b.QVG")));
        ASSERT_TRUE(Main->LoadGame(Path("b.QVG")));
        ASSERT_TRUE(Main->WriteGame(Path("c.QVG")));
        EXPECT_EQ(ReadFile(Path("b.QVG")), ReadFile(Path("c.QVG"))) << bytes.size() << " bytes";
        // Only the state a fresh go gives, and unknown type codes, may differ from the file.
        std::string expected = bytes;
        PutField(expected, 12, Main->GameState);
        for (int i = 0; i < Main->NumPlayers; ++i) {
            if (FieldAt(expected, 32 + 20 * i) != ptComputer) {
                PutField(expected, 32 + 20 * i, ptHuman);
            }
        }
        EXPECT_EQ(ReadFile(Path("b.QVG")), expected) << bytes.size() << " bytes";
    }
    EXPECT_TRUE(test::TakeMessages().empty());
}

}  // namespace
