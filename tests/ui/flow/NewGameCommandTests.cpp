// File > New through the real dialog: the game it sets up, and every way of not setting one up.
#include <functional>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "support/ModalForms.h"
#include "support/TestSupport.h"
#include "ui/NewGame.h"

namespace {

// Chooses File > New and answers its dialog with answer, from within the dialog's modal loop.
void ChooseNew(TMain& main, const std::function<void(TNewGameDialog&)>& answer) {
    bool answered = false;
    test::AnswerNextModal([&](TForm& form) {
        auto* dialog = dynamic_cast<TNewGameDialog*>(&form);
        ASSERT_NE(dialog, nullptr);
        answered = true;
        answer(*dialog);
        if (form.Visible()) {
            form.Close();  // the close box
        }
    });
    main.File_New->Click();
    EXPECT_TRUE(answered);
}

// What a running game is made of, to see that a dialog left it alone.
struct GameRecord {
    const Units* board;
    std::string cells;
    std::vector<const Player*> seats;
    std::vector<std::string> names;
    int numPlayers, mapWidth, mapHeight, cellSize, state, current, turn, selX, selY;

    bool operator==(const GameRecord&) const = default;
};

GameRecord Record(const TMain& main) {
    GameRecord r{main.GameUnits.get(),
                 BoardToText(*main.GameUnits),
                 {},
                 {},
                 main.NumPlayers,
                 main.MapWidth,
                 main.MapHeight,
                 main.CellHeight,
                 main.GameState,
                 main.CurrentPlayer,
                 main.Turn,
                 main.SelX,
                 main.SelY};
    for (const auto& seat : main.Players) {
        r.seats.push_back(seat.get());
        r.names.push_back(seat->GetName());
    }
    return r;
}

}  // namespace

TEST_F(FlowTest, NewWithTheDialogsDefaultsSetsUpTwoHumanSeatsOnA24By20Grid) {
    const Player* oldSeat3 = Main->Players[2].get();
    const Player* oldSeat4 = Main->Players[3].get();
    ChooseNew(*Main, [](TNewGameDialog& dialog) { dialog.Ok->Click(); });

    EXPECT_EQ(Main->NumPlayers, 2);
    EXPECT_EQ(Main->MapWidth, 24);
    EXPECT_EQ(Main->MapHeight, 20);
    for (int i = 0; i < 2; ++i) {
        const Player& seat = *Main->Players[i];
        EXPECT_EQ(seat.GetName(), "Player " + std::to_string(i + 1));
        EXPECT_EQ(seat.GetColour(), i);  // "Yellow", "Red"
        EXPECT_EQ(seat.GetIndex(), i);
        EXPECT_EQ(seat.GetType(), ptHuman);
    }
    EXPECT_EQ(Main->Players[2].get(), oldSeat3);  // seats not in play keep their players
    EXPECT_EQ(Main->Players[3].get(), oldSeat4);

    EXPECT_EQ(Main->GameState, gsPlacing);
    EXPECT_EQ(Main->CurrentPlayer, 0);
    EXPECT_EQ(Main->Turn, 0);
    const Units& board = *Main->GameUnits;
    EXPECT_EQ(board.GetWidth(), 24);
    EXPECT_EQ(board.GetHeight(), 20);
    EXPECT_EQ(board.GetNumPlayers(), 2);
    EXPECT_TRUE(board.CheckInvariants());
    for (int x = 0; x < 24; ++x) {
        for (int y = 0; y < 20; ++y) {
            ASSERT_EQ(board.GetOwner(x, y), 0);
            ASSERT_EQ(board.GetUnits(x, y), 0);
        }
    }
    const int W = Main->Board->ClientWidth();
    const int H = Main->Board->ClientHeight();
    EXPECT_EQ(Main->CellHeight, H / 20);
    EXPECT_EQ(Main->CellWidth, H / 20);
    EXPECT_EQ(Main->DirtyRect, (TRect{25 * (H / 20), 0, W, H}));
    EXPECT_FALSE(Main->NeedsRedraw);  // drawn
    EXPECT_TRUE(test::TakeMessages().empty());
}

TEST_F(FlowTest, NewSetsUpTheChosenSeatsAndDiscardsAPendingComputerMove) {
    StartGame(".0 a9 .0 | .0 .0 .0", 2);
    Seat(0, std::make_unique<ScriptedComputer>(0, std::pair{1, 0}, std::pair{1, 1}, 9));
    BeginGo();
    ASSERT_EQ(Main->GameState, gsComputerFrom);
    // A new game leaves the last selection, the typed count and the driver's guard alone.
    Main->SelX = 2;
    Main->SelY = 1;
    Main->NumberOfUnits->SetText("6");
    ComputerIdle = 0;

    ChooseNew(*Main, [](TNewGameDialog& dialog) {
        dialog.P3Game->Click();
        dialog.P1Name->SetText("Abcdefghijkl");
        dialog.P2Type->ClickItem(1);
        dialog.P3ColourList->ClickItem(4);
        dialog.GridWidth->SetText("10");
        dialog.GridHeight->SetText("7");
        dialog.Ok->Click();
    });
    EXPECT_EQ(Main->GameState, gsPlacing);
    EXPECT_EQ(Main->NumPlayers, 3);
    EXPECT_EQ(Main->MapWidth, 10);
    EXPECT_EQ(Main->MapHeight, 7);
    EXPECT_EQ(Main->CellHeight, Main->Board->ClientHeight() / 7);
    EXPECT_EQ(Main->Players[0]->GetName(), "Abcdefghi");
    EXPECT_EQ(Main->Players[0]->GetType(), ptHuman);
    EXPECT_EQ(Main->Players[1]->GetType(), ptComputer);
    EXPECT_EQ(Main->Players[1]->GetColour(), 1);
    EXPECT_EQ(Main->Players[2]->GetName(), "Player 3");
    EXPECT_EQ(Main->Players[2]->GetColour(), 4);
    EXPECT_EQ(Main->Players[2]->GetIndex(), 2);
    EXPECT_EQ(Main->GameUnits->GetNumPlayers(), 3);
    EXPECT_EQ(Main->SelX, 2);
    EXPECT_EQ(Main->SelY, 1);
    EXPECT_EQ(Main->NumberOfUnits->Text(), "6");
    EXPECT_EQ(ComputerIdle, 0);
}

TEST_F(FlowTest, EveryWayOfLeavingTheDialogWithoutACompletedOkLeavesTheGameAsItWas) {
    struct Case {
        const char* what;
        std::function<void(TNewGameDialog&)> answer;
        int messages;
    };
    const Case cases[] = {
        {"Cancel", [](TNewGameDialog& d) { d.Cancel->Click(); }, 0},
        {"the close box after changes",
         [](TNewGameDialog& d) {
             d.P2Game->Click();
             d.GridWidth->SetText("30");
         },
         0},
        {"Escape", [](TNewGameDialog&) { test::TypeKey("Escape"); }, 0},
        {"an Ok refused for a height that is not a number, then the close box",
         [](TNewGameDialog& d) {
             d.P2Game->Click();
             d.P1Name->SetText("Other");
             d.GridWidth->SetText("30");
             d.GridHeight->SetText("tall");
             d.Ok->Click();
         },
         1},
        {"an Ok refused for a height out of range, then the close box",
         [](TNewGameDialog& d) {
             d.GridWidth->SetText("12");
             d.GridHeight->SetText("61");
             d.Ok->Click();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A running four-seat game with a move made.
        StartGame("a9 a9 .0 b9 | a9 .0 .0 b9 | .0 .0 .0 .0 | c9 .0 .0 d9 | c9 .0 .0 d9", 4);
        Move(1, 0, 2, 0, "4");
        ASSERT_EQ(Main->CurrentPlayer, 1);
        Main->NumberOfUnits->SetText("9");
        test::TakeMessages();
        const GameRecord before = Record(*Main);

        ChooseNew(*Main, c.answer);
        EXPECT_TRUE(Record(*Main) == before);
        EXPECT_EQ(test::TakeMessages().size(), static_cast<std::size_t>(c.messages));
        EXPECT_EQ(Main->NumberOfUnits->Text(), "9");
    }
}
