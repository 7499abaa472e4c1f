// The new game dialog: its start values, the seat columns, Enter and Escape, refused sizes, and
// the "Players" frame.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "ui/dialogs/NewGame.h"

namespace {

// Close() inside the modal loop gives the form its result at once; the window itself hides only
// when the loop has ended, after the test's code has run.
bool Closed(const TForm& form) {
    return form.ModalResult != mrNone;
}

// The dialog's choices, never given before an Ok that read them all.
const NewGameSettings& Chosen(const TNewGameDialog& dialog) {
    // Static, because a reference to it is returned. Its fields of -1 match no expected count or
    // size, so such a check fails in the ordinary way instead of reading an empty optional. The
    // other reference returned points into the dialog and lasts no longer than it.
    static const NewGameSettings none{-1, {}, -1, -1};
    return dialog.Chosen() ? *dialog.Chosen() : none;
}

// Gives each test a fresh dialog with no parent. Clicks and text changes work on it without
// showing it; tests that type keys or ask whether the form has closed run it through RunModal.
// Tests that go through several cases from the start values build a dialog of their own for each.
class NewGameDialogTest : public testing::Test {
protected:
    // The Dialog member is built before this runs, so messages from its construction are dropped
    // along with older ones.
    void SetUp() override { test::TakeMessages(); }
    // Any error box a test did not take was not expected.
    void TearDown() override { EXPECT_TRUE(test::TakeMessages().empty()); }

    TNewGameDialog Dialog{nullptr};

    // Seats count from 0 and the controls' names from 1: Column(2) finds P3Name, P3ColourList and
    // P3Type.
    std::array<TControl*, 3> Column(int i) {
        const std::string n = std::to_string(i + 1);
        return {Dialog.FindComponent("P" + n + "Name"),
                Dialog.FindComponent("P" + n + "ColourList"),
                Dialog.FindComponent("P" + n + "Type")};
    }
    // The three controls of a column must agree. A disagreement is reported as a failure without
    // stopping the test, and the name box's state is the one returned.
    bool ColumnEnabled(int i) {
        const auto controls = Column(i);
        EXPECT_EQ(controls[0]->Enabled(), controls[1]->Enabled());
        EXPECT_EQ(controls[0]->Enabled(), controls[2]->Enabled());
        return controls[0]->Enabled();
    }
};

TEST_F(NewGameDialogTest, OkUntouchedGivesTwoHumansYellowAndRedOnTwentyFourByTwenty) {
    EXPECT_EQ(Dialog.Caption(), "New Game Set Up");
    EXPECT_TRUE(Dialog.P2Game->Checked());
    EXPECT_FALSE(Dialog.P3Game->Checked());
    EXPECT_FALSE(Dialog.P4Game->Checked());
    EXPECT_TRUE(ColumnEnabled(0));
    EXPECT_TRUE(ColumnEnabled(1));
    EXPECT_FALSE(ColumnEnabled(2));
    EXPECT_FALSE(ColumnEnabled(3));

    EXPECT_FALSE(Dialog.Chosen());
    Dialog.Ok->Click();

    ASSERT_TRUE(Dialog.Chosen());
    const NewGameSettings& chosen = *Dialog.Chosen();
    EXPECT_EQ(chosen.SeatCount, 2);
    const char* names[] = {"Player 1", "Player 2", "Player 3", "Player 4"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(chosen.Seats[i].Name, names[i]);
        // Each seat starts with the colour of its own index, 0 to 3.
        EXPECT_EQ(chosen.Seats[i].Colour, static_cast<int>(i));
        EXPECT_EQ(chosen.Seats[i].Type, PlayerType::Human);
    }
    // Looks the chosen numbers up in the lists the player sees, which ties the stored values to
    // the order of the entries: colour 0 must be the first entry, and the number of
    // PlayerType::Human the place of "Human".
    EXPECT_EQ(Dialog.P1ColourList->Items()[static_cast<std::size_t>(chosen.Seats[0].Colour)],
              "Yellow");
    EXPECT_EQ(Dialog.P2ColourList->Items()[static_cast<std::size_t>(chosen.Seats[1].Colour)],
              "Red");
    EXPECT_EQ(Dialog.P1Type->Items()[static_cast<std::size_t>(chosen.Seats[0].Type)], "Human");
    EXPECT_EQ(chosen.Width, 24);
    EXPECT_EQ(chosen.Height, 20);
}

// The game keeps the first nine bytes of a name; the dialog gives what was typed.
TEST_F(NewGameDialogTest, NamesArriveAsTyped) {
    // All but the empty name are longer than nine bytes. The two escapes are one letter in UTF-8,
    // and the s after them ends the second escape since it is no hexadecimal digit.
    for (const std::string typed : {"Twelve chars", "", "Jean-Lou\xc3\xafs", "  spaced  "}) {
        TNewGameDialog dialog(nullptr);
        dialog.P4Name->SetText(typed);
        dialog.Ok->Click();
        EXPECT_EQ(Chosen(dialog).Seats[3].Name, typed);
    }
}

TEST_F(NewGameDialogTest, RadioButtonsEnableTheColumnsInUseAndSetTheCount) {
    struct Case {
        TRadioButton* TNewGameDialog::*Radio;
        int Count;
        bool ThirdEnabled, FourthEnabled;
    };
    // Goes up to three and four and then back to two, so that columns are seen being disabled as
    // well as enabled. One dialog serves all cases, and each Ok replaces the choices of the one
    // before.
    const Case cases[] = {
        {&TNewGameDialog::P3Game, 3, true, false},
        {&TNewGameDialog::P4Game, 4, true, true},
        {&TNewGameDialog::P2Game, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Count);
        (Dialog.*c.Radio)->Click();
        EXPECT_EQ(Dialog.P2Game->Checked(), c.Count == 2);
        EXPECT_EQ(Dialog.P3Game->Checked(), c.Count == 3);
        EXPECT_EQ(Dialog.P4Game->Checked(), c.Count == 4);
        EXPECT_TRUE(ColumnEnabled(0));
        EXPECT_TRUE(ColumnEnabled(1));
        EXPECT_EQ(ColumnEnabled(2), c.ThirdEnabled);
        EXPECT_EQ(ColumnEnabled(3), c.FourthEnabled);
        Dialog.Ok->Click();
        EXPECT_EQ(Chosen(Dialog).SeatCount, c.Count);
    }
}

TEST_F(NewGameDialogTest, DisabledColumnsAreStillCopiedOnOk) {
    // Four players first, so that columns three and four are enabled while they are changed; going
    // back to two then disables them with their contents kept.
    Dialog.P4Game->Click();
    Dialog.P3Name->SetText("Carol");
    Dialog.P4Name->SetText("Dave");
    Dialog.P3Type->ClickItem(1);
    Dialog.P4ColourList->ClickItem(4);
    Dialog.P2Game->Click();
    ASSERT_FALSE(ColumnEnabled(2));
    ASSERT_FALSE(ColumnEnabled(3));
    EXPECT_EQ(Dialog.P3Name->Text(), "Carol");

    Dialog.Ok->Click();

    const NewGameSettings& chosen = Chosen(Dialog);
    EXPECT_EQ(chosen.SeatCount, 2);
    EXPECT_EQ(chosen.Seats[2].Name, "Carol");
    EXPECT_EQ(chosen.Seats[3].Name, "Dave");
    EXPECT_EQ(chosen.Seats[2].Type, PlayerType::Computer);
    EXPECT_EQ(chosen.Seats[3].Colour, 4);
}

TEST_F(NewGameDialogTest, EveryKindOfChangeMakesOkTheDefaultButton) {
    using Change = void (*)(TNewGameDialog&);
    // Lambdas without captures, so they convert to the plain function pointer type. Each gets a
    // new dialog, because one change already moves the default from Cancel to Ok.
    const Change changes[] = {
        [](TNewGameDialog& d) { d.P1Name->SetText("Alice"); },
        [](TNewGameDialog& d) { d.P2ColourList->ClickItem(4); },
        [](TNewGameDialog& d) { d.P1Type->ClickItem(1); },
        [](TNewGameDialog& d) { d.GridWidth->SetText("30"); },
        [](TNewGameDialog& d) { d.GridHeight->SetText("30"); },
        [](TNewGameDialog& d) { d.P3Game->Click(); },
        [](TNewGameDialog& d) { d.P4Game->Click(); },
    };
    int n = 0;
    for (Change change : changes) {
        SCOPED_TRACE(n++);
        TNewGameDialog dialog(nullptr);
        EXPECT_TRUE(dialog.Cancel->Default());
        EXPECT_FALSE(dialog.Ok->Default());
        change(dialog);
        EXPECT_TRUE(dialog.Ok->Default());
        EXPECT_FALSE(dialog.Cancel->Default());
        // Only the button for Enter moves; Escape belongs to Cancel before and after.
        EXPECT_TRUE(dialog.Cancel->Cancel());
        EXPECT_FALSE(dialog.Ok->Cancel());
    }
}

TEST_F(NewGameDialogTest, EnterBeforeAnyChangeIsCancel) {
    test::RunModal(Dialog, [this] {
        // Typed keys need an active window. The assertion leaves only this lambda, so the checks
        // after RunModal still run.
        ASSERT_TRUE(test::ShowActive(Dialog));
        test::TypeKey("Return");
    });
    EXPECT_FALSE(Dialog.Chosen());
}

TEST_F(NewGameDialogTest, EnterAfterAChangeIsOk) {
    test::RunModal(Dialog, [this] {
        ASSERT_TRUE(test::ShowActive(Dialog));
        Dialog.P1Name->SetText("Alice");
        test::TypeKey("Return");
    });
    EXPECT_EQ(Chosen(Dialog).SeatCount, 2);
    EXPECT_EQ(Chosen(Dialog).Seats[0].Name, "Alice");
    // The height was not touched and keeps its start value.
    EXPECT_EQ(Chosen(Dialog).Height, 20);
}

TEST_F(NewGameDialogTest, EscapeIsCancelBeforeAndAfterAChange) {
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        TNewGameDialog dialog(nullptr);
        test::RunModal(dialog, [&] {
            ASSERT_TRUE(test::ShowActive(dialog));
            if (changed) {
                dialog.P4Game->Click();
            }
            test::TypeKey("Escape");
            // Checked inside the loop, where only the key can have given the form its result;
            // RunModal closes the form itself afterwards.
            EXPECT_TRUE(Closed(dialog));
        });
        EXPECT_FALSE(dialog.Chosen());
    }
}

TEST_F(NewGameDialogTest, CloseBoxChoosesNothing) {
    // RunModal closes the form the way the close box does: neither handler runs.
    EXPECT_EQ(test::RunModal(Dialog, [this] { Dialog.P3Game->Click(); }), mrCancel);
    EXPECT_FALSE(Dialog.Chosen());
}

TEST_F(NewGameDialogTest, LettersForTheHeightShowTheConversionErrorAndKeepTheDialogOpen) {
    test::RunModal(Dialog, [this] {
        Dialog.P3Game->Click();
        Dialog.P1Name->SetText("Alice");
        Dialog.P2Type->ClickItem(1);
        Dialog.GridWidth->SetText("30");
        Dialog.GridHeight->SetText("abc");
        Dialog.Ok->Click();

        // Taking the message here also keeps it from failing TearDown.
        EXPECT_EQ(test::TakeMessages(),
                  std::vector<std::string>{"'abc' is not a valid integer value."});
        EXPECT_FALSE(Closed(Dialog));
        EXPECT_FALSE(Dialog.Chosen());

        // Corrected, the same dialog gives everything chosen before and since.
        Dialog.GridHeight->SetText("12");
        Dialog.Ok->Click();
        EXPECT_TRUE(Closed(Dialog));
    });
    const NewGameSettings& chosen = Chosen(Dialog);
    EXPECT_EQ(chosen.SeatCount, 3);
    EXPECT_EQ(chosen.Seats[0].Name, "Alice");
    EXPECT_EQ(chosen.Seats[3].Name, "Player 4");
    EXPECT_EQ(chosen.Seats[2].Colour, 2);
    EXPECT_EQ(chosen.Seats[1].Type, PlayerType::Computer);
    EXPECT_EQ(chosen.Width, 30);
    EXPECT_EQ(chosen.Height, 12);
}

TEST_F(NewGameDialogTest, GridSizesThatAreNoWholeNumberAreRefused) {
    struct Case {
        std::string Width, Height, Message;
    };
    const Case cases[] = {
        {"", "20", "'' is not a valid integer value."},
        {"12.5", "20", "'12.5' is not a valid integer value."},
        {"24", "7x", "'7x' is not a valid integer value."},
        {"x", "y", "'x' is not a valid integer value."},  // the width is read first
    };
    // Each case expects exactly one message, quoting the text as typed: with both sizes wrong, the
    // refused width ends the reading before the height is looked at.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width + " by " + c.Height);
        TNewGameDialog dialog(nullptr);
        dialog.GridWidth->SetText(c.Width);
        dialog.GridHeight->SetText(c.Height);
        dialog.Ok->Click();
        EXPECT_EQ(test::TakeMessages(), std::vector<std::string>{c.Message});
        EXPECT_FALSE(dialog.Chosen());
    }
}

TEST_F(NewGameDialogTest, GridSizesOutsideOneToSixtyAreRefused) {
    const std::string widthMessage = "Grid width must be a whole number from 1 to 60.";
    const std::string heightMessage = "Grid height must be a whole number from 1 to 60.";
    struct Case {
        std::string Width, Height, Message;
    };
    // -5 is a whole number, so it gets the range message and not the conversion one. For 61 by 61
    // only the width is reported, as it is checked first.
    const Case cases[] = {
        {"0", "20", widthMessage},   {"61", "20", widthMessage}, {"-5", "20", widthMessage},
        {"24", "61", heightMessage}, {"24", "0", heightMessage}, {"61", "61", widthMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width + " by " + c.Height);
        TNewGameDialog dialog(nullptr);
        test::RunModal(dialog, [&] {
            dialog.GridWidth->SetText(c.Width);
            dialog.GridHeight->SetText(c.Height);
            dialog.Ok->Click();
            EXPECT_EQ(test::TakeMessages(), std::vector<std::string>{c.Message});
            EXPECT_FALSE(Closed(dialog));
        });
        EXPECT_FALSE(dialog.Chosen());
    }
}

TEST_F(NewGameDialogTest, GridSizesOfOneAndSixtyAreAccepted) {
    // The two ends of the range, next to the 0 and 61 that are refused.
    for (const char* size : {"1", "60"}) {
        SCOPED_TRACE(size);
        TNewGameDialog dialog(nullptr);
        dialog.GridWidth->SetText(size);
        dialog.GridHeight->SetText(size);
        dialog.Ok->Click();
        EXPECT_EQ(Chosen(dialog).Width, std::stoi(size));
        EXPECT_EQ(Chosen(dialog).Height, std::stoi(size));
    }
}

TEST_F(NewGameDialogTest, CancelChoosesNothing) {
    // A change comes first, so that there is something for Cancel to discard.
    Dialog.P4Game->Click();
    Dialog.Cancel->Click();
    EXPECT_FALSE(Dialog.Chosen());
}

// The radio buttons sit just below the top of the "Players" frame: its top line must run above
// their captions, not through them, and the frame's own caption must break it.
TEST_F(NewGameDialogTest, PlayersFrameRunsAboveTheRadioCaptions) {
    QWidget* window = Dialog.Widget();
    // Grabbing renders the window into an image without it having to be on the screen.
    const QImage shot = window->grab().toImage();
    const QRgb background = window->palette().color(QPalette::Window).rgb();
    // Maps a control's rectangle to the window's coordinates, which are used below as pixel
    // positions in the image. That holds at a device pixel ratio of 1.
    const auto at = [window](TControl* control) {
        return QRect(control->Widget()->mapTo(window, QPoint(0, 0)), control->Widget()->size());
    };
    const QRect frame = at(Dialog.FindComponent("PlayersFrame"));
    const QRect radios[] = {at(Dialog.P2Game), at(Dialog.P3Game), at(Dialog.P4Game)};
    // The first radio button gives the rows for all three, which stand side by side.
    const int captionTop = radios[0].top();
    const int captionBottom = radios[0].bottom();
    // Allows eight pixels from the frame's left edge to its caption, then the caption's width in
    // the window's font.
    const int titleRight = frame.left() + 8 + window->fontMetrics().horizontalAdvance("Players");

    // Columns inside the frame beside the radio buttons, right of the frame's caption.
    std::vector<int> beside;
    // The margins of two pixels keep the end of the caption and the frame's right side out of the
    // columns.
    for (int x = titleRight + 2; x < frame.right() - 2; ++x) {
        if (std::none_of(std::begin(radios), std::end(radios),
                         [x](const QRect& r) { return x >= r.left() && x <= r.right(); })) {
            beside.push_back(x);
        }
    }
    // With few or no columns the checks below would pass without having looked at much.
    ASSERT_GT(beside.size(), 100u);
    int crossed = 0;
    for (int x : beside) {
        for (int y = captionTop; y <= captionBottom; ++y) {
            // Adds one for each pixel that is not background; a line through the captions' rows
            // would add one in every column.
            crossed += shot.pixel(x, y) != background;
        }
    }
    EXPECT_EQ(crossed, 0) << "the frame crosses the captions' rows";
    // Looks down the first of the columns from the frame's top and stops at the first pixel that
    // is not background. It stays -1 when there is none, and the assertion then ends the test
    // before -1 is used as a row.
    int line = -1;
    for (int y = frame.top(); y < captionTop && line < 0; ++y) {
        if (shot.pixel(beside.front(), y) != background) {
            line = y;
        }
    }
    ASSERT_GE(line, 0) << "no top line above the radio buttons";
    for (int x : beside) {
        ASSERT_NE(shot.pixel(x, line), background) << "the top line is broken at " << x;
    }
    int marked = 0;
    for (int x = frame.left() + 8; x < titleRight; ++x) {
        marked += shot.pixel(x, line) != background;
    }
    // The caption's letters may colour some pixels of this row, so zero cannot be asked for. An
    // unbroken line would mark every column: for a caption 50 pixels wide, 50 fails and 49 passes.
    EXPECT_LT(marked, titleRight - frame.left() - 8) << "the line runs through \"Players\"";
}

}  // namespace
