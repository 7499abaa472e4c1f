// The Player, Special, Help, Options and Quit commands of the main window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "board/Random.h"
#include "common/BoardText.h"
#include "players/ComputerPlayer.h"
#include "players/GameState.h"
#include "players/HumanPlayer.h"
#include "support/ModalForms.h"
#include "support/TestSupport.h"
#include "ui/AboutBox.h"
#include "ui/PlayerColourForm.h"
#include "ui/PlayerNameBox.h"
#include "ui/Quorvane.h"
#include "vcl/Controls.h"

namespace {

constexpr TColor Marker = 0x123456;

// A seat of a kind the program does not know.
class StrangePlayer : public Player {
public:
    StrangePlayer() : Player(0, 1, "Strange") {}
    int GetType() const override { return 5; }
    int TakeTurn(Units*) override { return gsChooseFrom; }
};

class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main = std::make_unique<TMain>();
        Main->Show();
        test::ProcessEvents();
        ASSERT_TRUE(Main->Activated);
        test::TakeMessages();
    }
    void TearDown() override {
        Main.reset();
        test::ProcessEvents();
        EXPECT_TRUE(test::TakeMessages().empty());
    }

    // A running game of human seats "Player 1".. with colours 0.. on the board drawn as text;
    // the current seat has just selected (selX, selY) when the state is gsChooseTo.
    void StartGame(const std::string& board, int seats, int state, int current, int selX = 0,
                   int selY = 0) {
        Main->GameUnits = BoardFromText(board, seats);
        Main->NumPlayers = seats;
        for (int i = 0; i < seats; ++i) {
            Main->Players[i] =
                std::make_unique<HumanPlayer>(i, i, "Player " + std::to_string(i + 1));
            Main->Players[i]->SetStart(i + 1, i + 2);
        }
        Main->MapWidth = Main->GameUnits->GetWidth();
        Main->MapHeight = Main->GameUnits->GetHeight();
        Main->GameState = state;
        Main->CurrentPlayer = current;
        Main->Turn = 0;
        Main->SelX = selX;
        Main->SelY = selY;
        Main->SetCellGeometry();
        Main->NeedsRedraw = true;
        Main->FullRedraw = true;
        Main->PaintCB(Main.get());
        Main->DirtyRect = Main->NeighbourRect(selX, selY);
    }

    // Marks the far corner of the screen picture and makes a partial copy reach only the top
    // left cell and the source click's rectangle, so that the marker tells a full copy apart.
    void MarkScreen() {
        Main->BaseRect = {0, 0, 1, 1};
        TCanvas& screen = *Main->Board->Canvas();
        screen.Pen.Color = Marker;
        screen.Brush.Color = Marker;
        screen.Rectangle(screen.Width() - 4, screen.Height() - 4, screen.Width(), screen.Height());
    }
    bool ScreenMarked() const {
        TCanvas& screen = *Main->Board->Canvas();
        return screen.Pixel(screen.Width() - 2, screen.Height() - 2) == Marker;
    }

    std::string Board() const { return BoardToText(*Main->GameUnits); }

    std::unique_ptr<TMain> Main;
};

TEST_F(CommandsTest, BuildFortSpendsEightUnitsOfTheSelectedCellAndEndsTheGo) {
    struct Case {
        const char* What;
        const char* Board;
        int State;
        bool FortBefore;
        const char* After;
        int NextSeat;
        int State2;
    };
    const Case cases[] = {
        {"exactly 8 units", "a8 b5 | .0 .1", gsChooseTo, false, "a0* b5 | .0 .1", 1, gsChooseFrom},
        {"9 units", "a9 b5 | .0 .1", gsChooseTo, false, "a1* b5 | .0 .1", 1, gsChooseFrom},
        {"7 units", "a7 b5 | .0 .1", gsChooseTo, false, "a7 b5 | .0 .1", 0, gsChooseTo},
        {"a fort already", "a9 b5 | .0 .1", gsChooseTo, true, "a9* b5 | .0 .1", 0, gsChooseTo},
        {"no source selected", "a9 b5 | .0 .1", gsChooseFrom, false, "a9 b5 | .0 .1", 0,
         gsChooseFrom},
        {"a computer's replayed move", "a9 b5 | .0 .1", gsComputerTo, false, "a9 b5 | .0 .1", 0,
         gsComputerTo},
        {"no game", "a9 b5 | .0 .1", gsNoGame, false, "a9 b5 | .0 .1", 0, gsNoGame},
    };
    for (const Case& c : cases) {
        StartGame(c.Board, 2, c.State, 0, 0, 0);
        if (c.FortBefore) {
            Main->GameUnits->SetFort(0, 0, 1);
        }
        const int unitsBefore = Main->GameUnits->GetPlayerUnits(0);
        const TRect dirty = Main->DirtyRect;
        const bool builds = c.NextSeat == 1;
        MarkScreen();
        Main->BuildFortCB(nullptr);
        EXPECT_EQ(Board(), c.After) << c.What;
        EXPECT_EQ(Main->GameUnits->GetPlayerUnits(0), unitsBefore - (builds ? 8 : 0)) << c.What;
        EXPECT_TRUE(Main->GameUnits->CheckInvariants()) << c.What;
        EXPECT_EQ(Main->CurrentPlayer, c.NextSeat) << c.What;
        EXPECT_EQ(Main->GameState, c.State2) << c.What;
        EXPECT_EQ(Main->SelX, 0) << c.What;
        EXPECT_EQ(Main->Turn, 0) << c.What;
        EXPECT_EQ(Main->DirtyRect, dirty) << c.What;
        EXPECT_FALSE(Main->NeedsRedraw) << c.What;
        // A fort outside a fifth round's end is a partial redraw; a refused one draws nothing.
        EXPECT_TRUE(ScreenMarked()) << c.What;
        if (builds) {
            EXPECT_EQ(Main->StatusBar->PanelText(1), "It is Player 2's Go") << c.What;
        }
    }
}

TEST_F(CommandsTest, AFortAsTheLastGoOfTheFifthRoundIsFollowedByReinforcementAndAFullRedraw) {
    const char* const board = "a9 .0 .0 | .0 ~ b8 | .0 .0 b3";
    StartGame(board, 2, gsChooseTo, 1, 2, 1);
    Main->Turn = 4;
    auto expected = BoardFromText(board, 2);
    expected->BuildFort(2, 1);
    expected->Reinforce();
    MarkScreen();

    Main->BuildFortCB(nullptr);
    EXPECT_EQ(Main->Turn, 5);
    EXPECT_EQ(Main->CurrentPlayer, 0);
    EXPECT_EQ(Board(), BoardToText(*expected));
    EXPECT_GT(Main->GameUnits->GetPlayerUnits(1), 3) << "seat 1 was reinforced after its fort";
    EXPECT_EQ(Main->GameState, gsChooseFrom);
    EXPECT_FALSE(ScreenMarked()) << "the whole picture was copied";
    EXPECT_EQ(Main->StatusBar->PanelText(0), "Turn: 5");
}

TEST_F(CommandsTest, AfterAFortSeatsThatCannotMoveArePassedOverAndALoneSeatHasWon) {
    struct Case {
        const char* What;
        const char* Board;
        int Seats;
        int State;
        int Turn;
    };
    // Seat 1 holds land without units, seat 2 none: both are passed over, seat 0 goes again.
    // With seat 1 holding nothing the seat that built the fort is the only one left.
    for (const Case c : {Case{"passed over", "a9 b0 | .0 .0", 3, gsChooseFrom, 1},
                         Case{"won", "a9 .0 | .0 .0", 2, gsGameOver, 1}}) {
        StartGame(c.Board, c.Seats, gsChooseTo, 0, 0, 0);
        Main->BuildFortCB(nullptr);
        EXPECT_EQ(Main->CurrentPlayer, 0) << c.What;
        EXPECT_EQ(Main->Turn, c.Turn) << c.What;
        EXPECT_EQ(Main->GameState, c.State) << c.What;
        EXPECT_EQ(Main->GameUnits->GetUnits(0, 0), 1) << c.What;
    }
    EXPECT_EQ(Main->StatusBar->PanelText(1), "Player 1 Has Won!");
}

TEST_F(CommandsTest, ComputerSwitchesTheCurrentSeatAndStartsItsGoAfresh) {
    StartGame("a9 .1 | a9 .2", 2, gsChooseFrom, 0);
    Main->Players[0]->SetColour(3);
    Main->Players[0]->SetName("Alice");
    MarkScreen();

    Main->Computer1Click(nullptr);
    const Player& computer = *Main->Players[0];
    EXPECT_EQ(computer.GetType(), ptComputer);
    EXPECT_EQ(computer.GetIndex(), 0);
    EXPECT_EQ(computer.GetColour(), 3);
    EXPECT_EQ(computer.GetName(), "Alice");
    EXPECT_EQ(computer.GetStartX(), 1);
    EXPECT_EQ(computer.GetStartY(), 2);
    EXPECT_EQ(Main->GameState, gsComputerFrom) << "its move is planned at once";
    int x = -1;
    int y = -1;
    computer.GetFrom(x, y);
    EXPECT_EQ(Main->GameUnits->GetOwner(x, y), 1);

    // Back to human while the computer's move is pending: the mouse has the move.
    Main->Computer1Click(nullptr);
    EXPECT_EQ(Main->Players[0]->GetType(), ptHuman);
    EXPECT_EQ(Main->Players[0]->GetName(), "Alice");
    EXPECT_EQ(Main->Players[0]->GetColour(), 3);
    EXPECT_EQ(Main->Players[0]->GetStartX(), 1);
    EXPECT_EQ(Main->GameState, gsChooseFrom);
    EXPECT_FALSE(Main->NeedsRedraw);
    EXPECT_TRUE(ScreenMarked()) << "nothing is redrawn";
    EXPECT_EQ(Board(), "a9 .1 | a9 .2");
}

TEST_F(CommandsTest, ComputerBeforeAndDuringPlacementReplacesTheStateWithTheNewSeatsGo) {
    // Before any game: the activated window's default seat 0.
    ASSERT_EQ(Main->GameState, gsNoGame);
    const std::string name = Main->Players[0]->GetName();
    Main->Computer1Click(nullptr);
    EXPECT_EQ(Main->Players[0]->GetType(), ptComputer);
    EXPECT_EQ(Main->Players[0]->GetIndex(), 0);
    EXPECT_EQ(Main->Players[0]->GetName(), name);
    EXPECT_EQ(Main->GameState, gsChooseFrom) << "no own cell: no move planned";

    // During placement, seat 1 to place: the seats that have not placed never will.
    StartGame("a9 .0 | .0 .0", 2, gsPlacing, 1);
    Main->Computer1Click(nullptr);
    EXPECT_EQ(Main->Players[1]->GetType(), ptComputer);
    EXPECT_EQ(Main->Players[1]->GetIndex(), 1);
    EXPECT_EQ(Main->GameState, gsChooseFrom);
}

TEST_F(CommandsTest, ComputerLeavesASeatOfAnUnknownKindAlone) {
    StartGame("a9 .0 | .0 b1", 2, gsChooseTo, 1, 1, 1);
    Main->Players[1] = std::make_unique<StrangePlayer>();
    const Player* strange = Main->Players[1].get();
    Main->Computer1Click(nullptr);
    EXPECT_EQ(Main->Players[1].get(), strange);
    EXPECT_EQ(Main->GameState, gsChooseTo);
}

// Answers the next modal box with answer, and fails (closing it) where the answer did not.
template <typename Box>
void AnswerBox(const std::function<void(Box&)>& answer) {
    test::AnswerNextModal([answer](TForm& form) {
        Box* box = dynamic_cast<Box*>(&form);
        if (box == nullptr) {
            ADD_FAILURE() << "another box opened";
            form.Close();
            return;
        }
        answer(*box);
        if (form.ModalResult == mrNone) {
            ADD_FAILURE() << "the box is still open";
            form.Close();
        }
    });
}

TEST_F(CommandsTest, ChangeNameRenamesTheCurrentSeatAndRewritesOnlyTheStatusBar) {
    StartGame("a9 b9", 2, gsChooseFrom, 1);
    const std::string longName(200, 'x');
    struct Case {
        std::string Typed;
        std::string Expected;
    };
    for (const Case& c : {Case{"Bob the Builder", "Bob the Builder"}, Case{"", "Bob the Builder"},
                          Case{longName + " and more", longName + " and more"}}) {
        MarkScreen();
        std::string shown;
        AnswerBox<TPlayerNameBox>([&](TPlayerNameBox& box) {
            shown = box.PlayerNameText->Text();
            box.PlayerNameText->SetText(c.Typed);
            box.OkPlayerName->Click();
        });
        const std::string before = Main->Players[1]->GetName();
        Main->ChangeNameClick(nullptr);
        EXPECT_EQ(shown, before) << "the box shows the current seat's name";
        EXPECT_EQ(Main->Players[1]->GetName(), c.Expected);
        EXPECT_EQ(Main->Players[0]->GetName(), "Player 1");
        EXPECT_EQ(Main->StatusBar->PanelText(1), "It is " + c.Expected + "'s Go");
        EXPECT_EQ(Main->StatusBar->PanelText(4), c.Expected + "'s Units: 9");
        EXPECT_TRUE(ScreenMarked()) << "the board is not redrawn";
    }
}

TEST_F(CommandsTest, ChangeColourRecoloursTheCurrentSeatAndRedrawsEverything) {
    StartGame("a9 b9 | .0 b1", 2, gsChooseFrom, 1);
    MarkScreen();
    int shown = -1;
    AnswerBox<TPlayerColourBox>([&](TPlayerColourBox& box) {
        shown = box.PlayerColour->ItemIndex();
        box.PlayerColour->ClickItem(0);  // seat 0's colour too: allowed
        box.Button1->Click();
    });
    Main->ChangeColourClick(nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Main->Players[1]->GetColour(), 0);
    EXPECT_FALSE(ScreenMarked()) << "the whole picture was copied";
    const int cell = Main->CellWidth;
    EXPECT_EQ(Main->OffScreen->Pixel(cell + 2, 2), Main->Colours[cePlayer0 + 0]);
    EXPECT_EQ(Main->Board->Canvas()->Pixel(cell + 2, cell + 2), Main->Colours[cePlayer0 + 0]);
}

TEST_F(CommandsTest, AboutClosesWithEnterAndWithEscape) {
    for (const char* key : {"Return", "Escape"}) {
        int resultBefore = -1;
        AnswerBox<TAboutForm>([&](TAboutForm& box) {
            resultBefore = box.ModalResult;
            test::TypeKey(key);
        });
        Main->AboutCB(nullptr);
        EXPECT_EQ(resultBefore, mrNone) << key;
    }
}

TEST_F(CommandsTest, HelpAndSoundDoNothing) {
    StartGame("a9 b9", 2, gsChooseTo, 0, 0, 0);
    MarkScreen();
    Main->HelpCB(nullptr);
    Main->Sound_CB(nullptr);
    EXPECT_EQ(Main->GameState, gsChooseTo);
    EXPECT_EQ(Board(), "a9 b9");
    EXPECT_TRUE(ScreenMarked());
}

void SayGoodbye() {
    std::fputs("exit handlers ran\n", stderr);
}

TEST_F(CommandsTest, QuitEndsTheProcessAtOnceWithStatusZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    StartGame("a9 b9", 2, gsChooseFrom, 0);
    // Quit frees nothing on the way out, by design, so the child that quits makes no leak check.
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string saved = options ? options : "";
    setenv("ASAN_OPTIONS", (saved + ":detect_leaks=0").c_str(), 1);
    EXPECT_EXIT(
        {
            std::atexit(SayGoodbye);
            Main->Quit_CB(nullptr);
        },
        ::testing::ExitedWithCode(0), "exit handlers ran");
    if (options) {
        setenv("ASAN_OPTIONS", saved.c_str(), 1);
    } else {
        unsetenv("ASAN_OPTIONS");
    }
}

}  // namespace
