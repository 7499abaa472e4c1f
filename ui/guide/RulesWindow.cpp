// TRulesWindow: its layout, the topic list and the example pictures.
#include "ui/guide/RulesWindow.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "game/Game.h"
#include "players/HumanPlayer.h"
#include "ui/board/BoardView.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"

namespace {

constexpr int ExampleWidth = 470;
constexpr int ExampleHeight = 160;
constexpr int ExampleCell = 30;
// The text box starts at 8, so this height ends it at 180, 6 pixels above the picture at 186. The
// taller height below ends at 392, level with the caption (352 + 40) and with the topic list.
constexpr int RuleTextHeight = 172;
// A page without an example gives the text the room of the picture and its caption too.
constexpr int RuleTextHeightAlone = 384;
constexpr TColor Background = RGBColor(0, 0, 0);
constexpr TColor ArrowColour = RGBColor(255, 255, 255);

}  // namespace

const TFormSpec TRulesWindow::Layout = {
    "RulesWindow",
    "How to Play",
    120,
    80,
    680,
    470,
    11,
    {
        // name, kind, left, top, width, height, caption, tab order, flags, font pixels, item
        // height, binding
        {"Topics", ckListBox, 8, 8, 170, 384, "", 0, cfNone, 13, 20,
         Bind(&TRulesWindow::Topics, &TRulesWindow::TopicClick)},
        {"RuleText", ckMemo, 188, 8, ExampleWidth, RuleTextHeight, "", 1, cfReadOnly, 13, 0,
         Bind(&TRulesWindow::RuleText)},
        {"Example", ckImage, 188, 186, ExampleWidth, ExampleHeight, "", -1, cfNone, 0, 0,
         Bind(&TRulesWindow::Example)},
        {"ExampleText", ckMemo, 188, 352, ExampleWidth, 40, "", 2, cfReadOnly, 13, 0,
         Bind(&TRulesWindow::ExampleText)},
        {"CloseButton", ckButton, 568, 402, 90, 25, "Close", 3, cfDefault | cfCancel, 0, 0,
         Bind(&TRulesWindow::CloseButton, &TRulesWindow::CloseClick)},
    },
};

namespace {

// Splits at each newline and keeps empty lines: "a\nb" gives "a" and "b", a trailing newline adds
// an empty last line, and empty text still gives one empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no newline left, find gives npos, which min turns into the text's end; start then
        // passes the size and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A form never shown, whose image the game's board view draws into.
class ExampleHost : public TForm {
public:
    ExampleHost() {
        Build({"ExampleHost",
               "",
               0,
               0,
               400,
               400,
               11,
               {{"Board", ckImage, 0, 0, 360, 360, "", -1, cfNone, 0, 0,
                 Bind(&ExampleHost::Board)}}});
    }
    TImage* Board = nullptr;
};

}  // namespace

BoardPainter GameBoardPainter() {
    // Shared because std::function needs a callable it can copy: the copies draw through one host,
    // which lives as long as the last of them.
    auto host = std::make_shared<ExampleHost>();
    return [host](TCanvas& canvas, const GameBoard& board, int left, int top, int cell) {
        const int width = board.GetWidth() * cell;
        const int height = board.GetHeight() * cell;
        // A board too big for the hidden image is not drawn at all, rather than cut off. At 30
        // pixels a cell, 360 pixels hold 12 by 12 cells.
        if (width > host->Board->ClientWidth() || height > host->Board->ClientHeight()) {
            return;
        }
        GamePosition position;
        position.Board = board;
        // A position gets at least two seats, even when the example's board has fewer players. The
        // loop below fills every seat up to MaxSeats, whatever this count is.
        position.SeatCount = std::max(board.GetNumPlayers(), 2);
        // The dialogs' first colours, seat by seat: Yellow, Red, Gray, Pink.
        for (int seat = 0; seat < MaxSeats; ++seat) {
            position.Seats[static_cast<std::size_t>(seat)] =
                std::make_unique<HumanPlayer>(seat, seat, "Player " + std::to_string(seat + 1));
        }
        position.Selection = {-1, -1};
        // Made afresh for each drawing, so no example leaves state behind for the next. The view
        // refers to the game and, declared after it, is destroyed before it.
        Game game;
        game.SetPosition(std::move(position));
        BoardView view(*host->Board, game);
        view.SetUp();
        view.SetCellSize(cell);
        view.Invalidate(true);
        view.Paint();
        // Only the cells: the land bar and the turn marker lie right of them.
        canvas.CopyRect({left, top, left + width, top + height}, *view.Picture(),
                        {0, 0, width, height});
    };
}

TRulesWindow::TRulesWindow(BoardPainter painter, TForm* owner)
    : Owner(owner), Painter(std::move(painter)), Content(RulePages()) {
    // Build sets the component pointers through the Bind entries, so it must come before Topics
    // and the other controls are used.
    Build(Layout);
    std::vector<std::string> titles;
    for (const RulePage& page : Content) {
        titles.push_back(page.Title);
    }
    Topics->SetItems(titles);
    ShowPage(0);
}

void TRulesWindow::TopicClick(TObject*) {
    ShowPage(Topics->ItemIndex());
}

void TRulesWindow::CloseClick(TObject*) {
    Close();
}

// Shared by the constructor, the topic list and outside callers. An index outside the pages
// changes nothing, so with no pages Shown stays -1.
void TRulesWindow::ShowPage(int index) {
    if (index < 0 || index >= static_cast<int>(Content.size())) {
        return;
    }
    Shown = index;
    // After a click the list is already at this index; only a call from elsewhere has to move its
    // highlight.
    if (Topics->ItemIndex() != index) {
        Topics->SetItemIndex(index);
    }
    const RulePage& page = Content[static_cast<std::size_t>(index)];
    // The board before decides whether there is an example: without it the picture and caption are
    // hidden and the text takes their room.
    const bool example = page.Before != nullptr;
    RuleText->SetBounds(RuleText->Left(), RuleText->Top(), RuleText->Width(),
                        example ? RuleTextHeight : RuleTextHeightAlone);
    Example->SetVisible(example);
    ExampleText->SetVisible(example);
    RuleText->SetLines(Lines(page.Text));
    ExampleText->SetLines(Lines(page.Example));
    DrawExample(page);
}

// The board before on the left and, where the rule changed it, an arrow and the board after.
void TRulesWindow::DrawExample(const RulePage& page) {
    TCanvas& canvas = *Example->Canvas();
    canvas.Pen.Color = Background;
    canvas.Brush.Color = Background;
    // Pen and brush share the background colour, so no outline shows; the extra pixel makes sure
    // the last column and row are cleared too.
    canvas.Rectangle(0, 0, canvas.Width() + 1, canvas.Height() + 1);
    if (!page.Before || !Painter) {
        Example->Repaint();
        return;
    }
    const int boardWidth = page.Before->GetWidth() * ExampleCell;
    const int boardHeight = page.Before->GetHeight() * ExampleCell;
    // Centres the example. For 3 by 3 boards, 90 pixels a side, top is (160 - 90) / 2 = 35, total
    // is 2 * 90 + 60 = 240 and left is (470 - 240) / 2 = 115. A larger example starts at 0 instead
    // of a negative offset.
    const int top = std::max((ExampleHeight - boardHeight) / 2, 0);
    const int arrow = 60;
    const int total = page.After ? 2 * boardWidth + arrow : boardWidth;
    const int left = std::max((ExampleWidth - total) / 2, 0);
    Painter(canvas, *page.Before, left, top, ExampleCell);
    if (page.After) {
        // An arrow of boxes: a shaft and a head narrowing to its point.
        canvas.Pen.Color = ArrowColour;
        canvas.Brush.Color = ArrowColour;
        // The arrow keeps 12 pixels clear of both boards. With left 115, top 35 and boards of 90,
        // the shaft runs from 217 to 245 at height 80 and the point is at 253.
        const int middle = top + boardHeight / 2;
        const int shaftLeft = left + boardWidth + 12;
        const int point = left + boardWidth + arrow - 12;
        canvas.Rectangle(shaftLeft, middle - 2, point - 8, middle + 2);
        // Ten strips one pixel wide, each two pixels shorter than the last, from 20 high down to
        // 2. The first begins two pixels before the shaft ends, so no gap shows.
        for (int i = 0; i < 10; ++i) {
            canvas.Rectangle(point - 10 + i, middle - 10 + i, point - 9 + i, middle + 10 - i);
        }
        // The second board is placed by the first one's width and top, so the layout counts on
        // both being the same size.
        Painter(canvas, *page.After, left + boardWidth + arrow, top, ExampleCell);
    }
    Example->Repaint();
}
