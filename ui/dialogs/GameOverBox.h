// TGameOverBox: the box that announces the winner, with a new game one click away.
#pragma once

#include <functional>
#include <string>

#include "vcl/Forms.h"

class TGameOverBox : public TForm {
public:
    // moves below 0: not known (a game loaded from a file).
    TGameOverBox(const std::string& winner, int rounds, int moves, TForm* owner);

    // New Game closes the box with mrOk and then calls OnNewGame; Close, Escape and the close
    // box close it with mrCancel.
    void NewGameClick(TObject* Sender);
    void CloseClick(TObject* Sender);
    // Chart shows the chart of the game and leaves the box open.
    void ChartClick(TObject* Sender);

    std::function<void()> OnNewGame;
    std::function<void()> OnChart;

    TForm* const Owner;

    // Components of the layout (owned by the form).
    TLabel* WinnerText = nullptr;
    TLabel* PlayedText = nullptr;
    TButton* NewGameButton = nullptr;
    TButton* ChartButton = nullptr;
    TButton* CloseButton = nullptr;

private:
    static const TFormSpec Layout;
};

// "after 1 round and 12 moves"; "after 3 rounds" where the moves are not known.
std::string PlayedFor(int rounds, int moves);
