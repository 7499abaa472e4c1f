// The player name, player colour and about boxes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/PlayerColourForm.h"
#include "ui/dialogs/PlayerNameBox.h"

namespace {

// Close() inside the modal loop gives the form its result at once; the window itself hides only
// when the loop has ended, after the test's code has run.
bool Closed(const TForm& form) {
    // mrNone is what a form holds until it is given a result, so Ok, a key or the close box all
    // count as closed here, whichever result they give.
    return form.ModalResult != mrNone;
}

// Each case opens a fresh box, replaces the text and presses Ok inside the modal loop. The choice
// is read after the loop, where nullopt means that no name was chosen.
TEST(PlayerNameBoxTest, OpensWithTheNameAndTakesAnyNonEmptyTextWhole) {
    struct Case {
        std::string Typed;
        std::optional<std::string> Chosen;
    };
    const Case cases[] = {
        {"Bob", "Bob"},
        {"", std::nullopt},  // an empty text keeps the old name
        {"A name much longer than nine, with spaces", "A name much longer than nine, with spaces"},
        {" ", " "},
        // Past the toolkit's own cap of 32,767: the box has none, so nothing is cut unseen.
        {std::string(40000, 'n') + "e", std::string(40000, 'n') + "e"},
    };
    for (const Case& c : cases) {
        // One case is 40,001 characters long, so the trace is cut to 50 to keep a failure message
        // readable.
        SCOPED_TRACE(c.Typed.substr(0, 50));
        TPlayerNameBox box("Alice", nullptr);
        EXPECT_EQ(box.Caption(), "Player Name");
        test::RunModal(box, [&] {
            EXPECT_EQ(box.NameText->Text(), "Alice");
            box.NameText->SetText(c.Typed);
            box.OkButton->Click();
            EXPECT_TRUE(Closed(box));
        });
        // Comparing inside EXPECT_TRUE and reporting only the size keeps a failure from printing
        // two texts of 40,001 characters, as EXPECT_EQ would.
        EXPECT_TRUE(box.ChosenName() == c.Chosen)
            << (box.ChosenName() ? box.ChosenName()->size() : 0) << " bytes chosen";
    }
    // This length is past the toolkit's cap as well, but here the text comes in through the
    // constructor instead of SetText.
    const std::string longName(50000, 'L');
    TPlayerNameBox box(longName, nullptr);
    EXPECT_EQ(box.NameText->Text().size(), longName.size()) << "opens with the whole name";
}

// Enter is Ok and Escape the close box, while the Ok button looks as the box's table has it.
TEST(SmallBoxesTest, EnterIsOkAndEscapeChoosesNothingWithNoButtonMadeTheDefault) {
    for (const char* key : {"Return", "Enter", "Escape"}) {
        SCOPED_TRACE(key);
        const bool ok = std::string(key) != "Escape";
        TPlayerNameBox name("Alice", nullptr);
        // In the VCL, Enter clicks a Default button and Escape a Cancel button. Both properties
        // are off, so the keys below have to work without them.
        EXPECT_FALSE(name.OkButton->Default());
        EXPECT_FALSE(name.OkButton->Cancel());
        test::RunModal(name, [&] {
            // A failed ASSERT leaves only the lambda, so the key is not typed but the checks after
            // the loop still run.
            ASSERT_TRUE(test::ShowActive(name));
            name.NameText->SetText("Bob");
            test::TypeKey(key);
            EXPECT_TRUE(Closed(name));
        });
        // The name was changed to Bob before Escape too, so nullopt shows that the edit was
        // dropped, not that nothing was entered.
        EXPECT_EQ(name.ChosenName(), ok ? std::optional<std::string>("Bob") : std::nullopt);

        // The box opens on colour 1 and item 3 is clicked, so the result cannot be mistaken for
        // the opening selection.
        TPlayerColourBox colour(1, nullptr);
        EXPECT_FALSE(colour.OkButton->Default());
        EXPECT_FALSE(colour.OkButton->Cancel());
        test::RunModal(colour, [&] {
            ASSERT_TRUE(test::ShowActive(colour));
            colour.ColourList->ClickItem(3);
            test::TypeKey(key);
            EXPECT_TRUE(Closed(colour));
        });
        EXPECT_EQ(colour.ChosenColour(), ok ? std::optional<int>(3) : std::nullopt);
    }
}

TEST(PlayerNameBoxTest, CloseBoxChoosesNoName) {
    TPlayerNameBox box("Alice", nullptr);
    // The lambda edits the text but presses nothing, so the box is left without an Ok and the edit
    // must not count as a choice.
    test::RunModal(box, [&] { box.NameText->SetText("Bob"); });
    EXPECT_EQ(box.ChosenName(), std::nullopt);
}

TEST(PlayerColourBoxTest, OpensWithTheColourSelectedAndOkChoosesTheSelection) {
    for (int colour = 0; colour < 5; ++colour) {
        SCOPED_TRACE(colour);
        TPlayerColourBox box(colour, nullptr);
        EXPECT_EQ(box.Caption(), "Player Colour");
        EXPECT_EQ(box.ColourList->ItemIndex(), colour);
        // Adding 3 modulo 5 never gives the same colour back: 0, 1, 2, 3, 4 become 3, 4, 0, 1, 2.
        // Each colour is thus opened with once and chosen once.
        const int other = (colour + 3) % 5;
        test::RunModal(box, [&] {
            box.ColourList->ClickItem(other);
            box.OkButton->Click();
            EXPECT_TRUE(Closed(box));
        });
        EXPECT_EQ(box.ChosenColour(), other);
    }
}

TEST(PlayerColourBoxTest, OkWithoutAChangeChoosesTheSameColour) {
    TPlayerColourBox same(1, nullptr);
    // No modal loop runs here: the click by itself has to record the choice.
    same.OkButton->Click();
    EXPECT_EQ(same.ChosenColour(), 1);
    EXPECT_EQ(same.ColourList->Items()[1], "Red");
}

TEST(PlayerColourBoxTest, NothingSelectedChoosesNoColour) {
    // A colour the list does not hold opens the box with nothing selected.
    TPlayerColourBox box(7, nullptr);
    // An ItemIndex of -1 is the list's sign for no selection. Ok must turn it into nullopt and not
    // hand -1 on as a colour.
    EXPECT_EQ(box.ColourList->ItemIndex(), -1);
    box.OkButton->Click();
    EXPECT_EQ(box.ChosenColour(), std::nullopt);
}

TEST(PlayerColourBoxTest, CloseBoxChoosesNoColour) {
    TPlayerColourBox box(2, nullptr);
    // Item 4 differs from the opening colour 2, and neither of them may come out as the choice.
    test::RunModal(box, [&] { box.ColourList->ClickItem(4); });
    EXPECT_EQ(box.ChosenColour(), std::nullopt);
}

TEST(AboutFormTest, ShowsTheVersionAndTheEightLines) {
    TAboutForm about(nullptr);
    EXPECT_EQ(about.Caption(), "Quorvane");
    const std::vector<std::string> lines = about.AboutText->Lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Version 0.9a");
    EXPECT_EQ(lines[4], "Comments, bug reports,");
    EXPECT_EQ(lines[5], "ideas, and offers of help to:");
    for (int empty : {1, 3, 6}) {
        EXPECT_EQ(lines[empty], "") << empty;
    }
    EXPECT_FALSE(lines[2].empty());
    EXPECT_FALSE(lines[7].empty());
}

TEST(AboutFormTest, EnterAndEscapeBothClose) {
    for (const char* key : {"Return", "Escape"}) {
        SCOPED_TRACE(key);
        TAboutForm about(nullptr);
        test::RunModal(about, [&] {
            ASSERT_TRUE(test::ShowActive(about));
            test::TypeKey(key);
            EXPECT_TRUE(Closed(about));
        });
    }
}

TEST(AboutFormTest, OkButtonCloses) {
    TAboutForm about(nullptr);
    test::RunModal(about, [&] {
        about.OkButton->Click();
        EXPECT_TRUE(Closed(about));
    });
}

}  // namespace
