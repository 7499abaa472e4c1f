// TGameOverBox: the box that announces the winner, with a new game one click away.
#pragma once

#include <string>

#include "vcl/Forms.h"

class TGameOverBox : public TForm {
public:
    TGameOverBox(const std::string& winner, int rounds, int moves, TForm* owner);

    // New Game closes the box with mrOk; Close, Escape and the close box with mrCancel.
    void NewGameClick(TObject* Sender);
    void CloseClick(TObject* Sender);

    TForm* const Owner;

    // Components of the layout (owned by the form).
    TLabel* WinnerText;
    TLabel* PlayedText;
    TButton* NewGameButton;
    TButton* CloseButton;
};

// "after 1 round and 12 moves".
std::string PlayedFor(int rounds, int moves);
