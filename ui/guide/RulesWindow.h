// TRulesWindow: the rules of the game, a page per topic, each with its example boards.
#pragma once

#include <functional>
#include <vector>

#include "ui/guide/RulePages.h"
#include "vcl/Forms.h"

class TCanvas;

// Draws board with its top-left corner at (left, top) in cells of cell pixels, as the game's
// board is drawn.
using BoardPainter =
    std::function<void(TCanvas& canvas, const GameBoard& board, int left, int top, int cell)>;

// The game's own board picture, each board shown as a game holding it with no source chosen.
BoardPainter GameBoardPainter();

class TRulesWindow : public TForm {
public:
    TRulesWindow(BoardPainter painter, TForm* owner);

    void TopicClick(TObject* Sender);
    void CloseClick(TObject* Sender);
    void ShowPage(int index);
    int PageIndex() const { return Shown; }
    const std::vector<RulePage>& Pages() const { return Content; }

    TForm* const Owner;

    // Components of the layout (owned by the form).
    TListBox* Topics = nullptr;
    TMemo* RuleText = nullptr;
    TImage* Example = nullptr;
    TMemo* ExampleText = nullptr;
    TButton* CloseButton = nullptr;

private:
    static const TFormSpec Layout;
    void DrawExample(const RulePage& page);
    BoardPainter Painter;
    std::vector<RulePage> Content;
    int Shown = -1;
};
