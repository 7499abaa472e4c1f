// The rules' pages: their words, and examples played out by the board's MoveUnits, PlaceStart and
// Reinforce so that the numbers shown are the game's own.
#include "ui/guide/RulePages.h"

#include <string_view>
#include <utility>

#include "board/DrawnBoard.h"
#include "ui/guide/Hints.h"
#include "ui/guide/MovePreview.h"

namespace {

// The pages' boards are fixed drawings; should one ever be wrong, its page shows no board rather
// than failing.
std::unique_ptr<GameBoard> ExampleBoard(std::string_view rows) {
    std::unique_ptr<GameBoard> board = DrawnBoard(rows);
    // Callers dereference the result at once, so a null from DrawnBoard is replaced by a board of
    // 0 by 0 cells.
    return board ? std::move(board) : std::make_unique<GameBoard>(0, 0, 2);
}

std::string Number(int n) {
    return std::to_string(n);
}

// A move on the page's board; After is the board the move leaves.
void PlayMove(RulePage& page, int x1, int y1, int x2, int y2, int n, const std::string& intro) {
    // page.Before must be set by now. The effect is taken from it before any move is made, because
    // its numbers include the cells as they stood.
    const MoveEffect outcome = PreviewMove(*page.Before, x1, y1, x2, y2, n);
    // The move is played on a copy, which leaves Before as the picture of the position ahead of
    // it.
    page.After = CopyBoard(*page.Before);
    page.After->MoveUnits(x1, y1, x2, y2, n);
    // OutcomeText ends without a full stop, so one is added here.
    page.Example = intro + OutcomeText(outcome) + ".";
}

int TotalUnits(const GameBoard& board, int seat) {
    return board.GetPlayerUnits(seat);
}

}  // namespace

// Builds the pages in order, from the aim to saving and loading. A page's example is worked out on
// its own boards, so its numbers follow the board's rules, while the numbers written out in the
// prose and the intros have to be kept in step by hand.
std::vector<RulePage> RulePages() {
    std::vector<RulePage> pages;
    // Ten pages are added, so 16 leaves room. Past the reserved size push_back would move the
    // pages and leave references such as aim or placing dangling.
    pages.reserve(16);  // each page is filled in through a reference to it
    auto page = [&pages](const char* title, const char* text) -> RulePage& {
        // Both boards start null and the example empty; a page that needs them fills them in
        // afterwards, and readers must allow for null.
        pages.push_back({title, text, nullptr, nullptr, ""});
        return pages.back();
    };

    RulePage& aim = page(
        "The aim",
        "Two to four seats play on a grid of land and water. Every land cell belongs to a seat or "
        "to nobody and holds 0 to 9 units.\n\n"
        "The seats take turns, one move a go. A seat that holds no land is out; when only one "
        "seat holds land, it has won.\n\n"
        "The bar right of the board shows each seat's share of the land, then the free land and "
        "the water. The square beside it has the colour of the seat whose go it is.");
    // Cells are written row by row with a bar between rows: a letter for the seat, a dot for
    // nobody, then the units, and ~ for water. Only Before is set, as this page shows a position
    // and no move.
    aim.Before = ExampleBoard(
        "a9 a4 .3 ~  b2 | "
        "a6 a9 .0 b5 b9 | "
        "~  .2 .7 b3 b1");
    aim.Example = "Yellow and Red, with neutral land between them and water around.";

    RulePage& placing = page(
        "Placement",
        "File > New sets up a game: the seats, their names, colours and whether the computer "
        "plays them, and the size of the grid.\n\n"
        "Then each seat in turn clicks the centre of its start cross: that cell and its four "
        "neighbours, all of them free land. The centre may not lie on the board's edge, so the "
        "whole cross is on the board; its arms may reach the edge. The cross becomes the seat's, "
        "each cell with a full stack.\n\n"
        "When every seat has placed, the land nobody owns receives neutral garrisons of 0 to 9.");
    placing.Before = ExampleBoard(
        ".0 .0 .0 ~  .0 | "
        ".0 .0 .0 .0 .0 | "
        ".0 .0 .0 .0 .0 | "
        "~  .0 .0 .0 .0");
    placing.After = CopyBoard(*placing.Before);
    // Coordinates count from 0, column first, so (2, 2) is the third column and third row. The two
    // water cells of the drawing lie outside this cross.
    placing.After->PlaceStart(2, 2, 0);
    // The stack is read back from the board after placement instead of being written into the
    // text.
    placing.Example = "A start in the third column, third row: five cells of " +
                      Number(placing.After->GetUnits(2, 2)) + " units each.";

    RulePage& moving = page(
        "Moving",
        "On your go, click one of your cells: it is framed in white and its units appear in the "
        "box at the top. Type how many to send (the box starts with all of them), then click a "
        "neighbour to the left, right, above or below.\n\n"
        "Click the chosen cell again to let it go; sending 0 lets it go too. A move that cannot "
        "be made gives you a fresh go. Units that enter an empty cell of nobody's simply take "
        "it.");
    moving.Before = ExampleBoard(".1 .2 | a5 .0 | ~ .3");
    // From column 0, row 1, which is a5, to its right neighbour .0. Three go and two stay, so the
    // example also shows the words for units left behind.
    PlayMove(moving, 0, 1, 1, 1, 3, "Three of five units sent into an empty cell. ");

    RulePage& merging =
        page("Merging",
             "Units sent to a cell of your own join the units there. A cell holds at most 9: the "
             "units that do not fit stay where they were. A cell of 9 takes no more.");
    merging.Before = ExampleBoard(".1 .2 | a9 a6 | ~ .3");
    // The target has room for 3 of the 9 units, so it fills to 9 and 6 stay at the source. This
    // brings out the longer merge text.
    PlayMove(merging, 0, 1, 1, 1, 9, "Nine units sent onto a cell of 6. ");

    RulePage& attacking = page(
        "Attacking",
        "Units sent to a cell of another seat, or of nobody, attack it. The stronger side keeps "
        "the difference plus two units: when the attackers are more, the cell is theirs; when "
        "the defenders are more, the attackers are lost and the defenders regroup.\n\n"
        "A single unit against a stack of 9 is simply lost.");
    attacking.Before = ExampleBoard(".3 .2 .4 | a9 b5 .1 | ~ .0 b6");
    // The difference of 7 and 5 is 2, and two more make 4 units that hold the cell; 2 of the 9
    // stay behind.
    PlayMove(attacking, 0, 1, 1, 1, 7, "Seven units from a cell of 9 against Red's 5. ");

    RulePage& forts = page(
        "Forts and ties",
        "Choose a cell of 8 or more units and pick Special > Build Fort: 8 of its units become a "
        "fort, and that is your go. A fort counts as two more defenders, for whoever holds the "
        "cell; a captured fort serves its new owner.\n\n"
        "When the attackers equal the defence, one unit survives on each side: the attacker's "
        "goes back, and the cell keeps its owner with one unit.");
    // The star marks a fort. Its 2 units count as 4 in defence, so the 4 sent below meet an equal
    // force and the page shows a tie. Another count would show a capture or a repulse instead.
    forts.Before = ExampleBoard(".3 .2 .4 | a9 b2* .1 | ~ .0 b6");
    PlayMove(forts, 0, 1, 1, 1, 4, "Four units against Red's fort of 2. ");

    RulePage& water =
        page("Reclaiming water",
             "A full stack of 9 sent into water is used up and turns the water into land of yours, "
             "empty at first. Fewer than 9 cannot.");
    water.Before = ExampleBoard(".1 .2 | a9 ~ | ~ .3");
    // The intro is empty because the outcome's words make a full sentence alone. The count has to
    // be the full 9, or the page would show a refusal.
    PlayMove(water, 0, 1, 1, 1, 9, "");

    RulePage& reinforcing =
        page("Reinforcement",
             "After every fifth round each seat receives new units: one for every five cells it "
             "holds, and one more. They go to its weakest cells first, a unit at a time, and never "
             "above 9 on a cell; what finds no room is lost.");
    // Yellow holds 13 cells here: 13 / 5 gives 2, and one more makes 3 units. The cells of 0, 0, 1
    // and 2 have ample room, so nothing is lost.
    reinforcing.Before = ExampleBoard(
        "a9 a0 a9 a2 | "
        "a9 a9 a1 a9 | "
        "a9 a0 a9 .4 | "
        "a9 ~  a9 .2");
    reinforcing.After = CopyBoard(*reinforcing.Before);
    reinforcing.After->Reinforce();
    // The units received are measured as the growth of Yellow's total. That equals the number
    // granted only while they all find room, so a drawing with fuller cells would print less.
    reinforcing.Example =
        "Yellow holds " + Number(reinforcing.Before->GetPlayerLand(0)) + " cells and receives " +
        Number(TotalUnits(*reinforcing.After, 0) - TotalUnits(*reinforcing.Before, 0)) + " units.";

    // The returned reference is dropped, as this page is words only and keeps its null boards.
    page("The computer",
         "Player > Computer hands the seat whose go it is to the computer, and back again. A "
         "computer seat always sends a whole stack, and plays with one of three tempers, drawn "
         "when the seat is made and kept from then on:\n\n"
         "- one in five gathers: it joins small stacks of its own into larger ones first;\n"
         "- three in five attack: it sends a stack against a neighbour it outnumbers;\n"
         "- one in five plans: every move comes from its weighing of the whole board.\n\n"
         "A computer seat that finds no move waits for you to move for it with the mouse.");

    // Also words only. Like the pages before it, it takes its place in the order from where this
    // call stands.
    page("Saving and loading",
         "File > Save (Ctrl+S) writes the game into a file, in the Save folder unless you choose "
         "another; a game can be saved once every start is placed and until it is won. File > "
         "Load (Ctrl+L) reads a saved game back and plays on from there.\n\n"
         "A saved game keeps the board with its forts, the round, whose go it is, and the seats "
         "with their names, colours and whether the computer plays them; computer seats draw "
         "new tempers.");
    return pages;
}
