// The new game dialog: its start values, the seat columns, Enter and Escape, refused sizes, and
// the "Players" frame.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "ui/NewGame.h"

namespace {

// Close() inside the modal loop gives the form its result at once; the window itself hides only
// when the loop has ended, after the test's code has run.
bool Closed(const TForm& form) {
    return form.ModalResult != mrNone;
}

constexpr char Untouched = '#';

// The caller's variables, filled with values the dialog never writes, so every write shows.
struct Outputs {
    int Count = -1;
    char Names[4][10];
    int Colours[4] = {-1, -1, -1, -1};
    int Types[4] = {-1, -1, -1, -1};
    int Width = -1;
    int Height = -1;

    Outputs() { std::memset(Names, Untouched, sizeof Names); }
    std::string Name(int i) const { return std::string(Names[i], strnlen(Names[i], 9)); }
    bool NameUntouched(int i) const {
        for (char c : Names[i]) {
            if (c != Untouched) {
                return false;
            }
        }
        return true;
    }
};

// A dialog writing into its own caller's variables.
struct Session {
    Outputs Out;
    TNewGameDialog Dialog{&Out.Count,  Out.Names[0], Out.Names[1], Out.Names[2], Out.Names[3],
                          Out.Colours, Out.Types,    &Out.Width,   &Out.Height,  nullptr};
};

class NewGameDialogTest : public testing::Test {
protected:
    void SetUp() override { test::TakeMessages(); }
    // Any error box a test did not take was not expected.
    void TearDown() override { EXPECT_TRUE(test::TakeMessages().empty()); }

    Session S;
    Outputs& Out = S.Out;
    TNewGameDialog& Dialog = S.Dialog;

    std::array<TControl*, 3> Column(int i) {
        const std::string n = std::to_string(i + 1);
        return {Dialog.FindComponent("P" + n + "Name"),
                Dialog.FindComponent("P" + n + "ColourList"),
                Dialog.FindComponent("P" + n + "Type")};
    }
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

    Dialog.Ok->Click();

    EXPECT_TRUE(Dialog.Completed());
    EXPECT_EQ(Out.Count, 2);
    const char* names[] = {"Player 1", "Player 2", "Player 3", "Player 4"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Out.Name(i), names[i]);
        EXPECT_EQ(Out.Names[i][8], '\0') << "zero-filled up to the ninth byte";
        EXPECT_EQ(Out.Names[i][9], Untouched) << "the tenth byte is the caller's";
        EXPECT_EQ(Out.Colours[i], i);
        EXPECT_EQ(Out.Types[i], 0);
    }
    EXPECT_EQ(Dialog.P1ColourList->Items()[Out.Colours[0]], "Yellow");
    EXPECT_EQ(Dialog.P2ColourList->Items()[Out.Colours[1]], "Red");
    EXPECT_EQ(Dialog.P1Type->Items()[Out.Types[0]], "Human");
    EXPECT_EQ(Out.Width, 24);
    EXPECT_EQ(Out.Height, 20);
}

TEST_F(NewGameDialogTest, NamesArriveAsTheirFirstNineBytesZeroFilled) {
    struct Case {
        std::string Typed;
        std::string Arrives;
    };
    const Case cases[] = {
        {"Twelve chars", "Twelve ch"},
        {"Ninechars", "Ninechars"},
        {"", ""},
        {"Ann", "Ann"},
        // The ninth and tenth bytes are one character: it is left out rather than cut in two.
        {"Jean-Lou\xc3\xafs", "Jean-Lou"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        Session session;
        Outputs& out = session.Out;
        TNewGameDialog& dialog = session.Dialog;
        dialog.P4Name->SetText(c.Typed);
        dialog.Ok->Click();
        ASSERT_TRUE(dialog.Completed());
        EXPECT_EQ(out.Name(3), c.Arrives);
        for (std::size_t i = c.Arrives.size(); i < 9; ++i) {
            EXPECT_EQ(out.Names[3][i], '\0') << i;
        }
        EXPECT_EQ(out.Names[3][9], Untouched);
    }
}

TEST_F(NewGameDialogTest, RadioButtonsEnableTheColumnsInUseAndSetTheCount) {
    struct Case {
        TRadioButton* TNewGameDialog::*Radio;
        int Count;
        bool ThirdEnabled, FourthEnabled;
    };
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
        EXPECT_EQ(Out.Count, c.Count);
    }
}

TEST_F(NewGameDialogTest, DisabledColumnsAreStillCopiedOnOk) {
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

    EXPECT_EQ(Out.Count, 2);
    EXPECT_EQ(Out.Name(2), "Carol");
    EXPECT_EQ(Out.Name(3), "Dave");
    EXPECT_EQ(Out.Types[2], 1);
    EXPECT_EQ(Out.Colours[3], 4);
}

TEST_F(NewGameDialogTest, EveryKindOfChangeMakesOkTheDefaultButton) {
    using Change = void (*)(TNewGameDialog&);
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
        Session session;
        TNewGameDialog& dialog = session.Dialog;
        EXPECT_TRUE(dialog.Cancel->Default());
        EXPECT_FALSE(dialog.Ok->Default());
        change(dialog);
        EXPECT_TRUE(dialog.Ok->Default());
        EXPECT_FALSE(dialog.Cancel->Default());
        EXPECT_TRUE(dialog.Cancel->Cancel());
        EXPECT_FALSE(dialog.Ok->Cancel());
    }
}

TEST_F(NewGameDialogTest, EnterBeforeAnyChangeIsCancel) {
    test::RunModal(Dialog, [this] {
        ASSERT_TRUE(test::ShowActive(Dialog));
        test::TypeKey("Return");
    });
    EXPECT_EQ(Out.Count, 0);
    EXPECT_FALSE(Dialog.Completed());
    EXPECT_TRUE(Out.NameUntouched(0));
    EXPECT_EQ(Out.Width, -1);
}

TEST_F(NewGameDialogTest, EnterAfterAChangeIsOk) {
    test::RunModal(Dialog, [this] {
        ASSERT_TRUE(test::ShowActive(Dialog));
        Dialog.P1Name->SetText("Alice");
        test::TypeKey("Return");
    });
    EXPECT_TRUE(Dialog.Completed());
    EXPECT_EQ(Out.Count, 2);
    EXPECT_EQ(Out.Name(0), "Alice");
    EXPECT_EQ(Out.Height, 20);
}

TEST_F(NewGameDialogTest, EscapeIsCancelBeforeAndAfterAChange) {
    for (bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        Session session;
        Outputs& out = session.Out;
        TNewGameDialog& dialog = session.Dialog;
        test::RunModal(dialog, [&] {
            ASSERT_TRUE(test::ShowActive(dialog));
            if (changed) {
                dialog.P4Game->Click();
            }
            test::TypeKey("Escape");
            EXPECT_TRUE(Closed(dialog));
        });
        EXPECT_EQ(out.Count, 0);
        EXPECT_FALSE(dialog.Completed());
        EXPECT_TRUE(out.NameUntouched(0));
        EXPECT_EQ(out.Colours[0], -1);
        EXPECT_EQ(out.Types[0], -1);
        EXPECT_EQ(out.Width, -1);
        EXPECT_EQ(out.Height, -1);
    }
}

TEST_F(NewGameDialogTest, CloseBoxWritesNothingAndIsNotCompleted) {
    // RunModal closes the form the way the close box does: neither handler runs.
    EXPECT_EQ(test::RunModal(Dialog, [] {}), mrCancel);
    EXPECT_FALSE(Dialog.Completed());
    EXPECT_EQ(Out.Count, -1);
    EXPECT_TRUE(Out.NameUntouched(0));
    EXPECT_EQ(Out.Width, -1);
    EXPECT_EQ(Out.Height, -1);
}

TEST_F(NewGameDialogTest, LettersForTheHeightShowTheConversionErrorAndKeepTheDialogOpen) {
    test::RunModal(Dialog, [this] {
        Dialog.P3Game->Click();
        Dialog.P1Name->SetText("Alice");
        Dialog.P2Type->ClickItem(1);
        Dialog.GridWidth->SetText("30");
        Dialog.GridHeight->SetText("abc");
        Dialog.Ok->Click();

        EXPECT_EQ(test::TakeMessages(),
                  std::vector<std::string>{"'abc' is not a valid integer value."});
        EXPECT_FALSE(Closed(Dialog));
        EXPECT_FALSE(Dialog.Completed());
        EXPECT_EQ(Out.Count, 3);
        EXPECT_EQ(Out.Name(0), "Alice");
        EXPECT_EQ(Out.Name(3), "Player 4");
        EXPECT_EQ(Out.Colours[2], 2);
        EXPECT_EQ(Out.Types[1], 1);
        EXPECT_EQ(Out.Width, 30);
        EXPECT_EQ(Out.Height, -1);

        // Corrected, the same dialog completes.
        Dialog.GridHeight->SetText("12");
        Dialog.Ok->Click();
        EXPECT_TRUE(Closed(Dialog));
    });
    EXPECT_TRUE(Dialog.Completed());
    EXPECT_EQ(Out.Height, 12);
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width + " by " + c.Height);
        Session session;
        Outputs& out = session.Out;
        TNewGameDialog& dialog = session.Dialog;
        dialog.GridWidth->SetText(c.Width);
        dialog.GridHeight->SetText(c.Height);
        dialog.Ok->Click();
        EXPECT_EQ(test::TakeMessages(), std::vector<std::string>{c.Message});
        EXPECT_FALSE(dialog.Completed());
        EXPECT_EQ(out.Height, -1);
    }
}

TEST_F(NewGameDialogTest, GridSizesOutsideOneToSixtyAreRefusedAndNotWritten) {
    const std::string widthMessage = "Grid width must be a whole number from 1 to 60.";
    const std::string heightMessage = "Grid height must be a whole number from 1 to 60.";
    struct Case {
        std::string Width, Height, Message;
        int WidthWritten;  // -1: not written
    };
    const Case cases[] = {
        {"0", "20", widthMessage, -1},  {"61", "20", widthMessage, -1},
        {"-5", "20", widthMessage, -1}, {"24", "61", heightMessage, 24},
        {"24", "0", heightMessage, 24}, {"61", "61", widthMessage, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width + " by " + c.Height);
        Session session;
        Outputs& out = session.Out;
        TNewGameDialog& dialog = session.Dialog;
        test::RunModal(dialog, [&] {
            dialog.GridWidth->SetText(c.Width);
            dialog.GridHeight->SetText(c.Height);
            dialog.Ok->Click();
            EXPECT_EQ(test::TakeMessages(), std::vector<std::string>{c.Message});
            EXPECT_FALSE(Closed(dialog));
        });
        EXPECT_FALSE(dialog.Completed());
        EXPECT_EQ(out.Count, 2);
        EXPECT_EQ(out.Width, c.WidthWritten);
        EXPECT_EQ(out.Height, -1);
    }
}

TEST_F(NewGameDialogTest, GridSizesOfOneAndSixtyAreAccepted) {
    for (const char* size : {"1", "60"}) {
        SCOPED_TRACE(size);
        Session session;
        Outputs& out = session.Out;
        TNewGameDialog& dialog = session.Dialog;
        dialog.GridWidth->SetText(size);
        dialog.GridHeight->SetText(size);
        dialog.Ok->Click();
        EXPECT_TRUE(dialog.Completed());
        EXPECT_EQ(out.Width, std::stoi(size));
        EXPECT_EQ(out.Height, std::stoi(size));
    }
}

TEST_F(NewGameDialogTest, CancelWritesOnlyTheCountOfZero) {
    Dialog.P4Game->Click();
    Dialog.Cancel->Click();
    EXPECT_EQ(Out.Count, 0);
    EXPECT_FALSE(Dialog.Completed());
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Out.NameUntouched(i));
        EXPECT_EQ(Out.Colours[i], -1);
        EXPECT_EQ(Out.Types[i], -1);
    }
    EXPECT_EQ(Out.Width, -1);
    EXPECT_EQ(Out.Height, -1);
}

// The radio buttons sit just below the top of the "Players" frame: its top line must run above
// their captions, not through them, and the frame's own caption must break it.
TEST_F(NewGameDialogTest, PlayersFrameRunsAboveTheRadioCaptions) {
    QWidget* window = Dialog.Widget();
    const QImage shot = window->grab().toImage();
    const QRgb background = window->palette().color(QPalette::Window).rgb();
    const auto at = [window](TControl* control) {
        return QRect(control->Widget()->mapTo(window, QPoint(0, 0)), control->Widget()->size());
    };
    const QRect frame = at(Dialog.FindComponent("GroupBox1"));
    const QRect radios[] = {at(Dialog.P2Game), at(Dialog.P3Game), at(Dialog.P4Game)};
    const int captionTop = radios[0].top();
    const int captionBottom = radios[0].bottom();
    const int titleRight = frame.left() + 8 + window->fontMetrics().horizontalAdvance("Players");

    // Columns inside the frame beside the radio buttons, right of the frame's caption.
    std::vector<int> beside;
    for (int x = titleRight + 2; x < frame.right() - 2; ++x) {
        if (std::none_of(std::begin(radios), std::end(radios),
                         [x](const QRect& r) { return x >= r.left() && x <= r.right(); })) {
            beside.push_back(x);
        }
    }
    ASSERT_GT(beside.size(), 100u);
    int crossed = 0;
    for (int x : beside) {
        for (int y = captionTop; y <= captionBottom; ++y) {
            crossed += shot.pixel(x, y) != background;
        }
    }
    EXPECT_EQ(crossed, 0) << "the frame crosses the captions' rows";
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
    EXPECT_LT(marked, titleRight - frame.left() - 8) << "the line runs through \"Players\"";
}

}  // namespace
