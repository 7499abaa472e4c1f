// TPlayerColourBox: the modal box that recolours the seat whose go it is.
#pragma once

#include "vcl/Forms.h"

class Player;

class TPlayerColourBox : public TForm {
public:
    // Opens with the player's colour selected; Ok gives the player the selected colour index.
    TPlayerColourBox(Player* player, TForm* owner);

    void Button1Click(TObject* Sender);

    TForm* const Owner;

    // Components of the layout (owned by the form).
    TListBox* PlayerColour;
    TButton* Button1;

private:
    Player* const Edited;
};
