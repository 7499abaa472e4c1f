// TPlayerColourBox: the modal box that recolours the seat whose go it is.
#pragma once

#include <optional>

#include "vcl/Forms.h"

class TPlayerColourBox : public TForm {
public:
    // Opens with the colour selected.
    TPlayerColourBox(int colour, TForm* owner);

    // The colour index Ok took; none after the close box or an Ok with nothing selected.
    std::optional<int> ChosenColour() const { return Chosen; }

    TForm* const Owner;

    // Components of the layout (owned by the form).
    TListBox* ColourList = nullptr;
    TButton* OkButton = nullptr;

private:
    static const TFormSpec Layout;
    void OkButtonClick();

    std::optional<int> Chosen;
};
