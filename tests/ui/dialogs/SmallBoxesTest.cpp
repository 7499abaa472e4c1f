// The player name, player colour and about boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/Player.h"
#include "support/TestSupport.h"
#include "ui/AboutBox.h"
#include "ui/PlayerColourForm.h"
#include "ui/PlayerNameBox.h"

namespace {

// Close() inside the modal loop gives the form its result at once; the window itself hides only
// when the loop has ended, after the test's code has run.
bool Closed(const TForm& form) {
    return form.ModalResult != mrNone;
}

// A seat with nothing but the fields the boxes edit.
class FakePlayer : public Player {
public:
    FakePlayer(int index, int colour, const std::string& name) : Player(index, colour, name) {}
    int GetType() const override { return ptHuman; }
    int TakeTurn(Units*) override { return 2; }
};

TEST(PlayerNameBoxTest, OpensWithTheNameAndTakesAnyNonEmptyTextWhole) {
    struct Case {
        std::string Typed, Kept;
    };
    const Case cases[] = {
        {"Bob", "Bob"},
        {"", "Alice"},  // an empty text keeps the old name
        {"A name much longer than nine, with spaces", "A name much longer than nine, with spaces"},
        {" ", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        FakePlayer player(0, 0, "Alice");
        TPlayerNameBox box(&player, nullptr);
        EXPECT_EQ(box.Caption(), "Player Name");
        test::RunModal(box, [&] {
            EXPECT_EQ(box.PlayerNameText->Text(), "Alice");
            box.PlayerNameText->SetText(c.Typed);
            box.OkPlayerName->Click();
            EXPECT_TRUE(Closed(box));
        });
        EXPECT_EQ(player.GetName(), c.Kept);
    }
}

TEST(PlayerNameBoxTest, CloseBoxAndEnterLeaveTheNameAlone) {
    FakePlayer player(1, 1, "Alice");
    TPlayerNameBox box(&player, nullptr);
    EXPECT_FALSE(box.OkPlayerName->Default());
    EXPECT_FALSE(box.OkPlayerName->Cancel());
    test::RunModal(box, [&] {
        ASSERT_TRUE(test::ShowActive(box));
        box.PlayerNameText->SetText("Bob");
        test::TypeKey("Return");
        test::TypeKey("Escape");
        EXPECT_FALSE(Closed(box)) << "the box has no default or cancel button";
    });
    EXPECT_EQ(player.GetName(), "Alice");
}

TEST(PlayerColourBoxTest, OpensWithTheColourSelectedAndOkSetsTheSelection) {
    for (int colour = 0; colour < 5; ++colour) {
        SCOPED_TRACE(colour);
        FakePlayer player(0, colour, "Alice");
        TPlayerColourBox box(&player, nullptr);
        EXPECT_EQ(box.Caption(), "Player Colour");
        EXPECT_EQ(box.PlayerColour->ItemIndex(), colour);
        const int other = (colour + 3) % 5;
        test::RunModal(box, [&] {
            box.PlayerColour->ClickItem(other);
            box.Button1->Click();
            EXPECT_TRUE(Closed(box));
        });
        EXPECT_EQ(player.GetColour(), other);
    }
}

TEST(PlayerColourBoxTest, OkWithoutAChangeSetsTheSameColourAndMayShareAnotherSeatsColour) {
    FakePlayer red(0, 1, "Alice");
    FakePlayer blue(1, 4, "Bob");
    TPlayerColourBox same(&red, nullptr);
    same.Button1->Click();
    EXPECT_EQ(red.GetColour(), 1);

    TPlayerColourBox shared(&blue, nullptr);
    shared.PlayerColour->ClickItem(red.GetColour());
    shared.Button1->Click();
    EXPECT_EQ(blue.GetColour(), 1);
    EXPECT_EQ(shared.PlayerColour->Items()[1], "Red");
}

TEST(PlayerColourBoxTest, NothingSelectedKeepsTheColour) {
    // A colour the list does not hold opens the box with nothing selected.
    FakePlayer player(0, 7, "Alice");
    TPlayerColourBox box(&player, nullptr);
    EXPECT_EQ(box.PlayerColour->ItemIndex(), -1);
    box.Button1->Click();
    EXPECT_EQ(player.GetColour(), 7);
}

TEST(PlayerColourBoxTest, CloseBoxLeavesTheColourAlone) {
    FakePlayer player(0, 2, "Alice");
    TPlayerColourBox box(&player, nullptr);
    test::RunModal(box, [&] { box.PlayerColour->ClickItem(4); });
    EXPECT_EQ(player.GetColour(), 2);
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
        about.BitBtn1->Click();
        EXPECT_TRUE(Closed(about));
    });
}

}  // namespace
