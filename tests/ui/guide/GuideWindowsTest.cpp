// The rules window and the game-over box: their pages, pictures and buttons.
#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "ui/dialogs/GameOverBox.h"
#include "ui/guide/RulesWindow.h"
#include "vcl/Graphics.h"

namespace {

// Opens the rules window and the game-over box and checks what they show and how they close. The
// rules window is given a painter that only records its calls as a list of Painted, so boards are
// compared by address and position and no pixel is read. Where a dialog has to run, test::RunModal
// takes a callback that plays the user, pressing keys or buttons and reading ModalResult while the
// dialog is up.
struct Painted {
    const GameBoard* Board;
    int Left, Top, Cell;
};

TEST(RulesWindow, EachTopicShowsItsTextAndDrawsItsBoardsThroughTheGamesPainter) {
    std::vector<Painted> painted;
    TRulesWindow window(
        [&](TCanvas&, const GameBoard& board, int left, int top, int cell) {
            // The address stands for the board, so it can later be matched with the pointers the
            // window's own pages hold.
            painted.push_back({&board, left, top, cell});
        },
        nullptr);
    EXPECT_EQ(window.Caption(), "How to Play");
    ASSERT_EQ(window.Topics->Items().size(), window.Pages().size());
    EXPECT_EQ(window.PageIndex(), 0);
    // The constructor has already shown page 0, so one painting is due before any click. The check
    // stops the test on failure because painted[0] is read next.
    ASSERT_EQ(painted.size(), 1u) << "the aim's board, with nothing after it";
    EXPECT_EQ(painted[0].Board, window.Pages()[0].Before.get());

    for (int i = 0; i < static_cast<int>(window.Pages().size()); ++i) {
        const RulePage& page = window.Pages()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(page.Title);
        // Emptied before the click, so the list holds this page's paintings alone. Page 0 is
        // showing already, yet clicking its topic must paint it again.
        painted.clear();
        window.Topics->ClickItem(i);
        EXPECT_EQ(window.PageIndex(), i);
        ASSERT_FALSE(window.RuleText->Lines().empty());
        // Compares the first line only. For a text without a line break, find gives npos and
        // substr returns the whole text.
        EXPECT_EQ(window.RuleText->Lines().front(), page.Text.substr(0, page.Text.find('\n')));
        std::vector<const GameBoard*> boards;
        for (const Painted& p : painted) {
            boards.push_back(p.Board);
            EXPECT_EQ(p.Cell, 30);
            EXPECT_GE(p.Left, 0);
            EXPECT_LE(p.Left + p.Board->GetWidth() * p.Cell, window.Example->ClientWidth());
            EXPECT_LE(p.Top + p.Board->GetHeight() * p.Cell, window.Example->ClientHeight());
        }
        std::vector<const GameBoard*> expected;
        // Before comes ahead of After because the two lists are compared in order; a missing board
        // is skipped and must not have been painted.
        for (const GameBoard* board : {page.Before.get(), page.After.get()}) {
            if (board) {
                expected.push_back(board);
            }
        }
        EXPECT_EQ(boards, expected);
        // A page without an example shows no empty picture and no empty caption.
        const bool example = page.Before != nullptr;
        EXPECT_EQ(window.Example->Widget()->isVisibleTo(window.Widget()), example);
        EXPECT_EQ(window.ExampleText->Widget()->isVisibleTo(window.Widget()), example);
        // The text takes over the room of the picture: it is taller than 200 exactly when the page
        // has no example.
        EXPECT_EQ(window.RuleText->Height() > 200, !example);
    }
}

TEST(RulesWindow, EscapeAndCloseEndIt) {
    TRulesWindow window(nullptr, nullptr);
    test::RunModal(window, [&] {
        ASSERT_TRUE(test::ShowActive(window));
        test::TypeKey("Escape");
        EXPECT_NE(window.ModalResult, mrNone);
    });
    // A second window is needed, since the first one already carries a modal result.
    TRulesWindow again(nullptr, nullptr);
    test::RunModal(again, [&] {
        again.CloseButton->Click();
        EXPECT_NE(again.ModalResult, mrNone);
    });
}

TEST(GameOverBox, NamesTheWinnerAndOffersANewGame) {
    TGameOverBox box("Anna", 12, 57, nullptr);
    EXPECT_EQ(box.Caption(), "Game Over");
    EXPECT_EQ(box.WinnerText->Caption(), "Anna Has Won!");
    EXPECT_EQ(box.PlayedText->Caption(), "The game ended after 12 rounds and 57 moves.");
    // The singular is for exactly 1; a count of 0 takes the plural.
    EXPECT_EQ(PlayedFor(1, 1), "after 1 round and 1 move");
    EXPECT_EQ(PlayedFor(0, 2), "after 0 rounds and 2 moves");

    struct Case {
        const char* Key;  // empty: the button is clicked instead
        bool NewGame;
        TModalResult Result;
    };
    for (const Case& c : {Case{"", true, mrOk}, Case{"", false, mrCancel},
                          Case{"Return", true, mrOk}, Case{"Escape", false, mrCancel}}) {
        // A new box for each case, so no result is carried over from the case before.
        TGameOverBox shown("Anna", 3, 9, nullptr);
        const TModalResult result = test::RunModal(shown, [&] {
            ASSERT_TRUE(test::ShowActive(shown));
            if (*c.Key) {
                test::TypeKey(c.Key);
            } else {
                (c.NewGame ? shown.NewGameButton : shown.CloseButton)->Click();
            }
        });
        EXPECT_EQ(result, c.Result) << c.Key << c.NewGame;
    }

    int charts = 0;
    TGameOverBox chart("Anna", 3, 9, nullptr);
    chart.OnChart = [&] { ++charts; };
    test::RunModal(chart, [&] {
        chart.ChartButton->Click();
        // Read inside the callback, while the box is still running, since this is where a button
        // that closes it would show.
        EXPECT_EQ(chart.ModalResult, mrNone) << "the box stays open";
    });
    EXPECT_EQ(charts, 1);
}

}  // namespace
