// TPlayerNameBox: the modal box that renames the seat whose go it is.
#pragma once

#include "vcl/Forms.h"

class Player;

class TPlayerNameBox : public TForm {
public:
    // Shows the player's name; Ok gives the player the whole text unless it is empty.
    TPlayerNameBox(Player* player, TForm* owner);

    void OkPlayerNameClick(TObject* Sender);

    TForm* const Owner;

    // Components of the layout (owned by the form).
    TEdit* PlayerNameText;
    TButton* OkPlayerName;

private:
    Player* const Edited;
};
