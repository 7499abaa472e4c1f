// File > Save and File > Load on the main window: what is written, what a load restores, and
// what a refused file leaves alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "SavedGameFixture.h"
#include "board/Random.h"
#include "common/ChildProcess.h"
#include "players/ComputerPlayer.h"
#include "support/ModalForms.h"
#include "support/TestSupport.h"
#include "ui/dialogs/PlayerNameBox.h"
#include "vcl/Controls.h"
#include "vcl/Files.h"

namespace {

// Seat 0 holds the left column, seat 1 the right; water between.
const char* const TwoSeatBoard =
    "a9 .3 ~  b4 |"
    " a8 .0 ~  b9 |"
    " a1 .5 .2 b0";

// A marker on the screen picture and on the off-screen one shows whether anything was drawn.
void Mark(TCanvas& canvas) {
    // The checks read pixel (1, 1), which lies inside this rectangle and takes the brush colour;
    // the pen gives the edge the same colour. Any repaint over that corner in another colour then
    // shows.
    canvas.Pen.Color = 0x123456;
    canvas.Brush.Color = 0x123456;
    canvas.Rectangle(0, 0, 3, 3);
}

// Outside a game in progress Save says why it does nothing.
TEST_F(SavedGameTest, SaveActsOnlyWhileAGameIsInProgress) {
    // Said is looked at only where Saves is false; a state that saves must show no message.
    struct Case {
        GameState State;
        bool Saves;
        const char* Said;
    };
    for (const Case c :
         {Case{GameState::NoGame, false, "No game to save: File > New starts one."},
          Case{GameState::Placing, false, "Nothing to save until every seat has placed its start."},
          Case{GameState::GameOver, false, "The game is over: nothing to save."},
          Case{GameState::ChooseFrom, true, ""}, Case{GameState::ChooseTo, true, ""},
          Case{GameState::ComputerFrom, true, ""}, Case{GameState::ComputerTo, true, ""}}) {
        // Each state gets a path of its own, so a file written for one case cannot make the
        // existence check of another pass or fail.
        const std::string path = Path("state" + std::to_string(static_cast<int>(c.State)) + ".QVG");
        // The first number is the round and the last two are the number of seats and the seat to
        // move: {3, ..., 2, 1} is round 3 of a two-seat game with seat 1 on its go.
        StartGame({3, 0, 0, c.State, 1, 2, 2, 1}, {PlayerType::Human, PlayerType::Computer},
                  TwoSeatBoard);
        // Dialogs grows with every box shown, so it is emptied here to make the count below that
        // of this one click.
        Dialogs.clear();
        Answer = path;
        Main->FileSave->Click();
        // A state that cannot be saved is refused before the file box opens, not after a name has
        // been chosen.
        EXPECT_EQ(Dialogs.size(), c.Saves ? 1u : 0u) << "state " << static_cast<int>(c.State);
        EXPECT_EQ(std::filesystem::exists(path), c.Saves) << "state " << static_cast<int>(c.State);
        if (c.Saves) {
            EXPECT_EQ(ReadFile(path), SavedForm()) << "state " << static_cast<int>(c.State);
        }
        EXPECT_EQ(G.State(), c.State);
        EXPECT_EQ(G.CurrentSeat(), 1);
        const std::vector<std::string> said = test::TakeMessages();
        EXPECT_EQ(said, c.Saves ? std::vector<std::string>{} : std::vector<std::string>{c.Said});
    }
}

// The steps build on one another: a cancelled load, a cancelled save, a first real save, a second
// over the same file, then a load of it. The folder must not exist at the start, or the difference
// between Load and Save would not show.
TEST_F(SavedGameTest, DialogsProposeQuorvaneInTheSaveFolderWhichSaveCreates) {
    StartGame({0, 0, 0, GameState::ChooseFrom, 0, 0, 2, 0}, {PlayerType::Human, PlayerType::Human},
              TwoSeatBoard);
    const std::string folder = Path("Save");
    ASSERT_FALSE(std::filesystem::exists(folder));

    // An empty answer stands for a cancelled dialog. Load is clicked first because Save creates
    // the folder, after which nothing could be said about Load.
    Answer = std::nullopt;
    Main->FileLoad->Click();
    EXPECT_FALSE(std::filesystem::exists(folder)) << "Load leaves the folder alone";
    Main->FileSave->Click();
    ASSERT_EQ(Dialogs.size(), 2u);
    EXPECT_EQ(Dialogs[0].Title, "Load Game");
    EXPECT_EQ(Dialogs[1].Title, "Save Game");
    for (const ShownDialog& d : Dialogs) {
        EXPECT_EQ(d.DefaultExt, "QVG") << d.Title;
        EXPECT_EQ(d.FileName, "Quorvane") << d.Title;
        EXPECT_EQ(d.Filter, "Save Game|*.QVG") << d.Title;
        EXPECT_EQ(d.InitialDir, folder) << d.Title;
    }
    // Whether the folder existed is noted as each dialog is shown, so the second check proves that
    // Save makes the folder before its dialog opens and not only when a file is written.
    EXPECT_FALSE(Dialogs[0].InitialDirExisted);
    EXPECT_TRUE(Dialogs[1].InitialDirExisted);
    EXPECT_TRUE(FolderEntries("Save").empty()) << "a cancelled save writes nothing";

    // The dialog adds the extension to a name without one.
    Answer = JoinPath(folder, "Evening");
    Main->FileSave->Click();
    EXPECT_EQ(FolderEntries("Save"), std::vector<std::string>{"Evening.QVG"});
    // The proposal is fixed before the answer comes, so this first real save still offers the
    // default; the cancelled one before it left no name behind.
    EXPECT_EQ(Dialogs.back().FileName, "Quorvane");
    // Round 1 goes into the file through the second save, while the answer is still the name
    // without its extension. Round 9 is started afterwards, so a round of 1 after the load can
    // only have come from the file.
    StartGame({1, 0, 0, GameState::ChooseFrom, 0, 0, 2, 0}, {PlayerType::Human, PlayerType::Human},
              TwoSeatBoard);
    Main->FileSave->Click();
    EXPECT_EQ(Dialogs.back().FileName, JoinPath(folder, "Evening.QVG")) << "proposes the last file";

    const std::string saved = ReadFile(JoinPath(folder, "Evening.QVG"));
    StartGame({9, 0, 0, GameState::ChooseFrom, 0, 0, 2, 0}, {PlayerType::Human, PlayerType::Human},
              TwoSeatBoard);
    Answer = JoinPath(folder, "Evening.QVG");
    Main->FileLoad->Click();
    EXPECT_EQ(G.Round(), 1);
    EXPECT_EQ(SavedForm(), saved);
    EXPECT_TRUE(test::TakeMessages().empty());
}

// The game loaded has 3 rows of 4 cells and the one running has 5 rows, so a cell size kept from
// the old grid would not be the one a resize works out for the new.
TEST_F(SavedGameTest, ALoadedGameIsShownAtACellSizeThatFitsItsGrid) {
    StartGame({7, 0, 0, GameState::ChooseTo, 0, 1, 2, 0}, {PlayerType::Human, PlayerType::Human},
              TwoSeatBoard);
    // A file without a tail: its seats are "Player N".
    WriteFile(Path("game.QVG"), Layout(SavedForm()));

    // A different game is running when the file is loaded.
    StartGame({2, 0, 0, GameState::ChooseFrom, 3, 3, 3, 2},
              {PlayerType::Human, PlayerType::Human, PlayerType::Computer},
              "a1 b1 c1 .0 | .0 .0 .0 .0 | .0 .0 .0 .0 | .0 .0 .0 .0 | .0 .0 .0 .0");
    Mark(*Main->BoardImage->Canvas());
    ASSERT_TRUE(Main->LoadGame(Path("game.QVG")));
    EXPECT_EQ(BoardToText(G.Board()), "a9 .3 ~ b4 | a8 .0 ~ b9 | a1 .5 .2 b0");
    EXPECT_EQ(G.Round(), 7);
    // The file was written in ChooseTo, half way through a go; a load starts the go of the seat to
    // move afresh, at the choice of a source.
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    EXPECT_NE(Main->BoardImage->Canvas()->Pixel(1, 1), 0x123456u) << "redrawn";
    const int cell = Main->View().CellSize();
    EXPECT_GT(cell, 0);
    // Three rows have to fit in the height: in a picture 600 high a cell could be at most 200.
    EXPECT_LE(cell, Main->BoardImage->ClientHeight() / 3);
    Main->View().Resize(Main->BoardImage->ClientWidth(), Main->BoardImage->ClientHeight());
    EXPECT_EQ(Main->View().CellSize(), cell) << "as a resize fits them";
    EXPECT_EQ(Main->StatusBar->PanelText(0), "Turn: 7");
    EXPECT_EQ(Main->StatusBar->PanelText(1), "It is Player 1's Go");
    EXPECT_TRUE(test::TakeMessages().empty());
}

// A game of 30 by 30 cells and four seats is saved first, then one of 4 by 3 and two seats to the
// same path. Bytes of the first beyond the end of the second would make the file differ from
// SavedForm().
TEST_F(SavedGameTest, SavingOverALongerGameLeavesNoTrailingBytes) {
    std::string big;
    for (int y = 0; y < 30; ++y) {
        big += y == 0 ? "" : " | ";
        for (int x = 0; x < 30; ++x) {
            big += (x + y) % 4 == 0 ? "d9 " : ".1 ";
        }
    }
    StartGame({0, 0, 0, GameState::ChooseFrom, 0, 0, 4, 3},
              {PlayerType::Human, PlayerType::Human, PlayerType::Human, PlayerType::Human}, big);
    ASSERT_TRUE(Main->SaveGame(Path("game.QVG")));
    ASSERT_EQ(Layout(ReadFile(Path("game.QVG"))).size(), SavedGameSize(4, 30, 30));

    StartGame({0, 0, 0, GameState::ChooseFrom, 0, 0, 2, 0}, {PlayerType::Human, PlayerType::Human},
              TwoSeatBoard);
    ASSERT_TRUE(Main->SaveGame(Path("game.QVG")));
    EXPECT_EQ(ReadFile(Path("game.QVG")), SavedForm());
    EXPECT_EQ(FolderEntries("."), std::vector<std::string>{"game.QVG"});
}

TEST_F(SavedGameTest, EveryDamagedFileIsRefusedAndTheGameStaysAsItWas) {
    StartGame({6, 0, 0, GameState::ChooseTo, 2, 1, 2, 1}, {PlayerType::Human, PlayerType::Computer},
              TwoSeatBoard);
    const std::string before = SavedForm();
    // The seats are compared by address as well: a load that rebuilt the players with equal names
    // and only then refused the file would pass a check of the names alone.
    const Player* seat0 = G.Seat(0);
    const Player* seat1 = G.Seat(1);
    const int cellHeight = Main->View().CellSize();
    const std::string path = Path("damaged.QVG");

    for (const DamagedFile& file : DamagedFiles()) {
        WriteFile(path, file.Bytes);
        // Both marks are painted anew for each file, so that one failure does not carry over into
        // the checks of the next.
        Mark(*Main->BoardImage->Canvas());
        Mark(*Main->View().Picture());
        // Later play depends on the random source, so a refused file must not use up a single
        // draw.
        const std::uint32_t random = ProgramRandom().State();

        EXPECT_FALSE(Main->LoadGame(path)) << file.Fault;
        EXPECT_EQ(
            test::TakeMessages(),
            std::vector<std::string>{"'" + path + "' is not a saved game that can be loaded."})
            << file.Fault;
        EXPECT_EQ(SavedForm(), before) << file.Fault;
        EXPECT_EQ(G.Seat(0), seat0) << file.Fault;
        EXPECT_EQ(G.Seat(1), seat1) << file.Fault;
        EXPECT_EQ(G.Seat(0)->GetName(), "Seat0") << file.Fault;
        EXPECT_EQ(Main->View().CellSize(), cellHeight) << file.Fault;
        EXPECT_EQ(ProgramRandom().State(), random) << file.Fault;
        EXPECT_EQ(Main->BoardImage->Canvas()->Pixel(1, 1), 0x123456u) << file.Fault << ": redrawn";
        EXPECT_EQ(Main->View().Picture()->Pixel(1, 1), 0x123456u) << file.Fault << ": redrawn";
    }
}

// In a child under a watchdog: a load that waited for the FIFO's writer would hang for ever.
TEST_F(SavedGameTest, AFileThatCannotBeOpenedChangesNothingAndTheBoxSaysWhy) {
    StartGame({6, 0, 0, GameState::ChooseTo, 2, 1, 2, 1}, {PlayerType::Human, PlayerType::Human},
              TwoSeatBoard);
    const std::string before = SavedForm();
    std::filesystem::create_directory(Path("folder.QVG"));
    ASSERT_EQ(mkfifo(Path("fifo.QVG").c_str(), 0644), 0);
    const ChildRun run = RunInChild([&] {
        std::string changed;
        for (const std::string& path :
             {Path("missing.QVG"), Path("folder.QVG"), Path("fifo.QVG"), std::string()}) {
            Mark(*Main->BoardImage->Canvas());
            // A path is reported if its load succeeds, the game changes or the picture is redrawn.
            // Messages are added only after the loop, so a text that holds nothing but the four
            // messages, in the order of the paths, means that nothing changed.
            if (Main->LoadGame(path) || SavedForm() != before ||
                Main->BoardImage->Canvas()->Pixel(1, 1) != 0x123456u) {
                changed += "'" + path + "' ";
            }
        }
        for (const std::string& message : test::TakeMessages()) {
            changed += message + "\n";
        }
        return changed;
    });
    EXPECT_TRUE(run.Finished) << "ended by signal " << run.Signal;
    EXPECT_EQ(run.Text, "'" + Path("missing.QVG") +
                            "' could not be opened: No such file or directory\n'" +
                            Path("folder.QVG") + "' could not be opened: Is a directory\n'" +
                            Path("fifo.QVG") +
                            "' could not be opened: Not a regular file\n'' could not be "
                            "opened: No such file or directory\n");
}

// Names are bytes: one that is no UTF-8 is saved and loaded under those very bytes.
TEST_F(SavedGameTest, ANameThatIsNotUtf8IsSavedAndLoadedUnderItsOwnBytes) {
    StartGame({5, 0, 0, GameState::ChooseFrom, 0, 0, 2, 1}, {PlayerType::Human, PlayerType::Human},
              TwoSeatBoard);
    const std::string saved = SavedForm();
    // In UTF-8 the byte e4 must be followed by continuation bytes and ff never occurs, so this
    // name is invalid. In the literals a hex escape runs on through any hex digits after it; here
    // a backslash, a dot or the closing quote ends each one.
    Answer = Path("Abend\xe4\xff");
    Main->FileSave->Click();
    // The Save folder turns up too, because the Save click creates it even when the file goes
    // elsewhere.
    EXPECT_EQ(FolderEntries("."), (std::vector<std::string>{"Abend\xe4\xff.QVG", "Save"}));
    EXPECT_EQ(ReadFile(Path("Abend\xe4\xff.QVG")), saved);
    StartGame({0, 0, 0, GameState::ChooseFrom, 0, 0, 2, 1}, {PlayerType::Human, PlayerType::Human},
              TwoSeatBoard);
    Answer = Path("Abend\xe4\xff.QVG");
    Main->FileLoad->Click();
    EXPECT_EQ(G.Round(), 5);
    EXPECT_TRUE(test::TakeMessages().empty());
}

// The file given is a.QVG, b.QVG is what the program makes of it, and c.QVG is b.QVG loaded and
// saved again. From b.QVG on nothing may change any more, while b.QVG itself is held against the
// file given.
TEST_F(SavedGameTest, EveryAcceptedFileLoadsSavesAndLoadsAgainToTheSameBytes) {
    StartGame({0, 0, 0, GameState::ChooseFrom, 0, 0, 2, 0}, {PlayerType::Human, PlayerType::Human},
              TwoSeatBoard);
    for (const std::string& bytes : AcceptedFiles()) {
        WriteFile(Path("a.QVG"), bytes);
        ASSERT_TRUE(Main->LoadGame(Path("a.QVG"))) << bytes.size() << " bytes";
        // Some accepted files hold a finished game; it loads, but there is no save to compare.
        if (G.State() == GameState::GameOver) {
            EXPECT_FALSE(G.InProgress()) << "a won game is not saved";
            continue;
        }
        ASSERT_TRUE(Main->SaveGame(Path("b.QVG")));
        ASSERT_TRUE(Main->LoadGame(Path("b.QVG")));
        ASSERT_TRUE(Main->SaveGame(Path("c.QVG")));
        EXPECT_EQ(ReadFile(Path("b.QVG")), ReadFile(Path("c.QVG"))) << bytes.size() << " bytes";
        // Only the state a fresh go gives, and unknown type codes, may differ from the file.
        EXPECT_EQ(ReadFile(Path("b.QVG")), SavedBack(bytes, G.State())) << bytes.size() << " bytes";
    }
    EXPECT_TRUE(test::TakeMessages().empty());
}

TEST_F(SavedGameTest, NamesAndAFortSurviveASaveAndALoadThroughTheMenus) {
    StartGame({3, 0, 0, GameState::ChooseFrom, 0, 0, 2, 0}, {PlayerType::Human, PlayerType::Human},
              TwoSeatBoard);
    for (const char* name : {"Aurélie", "the longest name anyone would type in a box"}) {
        // The answer is set up before the click, since the click opens the box and the box needs
        // its answer while it is modal.
        test::AnswerNextModal([name](TForm& form) {
            auto& box = dynamic_cast<TPlayerNameBox&>(form);
            box.NameText->SetText(name);
            box.OkButton->Click();
        });
        Main->PlayerName->Click();
        ASSERT_EQ(G.Seat(0)->GetName(), name);
    }
    // Seat 0 spends the 9 units of (0, 0) on a fort; seat 1 is to move.
    ASSERT_EQ(G.ChooseSource({0, 0}), Refusal::None);
    // The fort costs 8 of the 9 units, so cell (0, 0) goes from a9 to a1*, and building it ends
    // seat 0's go.
    Main->SpecialBuildFort->Click();
    ASSERT_EQ(BoardToText(G.Board()), "a1* .3 ~ b4 | a8 .0 ~ b9 | a1 .5 .2 b0");
    Answer = Path("Evening.QVG");
    Main->FileSave->Click();

    // This game has no fort, the default names and another seat setup in memory, so what is
    // checked below has to come out of the file.
    StartGame({0, 0, 0, GameState::ChooseFrom, 0, 0, 2, 1}, {PlayerType::Human, PlayerType::Human},
              TwoSeatBoard);
    Answer = Path("Evening.QVG");
    Main->FileLoad->Click();
    EXPECT_EQ(BoardToText(G.Board()), "a1* .3 ~ b4 | a8 .0 ~ b9 | a1 .5 .2 b0");
    // Seat 0 held 9 + 8 + 1 = 18 units before the fort and holds 1 + 8 + 1 = 10 now.
    EXPECT_EQ(G.Board().GetPlayerUnits(0), 10) << "the 8 units stay spent";
    EXPECT_EQ(G.Seat(0)->GetName(), "the longest name anyone would type in a box");
    EXPECT_EQ(G.Seat(1)->GetName(), "Seat1");
    EXPECT_EQ(G.CurrentSeat(), 1);
    EXPECT_EQ(Main->StatusBar->PanelText(1), "It is Seat1's Go");
    EXPECT_TRUE(test::TakeMessages().empty());
}

TEST_F(SavedGameTest, AHostileFileLoadsAsAGameTheWindowCanGoOnWithOrShowsAsWon) {
    for (const HostileFile& file : HostileFiles()) {
        StartGame({0, 0, 0, GameState::ChooseFrom, 0, 0, 2, 1},
                  {PlayerType::Human, PlayerType::Human}, TwoSeatBoard);
        WriteFile(Path("hostile.QVG"), file.Bytes);
        ASSERT_TRUE(Main->LoadGame(Path("hostile.QVG"))) << file.What;
        // The name is read after the load, as the file decides which seat is to move; in a won
        // game that same seat is the one shown as the winner.
        const std::string name = G.Seat(G.CurrentSeat())->GetName();
        if (file.Won) {
            EXPECT_EQ(Main->StatusBar->PanelText(1), name + " Has Won!") << file.What;
        } else {
            EXPECT_EQ(Main->StatusBar->PanelText(1), "It is " + name + "'s Go") << file.What;
            EXPECT_TRUE(G.InProgress()) << file.What;
        }
    }
    EXPECT_TRUE(test::TakeMessages().empty());
}

}  // namespace
