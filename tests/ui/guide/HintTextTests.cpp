// The hint line's choice: what the game waits for, unless a click was refused or a move is in view.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/BoardText.h"
#include "ui/guide/Hints.h"

namespace {

// Checks the line HintText makes of a HintSituation. At fills in just a stage and a seat name; the
// tests then set single fields, such as a refusal, a preview or a paused flag, to see which one
// decides the line. A refusal goes ahead of everything else, while the preview and the pointed
// cell count only in stages where they have a meaning. The last test walks the enums by number to
// find entries without words.
HintSituation At(HintStage stage, const std::string& seat = "Anna") {
    HintSituation s;
    s.Stage = stage;
    s.Seat = seat;
    return s;
}

TEST(HintText, EachStageSaysWhatTheGameWaitsFor) {
    struct Case {
        HintStage Stage;
        const char* Said;
    };
    const Case cases[] = {
        {HintStage::NoGame, "File > New starts a game"},
        {HintStage::Placing, "Anna: click the centre of a cross of five free land cells"},
        {HintStage::ChooseSource, "Anna: choose one of your cells to move from"},
        {HintStage::ChooseTarget, "Choose a neighbour, or the same cell to let go"},
        {HintStage::ComputerMoving, "Anna is moving"},
        {HintStage::ComputerStuck, "Anna found no move: move for it with the mouse"},
        {HintStage::GameOver, "Anna Has Won! File > New starts another game"},
    };
    // Every stage gets the name Anna, though the lines for NoGame and ChooseTarget leave it out.
    for (const Case& c : cases) {
        EXPECT_EQ(HintText(At(c.Stage)), c.Said);
    }
}

TEST(HintText, ARefusedClickSpeaksFirstThenThePreviewThenThePointedCell) {
    const auto board = BoardFromText("a9 b5");
    HintSituation s = At(HintStage::ChooseTarget);
    s.Pointed = HintReason::SourceWater;  // means nothing once a source is chosen
    EXPECT_EQ(HintText(s), "Choose a neighbour, or the same cell to let go");
    // The preview replaces the stage's line. Of the 9 units 7 attack 5: 7 - 5 + 2 = 4 hold the
    // cell and 9 - 7 = 2 stay.
    s.Preview = PreviewMove(*board, 0, 0, 1, 0, 7);
    EXPECT_EQ(HintText(s), "Attack 7 against 5: captures, 4 hold it, 2 stay behind");
    s.Reason = HintReason::CountTooLarge;
    // The number in a refusal comes from this field and not from the preview, whose source cell
    // holds 9.
    s.Count = 3;
    EXPECT_EQ(HintText(s), "Only 3 units are there");

    HintSituation placing = At(HintStage::Placing, "Ben");
    placing.Pointed = HintReason::StartNearEdge;
    EXPECT_EQ(HintText(placing), "A start must keep its whole cross inside the board");
    // A preview left in the situation has no say while placing: the pointed cell's reason stands,
    // and once that is cleared the stage's own line returns instead of the attack.
    placing.Preview = PreviewMove(*board, 0, 0, 1, 0, 7);
    EXPECT_EQ(HintText(placing), "A start must keep its whole cross inside the board");
    placing.Pointed = HintReason::None;
    EXPECT_EQ(HintText(placing), "Ben: click the centre of a cross of five free land cells");
}

TEST(HintText, HeldComputerPlayIsSaid) {
    HintSituation s = At(HintStage::ComputerMoving);
    // Pausing rewrites the line of a computer's go but only adds a note in brackets when a seat is
    // choosing a source, as the second check shows with the same situation.
    s.Paused = true;
    EXPECT_EQ(HintText(s), "Anna is to move, paused: P goes on, N steps");
    s.Stage = HintStage::ChooseSource;
    EXPECT_EQ(HintText(s), "Anna: choose one of your cells to move from (computers paused)");
}

TEST(HintText, AStalledComputerSeatStaysNamedAfterAnyPassingMessage) {
    HintSituation s = At(HintStage::ComputerStuck, "Player 2");
    // In this stage the message is joined to the stage's line by a semicolon instead of replacing
    // it, so the seat that needs help stays in view.
    s.Reason = HintReason::Saved;
    s.Path = "Save/game.QVG";
    EXPECT_EQ(HintText(s),
              "Saved to Save/game.QVG; Player 2 found no move: move for it with the mouse");
    // Path is still set from the step before, but this reason does not use it.
    s.Reason = HintReason::SourceWater;
    EXPECT_EQ(HintText(s),
              "That cell is water: choose one of your cells; Player 2 found no move: "
              "move for it with the mouse");
}

TEST(HintText, ReasonsFillInTheirValues) {
    struct Case {
        HintReason Reason;
        const char* Said;
    };
    const Case cases[] = {
        {HintReason::StartOnWater, "A start cross must lie on land: part of this one is water"},
        {HintReason::StartTaken, "A start cross may not cover another start"},
        {HintReason::SourceWater, "That cell is water: choose one of your cells"},
        {HintReason::SourceNeutral, "That cell belongs to nobody: choose one of your cells"},
        {HintReason::SourceEnemy, "That cell is Cleo's: choose one of your cells"},
        {HintReason::NotNeighbour, "Only a neighbour can be reached"},
        {HintReason::CountNotNumber, "Type the number of units to move"},
        {HintReason::FortNoSource, "Choose the cell first, then Special > Build Fort"},
        {HintReason::FortAlready, "That cell has a fort already"},
        {HintReason::FortTooFew, "A fort costs 8 units: this cell has 4"},
        {HintReason::SaveNoGame, "No game to save: File > New starts one"},
        {HintReason::SavePlacing, "Nothing to save until every seat has placed its start"},
        {HintReason::SaveOver, "The game is over: nothing to save"},
        {HintReason::Saved, "Saved to Save/game.QVG"},
    };
    for (const Case& c : cases) {
        // All the values are filled in for every reason, and each text takes just what it needs:
        // Cleo for an enemy cell, 4 for a fort too dear, the path for a saved game.
        HintSituation s = At(HintStage::ChooseSource);
        s.Reason = c.Reason;
        s.Owner = "Cleo";
        s.Count = 4;
        s.Path = "Save/game.QVG";
        EXPECT_EQ(HintText(s), c.Said);
    }
}

// The texts are looked up in tables: a stage or reason left out of them would say nothing.
TEST(HintText, EveryStageAndReasonHasWordsOfItsOwn) {
    // A set drops duplicates, so two entries sharing a text make it smaller than the number of
    // entries.
    std::set<std::string> said;
    // GameOver must stay the last stage, as Saved must stay the last reason: the loops end there,
    // and an entry added behind them would not be visited.
    for (int stage = 0; stage <= static_cast<int>(HintStage::GameOver); ++stage) {
        said.insert(HintText(At(static_cast<HintStage>(stage))));
    }
    // Starts at 1, leaving out the value 0, which is why the total below adds one for the stages
    // and none for the reasons.
    for (int reason = 1; reason <= static_cast<int>(HintReason::Saved); ++reason) {
        HintSituation s = At(HintStage::ChooseSource);
        s.Reason = static_cast<HintReason>(reason);
        said.insert(HintText(s));
    }
    // A single empty text would still count as one of its own in the set, so it is ruled out
    // separately.
    EXPECT_FALSE(said.contains(""));
    EXPECT_EQ(said.size(), static_cast<std::size_t>(HintStage::GameOver) + 1 +
                               static_cast<std::size_t>(HintReason::Saved));
}

}  // namespace
