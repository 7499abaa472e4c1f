// TPlayerNameBox: the modal box that renames the seat whose go it is.
#pragma once

#include <optional>
#include <string>

#include "vcl/Forms.h"

class TPlayerNameBox : public TForm {
public:
    // Shows the name; Ok takes the whole text unless it is empty.
    TPlayerNameBox(const std::string& name, TForm* owner);

    // The name Ok took; none after the close box or an Ok on an empty text.
    const std::optional<std::string>& ChosenName() const { return Chosen; }

    TForm* const Owner;

    // Components of the layout (owned by the form).
    TEdit* NameText = nullptr;
    TButton* OkButton = nullptr;

private:
    static const TFormSpec Layout;
    void OkButtonClick();

    std::optional<std::string> Chosen;
};
