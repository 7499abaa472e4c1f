// What the rules' pages say, played on the game: each test finds its sentence on its page and
// then makes the game do what the sentence says.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "game/SavedGame.h"
#include "ui/guide/RulePages.h"

namespace {

// Binds the rules' pages to the game: a test first looks its sentence up through ExpectPageSays
// and then plays it. Start sets a position from text or from a prepared GamePosition; Click, Play
// and BuildFort act on it, and the state, the seat and the board are read back from G. In the
// texts a bar parts the rows, a letter names the owner, a dot is neutral land, a tilde water and a
// star a fort. Rewording a page means changing the sentence here too.
class RuleClaims : public GameTest {
protected:
    // The page must still say it, or the test below plays a rule no page states.
    static void ExpectPageSays(const std::string& title, const std::string& words) {
        for (const RulePage& page : RulePages()) {
            if (page.Title == title) {
                // The search is for the exact characters, so a line break or a second space inside
                // the sentence on the page makes it fail. The test goes on afterwards and still
                // plays the rule.
                EXPECT_NE(page.Text.find(words), std::string::npos) << title << ": " << words;
                return;
            }
        }
        // Reached when no title matched, so a renamed page fails the test instead of passing
        // without a look.
        ADD_FAILURE() << "no page " << title;
    }
};

TEST_F(RuleClaims, TheAim_TheLastSeatHoldingLandHasWon) {
    ExpectPageSays("The aim",
                   "A seat that holds no land is out; when only one seat holds land, "
                   "it has won.");
    // Seat 1 holds nothing but b1. Taking it leaves one seat with land, and the go does not pass
    // on: the current seat is still the winner.
    Start("a9 b1 | ~ ~", 2);
    EXPECT_EQ(Play(0, 0, 1, 0, 9), ClickResult::MoveMade);
    EXPECT_EQ(G.State(), GameState::GameOver);
    EXPECT_EQ(G.CurrentSeat(), 0);
}

TEST_F(RuleClaims, Placement_TheCentreKeepsOffTheEdgeAndTheArmsMayReachIt) {
    ExpectPageSays("Placement",
                   "that cell and its four neighbours, all of them free land. The "
                   "centre may not lie on the board's edge, so the whole cross is on "
                   "the board; its arms may reach the edge.");
    ExpectPageSays("Placement", "each cell with a full stack");
    const char* const land = ".0 .0 .0 .0 | .0 .0 .0 .0 | .0 .0 .0 .0 | .0 .0 .0 ~";
    Start(land, 2, GameState::Placing);
    // One cell on each side of the board: left, top, right and bottom.
    for (const Cell edge : {Cell{0, 1}, Cell{1, 0}, Cell{3, 1}, Cell{1, 3}}) {
        EXPECT_EQ(G.StartRefusalAt(edge), Refusal::StartNearEdge) << edge.X << "," << edge.Y;
    }
    // One step in from the corner is the closest a centre may come: its arms then lie on row 0 and
    // column 0.
    EXPECT_EQ(Click(1, 1), ClickResult::StartPlaced);
    EXPECT_EQ(Board(), ".0 a9 .0 .0 | a9 a9 a9 .0 | .0 a9 .0 .0 | .0 .0 .0 ~")
        << "arms on the top row and the left column";
    // The cell at 2,1 is part of the first start. The cell at 2,2 is still free, but its cross
    // would cover 2,1 and 1,2.
    EXPECT_EQ(G.StartRefusalAt({2, 1}), Refusal::StartTaken);
    EXPECT_EQ(G.StartRefusalAt({2, 2}), Refusal::StartTaken);
    // The centre is off the edge and free; it is the right arm, at 2,1, that meets water.
    Start(".0 .0 .0 | .0 .0 ~ | .0 .0 .0", 2, GameState::Placing);
    EXPECT_EQ(G.StartRefusalAt({1, 1}), Refusal::StartOnWater);
}

TEST_F(RuleClaims, Placement_AfterTheLastStartTheFreeLandGetsGarrisonsAndPlayBegins) {
    ExpectPageSays("Placement",
                   "When every seat has placed, the land nobody owns receives "
                   "neutral garrisons of 0 to 9.");
    // Six columns and three rows just hold two crosses side by side, with centres at 1,1 and 4,1.
    Start(".0 .0 .0 .0 .0 .0 | .0 .0 .0 .0 .0 .0 | .0 .0 .0 .0 .0 .0", 2, GameState::Placing);
    EXPECT_EQ(Click(1, 1), ClickResult::StartPlaced);
    // One seat has yet to place, so play must not begin with the first start.
    EXPECT_EQ(G.State(), GameState::Placing);
    EXPECT_EQ(Click(4, 1), ClickResult::StartPlaced);
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    for (int x = 0; x < 6; ++x) {
        // The middle row is left out because the two crosses cover it from end to end.
        for (const int y : {0, 2}) {
            // The tips of the crosses also lie in these rows and belong to seats, so they are
            // passed over.
            if (G.Board().GetOwner(x, y) == 0) {
                EXPECT_GE(G.Board().GetUnits(x, y), 0);
                EXPECT_LE(G.Board().GetUnits(x, y), 9);
            }
        }
    }
}

TEST_F(RuleClaims, Moving_TheChosenCellAgainOrACountOfNoneLetsItGoAndARefusalGivesAFreshGo) {
    ExpectPageSays("Moving",
                   "Click the chosen cell again to let it go; sending 0 lets it go "
                   "too. A move that cannot be made gives you a fresh go.");
    Start(".1 .2 | a5 .0 | ~ .3 | b1 .0", 2);
    // The first click chooses the cell and the second, on the same cell, drops it. It is then
    // chosen again so that a count of 0 has something to let go.
    EXPECT_EQ(Click(0, 1), ClickResult::SourceChosen);
    EXPECT_EQ(Click(0, 1), ClickResult::SourceDropped);
    EXPECT_EQ(Click(0, 1), ClickResult::SourceChosen);
    EXPECT_EQ(Click(1, 1, 0), ClickResult::SourceDropped);
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    // The refusal also drops the chosen cell: the same seat is back at choosing a source, and the
    // board is as it was.
    EXPECT_EQ(Play(0, 1, 0, 2, 5), ClickResult::MoveRefused) << "five units into water";
    EXPECT_EQ(G.CurrentSeat(), 0);
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    EXPECT_EQ(Board(), ".1 .2 | a5 .0 | ~ .3 | b1 .0");
}

TEST_F(RuleClaims, Merging_AFullCellTakesNoMore) {
    ExpectPageSays("Merging", "A cell of 9 takes no more.");
    // The b1 gives the second seat some land, without which the first would already have won.
    Start("a5 a9 | b1 ~", 2);
    EXPECT_EQ(Play(0, 0, 1, 0, 5), ClickResult::MoveRefused);
    EXPECT_EQ(Board(), "a5 a9 | b1 ~");
    EXPECT_EQ(G.CurrentSeat(), 0);
}

TEST_F(RuleClaims, Attacking_RepelledAttackersAreLostAndALoneUnitAgainstNineIsSimplyLost) {
    ExpectPageSays("Attacking",
                   "when the defenders are more, the attackers are lost and the "
                   "defenders regroup.");
    ExpectPageSays("Attacking", "A single unit against a stack of 9 is simply lost.");
    struct Case {
        const char* Before;
        int Count;
        const char* After;
    };
    // The defenders regroup by the same sum in each row: 5 - 3 + 2 gives 4 in the second, and 9 -
    // 1 + 2 gives 10 in the third, which is held to 9. So the single unit is gone and the stack of
    // 9 is unchanged.
    const Case cases[] = {
        {"a6 b5 | ~ ~", 2, "a4 b5 | ~ ~"},  // the stronger side keeps 5 - 2 + 2
        {"a6 b5 | ~ ~", 3, "a3 b4 | ~ ~"},
        {"a6 b9 | ~ ~", 1, "a5 b9 | ~ ~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Before + std::string(" with ") + std::to_string(c.Count));
        // Every case starts from a new position, since the one before has changed the board and
        // passed the go on.
        Start(c.Before, 2);
        EXPECT_EQ(Play(0, 0, 1, 0, c.Count), ClickResult::MoveMade);
        EXPECT_EQ(Board(), c.After);
    }
}

TEST_F(RuleClaims, Forts_EightUnitsBecomeAFortInPlaceOfAMoveAndACapturedFortServesItsTaker) {
    ExpectPageSays("Forts and ties",
                   "Choose a cell of 8 or more units and pick Special > Build "
                   "Fort: 8 of its units become a fort, and that is your go.");
    ExpectPageSays("Forts and ties", "a captured fort serves its new owner.");
    Start("a8 a7 | b1 ~", 2);
    Click(1, 0);
    EXPECT_FALSE(BuildFort()) << "seven units";
    // The refused fort leaves the cell chosen, so this click lets it go. Without it the next
    // click, on 0,0, would name a target for a move and not a new source.
    Click(1, 0);
    Click(0, 0);
    EXPECT_TRUE(BuildFort());
    // All 8 units went into the fort. The cell stays with its owner at 0 units, and the go passes
    // to the other seat.
    EXPECT_EQ(Board(), "a0* a7 | b1 ~");
    EXPECT_EQ(G.CurrentSeat(), 1);

    // The attack leaves 9 - 1 - 2 + 2 = 8 in the cell, and the star shows that the fort outlives
    // its capture. The emptied source remains land of seat 0.
    Start("a9 b1* | ~ ~", 2);
    EXPECT_EQ(Play(0, 0, 1, 0, 9), ClickResult::MoveMade);
    EXPECT_EQ(Board(), "a0 a8* | ~ ~") << "9 against 1 and the fort's 2";
}

TEST_F(RuleClaims, ReclaimingWater_FewerThanNineCannot) {
    ExpectPageSays("Reclaiming water", "Fewer than 9 cannot.");
    Start("a9 ~ | b1 ~", 2);
    // The cell holds a full stack but only 8 are sent: the number sent decides, not the number
    // standing there.
    EXPECT_EQ(Play(0, 0, 1, 0, 8), ClickResult::MoveRefused);
    EXPECT_EQ(Board(), "a9 ~ | b1 ~");
}

TEST_F(RuleClaims, Reinforcement_ComesAfterEveryFifthRound) {
    ExpectPageSays("Reinforcement", "After every fifth round each seat receives new units");
    // The moves complete rounds 4, 5 and 10, so the one without new units is tested beside two
    // with them.
    for (const int round : {3, 4, 9}) {
        SCOPED_TRACE(round);
        // Seat 1 is the last to move in the round, so its move completes round + 1.
        Start("a1 ~ | b2 .0", 2, GameState::ChooseFrom, 1, round);
        // One of the two units walks into the empty neutral cell, leaving one on each of the
        // seat's cells.
        EXPECT_EQ(Play(0, 1, 1, 1, 1), ClickResult::MoveMade);
        EXPECT_EQ(G.Round(), round + 1);
        // With reinforcement each seat gains one unit here: a1 grows to a2, and one of the two b1
        // cells grows to b2.
        EXPECT_EQ(Board(), (round + 1) % 5 == 0 ? "a2 ~ | b2 b1" : "a1 ~ | b1 b1");
    }
}

TEST_F(RuleClaims, TheComputer_TakesTheSeatAndGivesItBack) {
    ExpectPageSays("The computer",
                   "Player > Computer hands the seat whose go it is to the "
                   "computer, and back again.");
    Start("a1 ~ | ~ b1", 2);
    // The switch acts on the seat whose go it is, here seat 0, and a second call undoes the first.
    G.SwitchSeatType();
    ASSERT_NE(G.Seat(0), nullptr);
    EXPECT_EQ(G.Seat(0)->GetType(), PlayerType::Computer);
    G.SwitchSeatType();
    EXPECT_EQ(G.Seat(0)->GetType(), PlayerType::Human);
}

TEST_F(RuleClaims, TheComputer_AlwaysSendsAWholeStack) {
    ExpectPageSays("The computer", "A computer seat always sends a whole stack");
    for (int temper = 0; temper < 3; ++temper) {
        SCOPED_TRACE(temper);
        // The second number follows the first round the circle, giving the pairs 0 and 1, 1 and 2,
        // 2 and 0, so each value is played in both places.
        Start(ComputersOnBoard(ShortWholeGame, temper, (temper + 1) % 3));
        G.BeginGo();
        int moves = 0;
        // The limit keeps a game that never finds a winner from running on for ever; a finished
        // game ends the loop sooner.
        for (int step = 0; step < 4000 && G.InProgress(); ++step) {
            // Looked at before Idle takes the game a step on, while the stack is still in its
            // source cell and can be compared with the count.
            if (const std::optional<Move> move = G.PendingMove();
                move && G.State() == GameState::ComputerFrom) {
                EXPECT_EQ(move->Count, G.Board().GetUnits(move->From.X, move->From.Y));
                ++moves;
            }
            G.Idle();
        }
        // The comparison above is skipped in other states, so this makes sure that it really ran.
        EXPECT_GT(moves, 10);
    }
}

TEST_F(RuleClaims, TheComputer_GatherersJoinStacksAndAttackersTakeWhatTheyOutnumber) {
    ExpectPageSays("The computer", "gathers: it joins small stacks of its own into larger ones");
    ExpectPageSays("The computer", "attack: it sends a stack against a neighbour it outnumbers");
    TemperedComputer gatherer(0, 0);
    // Water cuts the two cells of seat 0 off from b9, and neither is a full stack that could
    // reclaim it. Joining them is the one move left, in either direction, so the checks ask for
    // the row and the owner and not for a particular cell.
    const std::optional<Move> merge = gatherer.TakeTurn(*BoardFromText("a3 a4 | ~ ~ | b9 ~"));
    ASSERT_TRUE(merge);
    // The board passed to TakeTurn was a temporary, so the same text is read again. Seat 0 appears
    // on the board as owner 1.
    EXPECT_EQ(BoardFromText("a3 a4 | ~ ~ | b9 ~")->GetOwner(merge->To.X, merge->To.Y), 1);
    EXPECT_EQ(merge->From.Y, 0);
    EXPECT_EQ(merge->To.Y, 0);

    TemperedComputer attacker(0, 1);
    // Two moves are on offer: joining the a2 below, or attacking the neutral 3 to the right. This
    // temper must take the attack, with all 6 units.
    const std::optional<Move> attack = attacker.TakeTurn(*BoardFromText("a6 .3 | a2 ~ | ~ b9"));
    ASSERT_TRUE(attack);
    EXPECT_EQ(attack->From, (Cell{0, 0}));
    EXPECT_EQ(attack->To, (Cell{1, 0}));
    EXPECT_EQ(attack->Count, 6);
}

TEST_F(RuleClaims, TheComputer_WithNoMoveWaitsForTheMouse) {
    ExpectPageSays("The computer",
                   "A computer seat that finds no move waits for you to move for "
                   "it with the mouse.");
    // The single unit of seat 0 has water on both sides: there is nothing to join or attack, and 1
    // unit cannot reclaim.
    GamePosition position = GameOnBoard("a1 ~ | ~ b1", 2);
    // The seat is exchanged before Start, which takes the position over.
    position.Seats[0] = std::make_unique<TemperedComputer>(0, 1);
    Start(std::move(position));
    G.BeginGo();
    // The game falls back to the state in which a person chooses a source, though the seat is a
    // computer's, and so the click below is accepted.
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    EXPECT_FALSE(G.PendingMove());
    EXPECT_EQ(Click(0, 0), ClickResult::SourceChosen);
}

TEST_F(RuleClaims, Saving_OnceEveryStartIsPlacedUntilTheGameIsWon) {
    ExpectPageSays("Saving and loading",
                   "a game can be saved once every start is placed and "
                   "until it is won.");
    // Three moments are tried: starts still open, play under way, and a game just won by taking
    // the last cell of seat 1.
    Start(".0 .0 .0 | .0 .0 .0 | .0 .0 .0", 2, GameState::Placing);
    EXPECT_FALSE(G.InProgress());
    Start("a9 b1 | ~ ~", 2);
    EXPECT_TRUE(G.InProgress());
    Play(0, 0, 1, 0, 9);
    EXPECT_FALSE(G.InProgress()) << "won";
}

TEST_F(RuleClaims, Saving_KeepsTheBoardTheRoundTheGoAndTheSeats) {
    ExpectPageSays("Saving and loading",
                   "A saved game keeps the board with its forts, the round, "
                   "whose go it is, and the seats with their names, colours "
                   "and whether the computer plays them");
    // Seat 1 to move in round 7 is far from the start of a game, so a field lost on the way is
    // likely to show.
    GamePosition position = GameOnBoard("a5 b2* ~ | .0 .3 a1*", 2, GameState::ChooseFrom, 1, 7);
    position.Seats[0]->SetName("Annabel Lee");
    position.Seats[0]->SetColour(4);
    // The exchange comes before SetName, as a name given to the old seat would go with it.
    position.Seats[1] = std::make_unique<TemperedComputer>(1, 2);
    position.Seats[1]->SetName("Bob");
    Start(std::move(position));
    // The game is written out, read back and loaded into a second Game, so nothing the checks find
    // can be left over from G.
    const std::optional<SavedGame> saved = DecodeSavedGame(EncodeSavedGame(G));
    ASSERT_TRUE(saved);
    Game loaded;
    loaded.Load(*saved);
    EXPECT_EQ(BoardToText(loaded.Board()), "a5 b2* ~ | .0 .3 a1*");
    EXPECT_EQ(loaded.Round(), 7);
    EXPECT_EQ(loaded.CurrentSeat(), 1);
    // Checked first because the seats are used through these pointers below.
    ASSERT_NE(loaded.Seat(0), nullptr);
    ASSERT_NE(loaded.Seat(1), nullptr);
    EXPECT_EQ(loaded.Seat(0)->GetName(), "Annabel Lee");
    EXPECT_EQ(loaded.Seat(1)->GetName(), "Bob");
    EXPECT_EQ(loaded.Seat(0)->GetColour(), 4);
    EXPECT_EQ(loaded.Seat(0)->GetType(), PlayerType::Human);
    EXPECT_EQ(loaded.Seat(1)->GetType(), PlayerType::Computer);
}

}  // namespace
