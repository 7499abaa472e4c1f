// ClickCell: the mouse's two clicks on the game's commands.
#include "game/Clicks.h"

// Maps one click to the game command that fits the current state, and returns the refusal reason
// together with what the click amounted to.
ClickOutcome ClickCell(Game& game, Cell cell, const std::function<int()>& count) {
    ClickOutcome out;
    switch (game.State()) {
        case GameState::Placing:
            out.Outcome.Why = game.Place(cell);
            out.Click =
                out.Outcome.Why == Refusal::None ? ClickResult::StartPlaced : ClickResult::Ignored;
            break;
        case GameState::ChooseFrom:
            out.Outcome.Why = game.ChooseSource(cell);
            out.Click =
                out.Outcome.Why == Refusal::None ? ClickResult::SourceChosen : ClickResult::Ignored;
            break;
        case GameState::ChooseTo:
            // Tested before count() is called, so a click off the board never asks for a count and
            // Click stays Ignored.
            if (!game.Board().Contains(cell.X, cell.Y)) {
                out.Outcome.Why = Refusal::OffBoard;
            } else if (cell == game.Selection()) {
                game.LetGoOfSource();
                out.Click = ClickResult::SourceDropped;
            } else {
                // Judge tests the count before adjacency, so a count of 0 gives CountBelowOne even
                // on a distant cell, and ClickResultOf turns that into SourceDropped.
                out.Outcome = game.Play({game.Selection(), cell, count()});
                out.Click = ClickResultOf(out.Outcome);
            }
            break;
        default:
            out.Outcome.Why = Refusal::NotYourGo;
            break;
    }
    return out;
}
