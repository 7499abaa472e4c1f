// The Player, Special, Help, Options and Quit commands of the main window: what their boxes show
// and give, and what the window redraws after them.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/BoardText.h"
#include "common/TestGames.h"
#include "support/ModalForms.h"
#include "support/TestSupport.h"
#include "ui/board/BoardColours.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/PlayerColourForm.h"
#include "ui/dialogs/PlayerNameBox.h"
#include "ui/guide/Guide.h"
#include "ui/guide/RulesWindow.h"
#include "ui/window/MainWindow.h"
#include "vcl/Controls.h"

namespace {

// Drives the main window's menu commands by clicking their entries, then checks the game, the
// status bar and the screen picture. StartGame puts a position into the game and draws it;
// MarkScreen then paints a corner that any redraw covers, so ScreenMarked afterwards tells whether
// the command redrew. A command that opens a modal box returns only when the box has closed, so
// its answer is set with AnswerBox before the click. Messages left over at the end of a test fail
// it.
constexpr TColor Marker = 0x123456;

class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main = std::make_unique<MainWindow>(G);
        Main->Show();
        test::ProcessEvents();
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a window
        // that never became active.
        ASSERT_TRUE(Main->Activated());
        // Drops what start-up left behind, so that the check in TearDown counts only the test's
        // own messages.
        test::TakeMessages();
    }
    void TearDown() override {
        // The window goes before the messages are checked, so that anything it reports while
        // closing is counted too.
        Main.reset();
        test::ProcessEvents();
        EXPECT_TRUE(test::TakeMessages().empty());
    }

    // A running game, drawn.
    void StartGame(GamePosition position) {
        // The position is set behind the window's back, so the cells are fitted and the whole view
        // invalidated by hand. OnPaint is called directly, which has the picture ready on return
        // without waiting for a paint event.
        G.SetPosition(std::move(position));
        Main->View().FitCells();
        Main->View().Invalidate(true);
        Main->OnPaint(Main.get());
    }

    // Marks the far corner of the screen picture, which any redraw paints over.
    void MarkScreen() {
        TCanvas& screen = *Main->BoardImage->Canvas();
        screen.Pen.Color = Marker;
        screen.Brush.Color = Marker;
        // The block is four pixels square and ScreenMarked reads a pixel two in from both edges,
        // inside it. On a picture 400 wide the block starts at 396 and the pixel read is 398.
        screen.Rectangle(screen.Width() - 4, screen.Height() - 4, screen.Width(), screen.Height());
    }
    bool ScreenMarked() const {
        TCanvas& screen = *Main->BoardImage->Canvas();
        return screen.Pixel(screen.Width() - 2, screen.Height() - 2) == Marker;
    }

    std::string Board() const { return BoardToText(G.Board()); }

    // Declared before Main, which is built on it: members are destroyed in reverse order, so the
    // game outlives the window.
    Game G;
    std::unique_ptr<MainWindow> Main;
};

// The two positions differ by one unit on the selected cell. With eight units the fort takes them
// all, a8 becoming a0*, and the go passes to Player 2; with seven it is refused and the board
// stays as it was.
TEST_F(CommandsTest, BuildFortBuildsOnTheSelectedCellAndShowsTheNextGo) {
    StartGame(GameOnBoard("a8 b5 | .0 .1", 2, GameState::ChooseTo, 0, 0, {0, 0}));
    MarkScreen();
    Main->SpecialBuildFort->Click();
    EXPECT_EQ(Board(), "a0* b5 | .0 .1");
    EXPECT_EQ(Main->BoardImage->Canvas()->Pixel(1, 1), Colours.Fort) << "the fort on the screen";
    EXPECT_EQ(Main->StatusBar->PanelText(1), "It is Player 2's Go");
    EXPECT_EQ(Main->StatusBar->PanelText(2), "Player 1's Units: 0");

    // A refused fort draws nothing.
    StartGame(GameOnBoard("a7 b5 | .0 .1", 2, GameState::ChooseTo, 0, 0, {0, 0}));
    MarkScreen();
    Main->SpecialBuildFort->Click();
    EXPECT_EQ(Board(), "a7 b5 | .0 .1");
    EXPECT_TRUE(ScreenMarked());
}

TEST_F(CommandsTest, ComputerSwitchesTheCurrentSeatAndRedrawsNothing) {
    StartGame(GameOnBoard("a9 .1 | a9 .2", 2, GameState::GameOver));
    Main->View().Invalidate(true);
    Main->OnPaint(Main.get());
    ASSERT_EQ(Main->StatusBar->PanelText(1), "Player 1 Has Won!");
    MarkScreen();
    Main->PlayerComputer->Click();
    EXPECT_EQ(G.Seat(0)->GetType(), PlayerType::Computer);
    EXPECT_EQ(G.State(), GameState::GameOver) << "a won game stays won";
    EXPECT_TRUE(ScreenMarked()) << "nothing is redrawn";
    EXPECT_EQ(Main->StatusBar->PanelText(1), "Player 1 Has Won!");

    StartGame(GameOnBoard("a9 .1 | a9 .2", 2, GameState::ChooseTo, 0, 0, {0, 0}));
    MarkScreen();
    Main->PlayerComputer->Click();
    EXPECT_EQ(G.State(), GameState::ComputerFrom) << "its move is planned at once";
    EXPECT_TRUE(ScreenMarked()) << "nothing is redrawn";
}

TEST_F(CommandsTest, PlayerMenuChecksComputerForAComputerSeatWhileHintsAreOn) {
    QMenu* players = Main->Menu()->Find("PlayerMenu")->Action()->menu();
    ASSERT_NE(players, nullptr);
    StartGame(GameOnBoard("a9 .1 | a9 b2", 2));
    struct Step {
        bool Switch;
        bool Hints;
        bool Checked;
    };
    // Click toggles the seat between human and computer, and the steps build on each other. The
    // seat is human, then computer and checked; with hints off it is still computer but unchecked;
    // the last click makes it human again, so it stays unchecked although hints are back on.
    for (const Step step : {Step{false, true, false}, Step{true, true, true},
                            Step{false, false, false}, Step{true, true, false}}) {
        Main->Guidance().SetHintsOn(step.Hints);
        if (step.Switch) {
            Main->PlayerComputer->Click();
        }
        // Emitted by hand in place of opening the menu, so that the entries are brought up to date
        // before the check mark is read.
        emit players->aboutToShow();
        EXPECT_EQ(Main->PlayerComputer->Checked(), step.Checked);
    }
    Main->Guidance().SetHintsOn(true);
}

// Each menu's entries have a letter each, so a letter opens one entry and no second press is
// taken for another.
TEST_F(CommandsTest, NoTwoEntriesOfAMenuShareAMnemonic) {
    // A std::function, because the lambda has to call itself for submenus. The letters are
    // collected afresh in each call, so an entry is compared only with the others of its own menu,
    // and a submenu may reuse its parent's letters.
    std::function<void(TMenuItem*)> check = [&](TMenuItem* menu) {
        std::vector<QChar> letters;
        for (TMenuItem* item : Main->Menu()->Items(menu)) {
            const QString text = item->Action()->text();
            const qsizetype mark = text.indexOf('&');
            // An ampersand at the very end marks no letter. Letters are compared in lower case, so
            // "&Save" and "E&xit s&ound" style marks clash only when the same key would open both.
            if (mark >= 0 && mark + 1 < text.size()) {
                const QChar letter = text[mark + 1].toLower();
                EXPECT_EQ(std::count(letters.begin(), letters.end(), letter), 0)
                    << menu->Caption() << ": " << text.toStdString();
                letters.push_back(letter);
            }
            if (item->Action()->menu()) {
                check(item);
            }
        }
    };
    for (TMenuItem* menu : Main->Menu()->Menus()) {
        check(menu);
    }
}

// Answers the next modal box with answer, and fails (closing it) where the answer did not.
template <typename Box>
void AnswerBox(const std::function<void(Box&)>& answer) {
    // The answer is copied into the handler, which runs only when the box opens, after this
    // function has returned. What the caller's lambda captures by reference must therefore live
    // until the command's click is over.
    test::AnswerNextModal([answer](TForm& form) {
        Box* box = dynamic_cast<Box*>(&form);
        if (box == nullptr) {
            ADD_FAILURE() << "another box opened";
            form.Close();
            return;
        }
        answer(*box);
        // A box without a result would keep its modal loop going and the click would never return,
        // so it is closed here and the test fails instead of hanging.
        if (form.ModalResult == mrNone) {
            ADD_FAILURE() << "the box is still open";
            form.Close();
        }
    });
}

TEST_F(CommandsTest, ChangeNameRenamesTheCurrentSeatAndRewritesOnlyTheStatusBar) {
    StartGame(GameOnBoard("a9 b9", 2, GameState::ChooseFrom, 1));
    struct Case {
        std::string Typed;
        std::string Expected;
    };
    // The second round types nothing and must keep the name given in the first, so the order of
    // the cases matters.
    for (const Case& c :
         {Case{"Bob the Builder", "Bob the Builder"}, Case{"", "Bob the Builder"}}) {
        MarkScreen();
        std::string shown;
        AnswerBox<TPlayerNameBox>([&](TPlayerNameBox& box) {
            shown = box.NameText->Text();
            box.NameText->SetText(c.Typed);
            box.OkButton->Click();
        });
        // Read before the click, since the renaming is done by the time the click returns.
        const std::string before = G.Seat(1)->GetName();
        Main->PlayerName->Click();
        EXPECT_EQ(shown, before) << "the box shows the current seat's name";
        EXPECT_EQ(G.Seat(1)->GetName(), c.Expected);
        EXPECT_EQ(G.Seat(0)->GetName(), "Player 1");
        EXPECT_EQ(Main->StatusBar->PanelText(1), "It is " + c.Expected + "'s Go");
        EXPECT_EQ(Main->StatusBar->PanelText(4), c.Expected + "'s Units: 9");
        EXPECT_TRUE(ScreenMarked()) << "the board is not redrawn";
    }
}

TEST_F(CommandsTest, ChangeColourRecoloursTheCurrentSeatAndRedrawsEverything) {
    StartGame(GameOnBoard("a9 b9 | .0 b1", 2, GameState::ChooseFrom, 1));
    MarkScreen();
    int shown = -1;
    AnswerBox<TPlayerColourBox>([&](TPlayerColourBox& box) {
        shown = box.ColourList->ItemIndex();
        box.ColourList->ClickItem(0);  // seat 0's colour too: allowed
        box.OkButton->Click();
    });
    Main->PlayerColour->Click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(G.Seat(1)->GetColour(), 0);
    EXPECT_FALSE(ScreenMarked()) << "the whole picture was copied";
    // Both pixels lie two pixels inside cells of seat 1: the first in the top row's b9, read from
    // the view's picture, the second in b1 below it, read from the screen.
    const int cell = Main->View().CellSize();
    EXPECT_EQ(Main->View().Picture()->Pixel(cell + 2, 2), Colours.Seats[0]);
    EXPECT_EQ(Main->BoardImage->Canvas()->Pixel(cell + 2, cell + 2), Colours.Seats[0]);
}

TEST_F(CommandsTest, AboutClosesWithEnterAndWithEscape) {
    for (const char* key : {"Return", "Escape"}) {
        int resultBefore = -1;
        AnswerBox<TAboutForm>([&](TAboutForm& box) {
            // Noted before the key is typed, to show that the box opened without a result and that
            // the key is what closed it.
            resultBefore = box.ModalResult;
            test::TypeKey(key);
        });
        Main->HelpAbout->Click();
        EXPECT_EQ(resultBefore, mrNone) << key;
    }
}

// Help opens the rules and leaves the game alone; Sound does nothing.
TEST_F(CommandsTest, HelpAndSoundLeaveTheGameAlone) {
    StartGame(GameOnBoard("a9 b9", 2, GameState::ChooseTo));
    MarkScreen();
    AnswerBox<TRulesWindow>([](TRulesWindow& rules) { rules.Close(); });
    Main->HelpHelp->Click();
    Main->OptionsSound->Click();
    EXPECT_EQ(G.State(), GameState::ChooseTo);
    EXPECT_EQ(Board(), "a9 b9");
    EXPECT_TRUE(ScreenMarked());
}

// Writes to stderr because that is the stream EXPECT_EXIT matches its pattern against.
void SayGoodbye() {
    std::fputs("exit handlers ran\n", stderr);
}

TEST_F(CommandsTest, QuitEndsTheProcessAtOnceWithStatusZero) {
    // In this style the child starts the test program anew and runs this test from its beginning,
    // with a window of its own, instead of going on with a forked copy of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    StartGame(GameOnBoard("a9 b9", 2));
    // Quit frees nothing on the way out, by design, so the child that quits makes no leak check.
    const char* options = std::getenv("ASAN_OPTIONS");
    // Copied into a string, since setenv may invalidate what getenv returned.
    const std::string saved = options ? options : "";
    // Set before the child starts, which inherits it. The option goes last, after a colon, so that
    // it overrides an earlier setting of the same name.
    setenv("ASAN_OPTIONS", (saved + ":detect_leaks=0").c_str(), 1);
    EXPECT_EXIT(
        {
            std::atexit(SayGoodbye);
            Main->FileQuit->Click();
        },
        ::testing::ExitedWithCode(0), "exit handlers ran");
    if (options) {
        setenv("ASAN_OPTIONS", saved.c_str(), 1);
    } else {
        unsetenv("ASAN_OPTIONS");
    }
}

}  // namespace
