// File > New through the real dialog: the game it sets up, and every way of not setting one up.
#include <functional>
#include <string>
#include <vector>

#include "FlowFixture.h"
#include "support/ModalForms.h"
#include "support/TestSupport.h"
#include "ui/dialogs/NewGame.h"

namespace {

// Chooses File > New and answers its dialog with answer, from within the dialog's modal loop.
void ChooseNew(MainWindow& main, const std::function<void(TNewGameDialog&)>& answer) {
    // If no dialog came up, the handler and the checks in it would be skipped silently. This flag
    // turns that into a failure.
    bool answered = false;
    // The handler must be in place before the click, because the click runs the dialog's modal
    // loop and comes back only when that has ended. For the same reason the locals captured by
    // reference are still alive when it is called.
    test::AnswerNextModal([&](TForm& form) {
        auto* dialog = dynamic_cast<TNewGameDialog*>(&form);
        // On failure this leaves only the handler, with answered still false, so the check at the
        // end fails as well.
        ASSERT_NE(dialog, nullptr);
        answered = true;
        answer(*dialog);
        // An answer such as a refused Ok leaves the dialog open, and the modal loop would go on
        // waiting without this.
        if (form.Visible()) {
            form.Close();  // the close box
        }
    });
    main.FileNew->Click();
    EXPECT_TRUE(answered);
}

// What a running game is made of, to see that a dialog left it alone.
struct GameRecord {
    std::string cells;
    // Seats are compared by address, so a player replaced by an equal one is noticed. The names
    // are kept as well because a renamed player keeps its address.
    std::vector<const Player*> seats;
    std::vector<std::string> names;
    int seatCount, width, height, cellSize, current, round;
    GameState state;
    Cell selection;

    // The defaulted comparison takes in every field, so a field added later is compared without
    // further work.
    bool operator==(const GameRecord&) const = default;
};

GameRecord Record(const MainWindow& main) {
    const Game& game = main.Model();
    // The values follow the order in which the fields are declared, and the two empty braces are
    // seats and names, filled below. Reordering the fields means reordering these.
    GameRecord r{BoardToText(game.Board()),
                 {},
                 {},
                 game.SeatCount(),
                 game.Board().GetWidth(),
                 game.Board().GetHeight(),
                 main.View().CellSize(),
                 game.CurrentSeat(),
                 game.Round(),
                 game.State(),
                 game.Selection()};
    // The loop runs to MaxSeats and not to the seat count, so a change to a seat that is not in
    // play is noticed too. Each of those seats must hold a player, as its name is read.
    for (int i = 0; i < MaxSeats; ++i) {
        r.seats.push_back(game.Seat(i));
        r.names.push_back(game.Seat(i)->GetName());
    }
    return r;
}

}  // namespace

TEST_F(FlowTest, NewWithTheDialogsDefaultsSetsUpTwoHumanSeatsOnA24By20Grid) {
    // These are taken before the dialog runs, to compare by address afterwards.
    const Player* oldSeat3 = G.Seat(2);
    const Player* oldSeat4 = G.Seat(3);
    ChooseNew(*Main, [](TNewGameDialog& dialog) { dialog.Ok->Click(); });

    EXPECT_EQ(G.SeatCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const Player& seat = *G.Seat(i);
        EXPECT_EQ(seat.GetName(), "Player " + std::to_string(i + 1));
        EXPECT_EQ(seat.GetColour(), i);  // "Yellow", "Red"
        EXPECT_EQ(seat.GetIndex(), i);
        EXPECT_EQ(seat.GetType(), PlayerType::Human);
    }
    EXPECT_EQ(G.Seat(2), oldSeat3);  // seats not in play keep their players
    EXPECT_EQ(G.Seat(3), oldSeat4);

    EXPECT_EQ(G.State(), GameState::Placing);
    const GameBoard& board = G.Board();
    EXPECT_EQ(board.GetWidth(), 24);
    EXPECT_EQ(board.GetHeight(), 20);
    const int H = Main->BoardImage->ClientHeight();
    // The height decides the cell size here, by whole-number division: a height of 540 gives 27,
    // and 24 columns then take 648 pixels.
    EXPECT_EQ(Main->View().CellSize(), H / 20);
    // The new terrain is on the screen.
    const int cell = H / 20;
    // Wrong cells are counted and checked once, so a bad picture gives one failure instead of up
    // to 480.
    int wrong = 0;
    for (int x = 0; x < 24; ++x) {
        for (int y = 0; y < 20; ++y) {
            const TColor fill = board.GetTerrain(x, y) == Terrain::Land ? RGBColor(0, 128, 0)
                                                                        : RGBColor(0, 255, 255);
            wrong +=
                Main->BoardImage->Canvas()->Pixel(x * cell + cell / 2, y * cell + cell / 2) != fill;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(test::TakeMessages().empty());
}

TEST_F(FlowTest, NewSetsUpTheChosenSeatsAndLeavesTheTypedCountAlone) {
    // The old game is 3 by 2 with two seats, so none of the sizes and seat counts expected below
    // can be left over from it.
    StartGame(".0 a9 .0 | .0 .0 .0", 2);
    Main->CountBox->SetText("6");

    ChooseNew(*Main, [](TNewGameDialog& dialog) {
        dialog.P3Game->Click();
        dialog.P1Name->SetText("Abcdefghijkl");
        dialog.P2Type->ClickItem(1);
        dialog.P3ColourList->ClickItem(4);
        dialog.GridWidth->SetText("10");
        dialog.GridHeight->SetText("7");
        dialog.Ok->Click();
    });
    EXPECT_EQ(G.State(), GameState::Placing);
    EXPECT_EQ(G.SeatCount(), 3);
    EXPECT_EQ(G.Board().GetWidth(), 10);
    EXPECT_EQ(G.Board().GetHeight(), 7);
    // 540 / 7 would leave no room for the turn marker and the land bar in 800 pixels.
    ASSERT_EQ(Main->BoardImage->ClientWidth(), 800);
    ASSERT_EQ(Main->BoardImage->ClientHeight(), 540);
    // By height alone a cell would be 540 / 7 = 77 pixels, and ten columns would fill 770 of the
    // 800. At 57 they take 570 and leave 230.
    EXPECT_EQ(Main->View().CellSize(), 57);
    // Of the twelve characters set in the dialog, the seat's name keeps the first nine.
    EXPECT_EQ(G.Seat(0)->GetName(), "Abcdefghi");
    EXPECT_EQ(G.Seat(0)->GetType(), PlayerType::Human);
    EXPECT_EQ(G.Seat(1)->GetType(), PlayerType::Computer);
    EXPECT_EQ(G.Seat(1)->GetColour(), 1);
    EXPECT_EQ(G.Seat(2)->GetName(), "Player 3");
    EXPECT_EQ(G.Seat(2)->GetColour(), 4);
    EXPECT_EQ(G.Seat(2)->GetIndex(), 2);
    EXPECT_EQ(Main->CountBox->Text(), "6");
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
             // These valid changes come before the bad height, so an Ok that applied its fields
             // one by one before refusing would show in the record.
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
        // After a move, the board and the current seat differ from the starting position, so a
        // game that was merely restarted would not pass as untouched.
        Play(1, 0, 2, 0, "4");
        ASSERT_EQ(G.CurrentSeat(), 1);
        Main->CountBox->SetText("9");
        // Only messages from the dialog may be counted below, so earlier ones are dropped.
        test::TakeMessages();
        const GameRecord before = Record(*Main);

        ChooseNew(*Main, c.answer);
        EXPECT_TRUE(Record(*Main) == before);
        EXPECT_EQ(test::TakeMessages().size(), static_cast<std::size_t>(c.messages));
        // The count box is not part of GameRecord and needs its own check.
        EXPECT_EQ(Main->CountBox->Text(), "9");
    }
}
