// TAboutForm: the modal box with the program's version and credit.
#pragma once

#include "vcl/Forms.h"

class TAboutForm : public TForm {
public:
    explicit TAboutForm(TForm* owner);

    TForm* const Owner;

    // Components of the layout (owned by the form).
    TButton* OkButton = nullptr;
    TMemo* AboutText = nullptr;

private:
    static const TFormSpec Layout;
    void OkClick() { Close(); }
};
