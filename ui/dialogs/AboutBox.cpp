// TAboutForm: its layout and its OK button.
#include "ui/dialogs/AboutBox.h"

namespace {

const TFormSpec AboutFormLayout = {
    "AboutForm",
    "Quorvane",
    282,
    146,
    156,
    191,
    11,
    {
        // name, kind, left, top, width, height, caption or lines, tab order, flags
        {"OkButton", ckButton, 8, 128, 129, 33, "OK", 0, cfDefault | cfCancel},
        {"AboutText", ckMemo, 0, 8, 145, 113,
         "Version 0.9a\n"
         "\n"
         "By the Quorvane developers\n"
         "\n"
         "Comments, bug reports,\n"
         "ideas, and offers of help to:\n"
         "\n"
         "the Quorvane issue tracker",
         1, cfCentred},
    },
};

}  // namespace

TAboutForm::TAboutForm(TForm* owner) : Owner(owner) {
    Build(AboutFormLayout);
    OkButton = Find<TButton>("OkButton");
    AboutText = Find<TMemo>("AboutText");
    OkButton->OnClick = [this](TObject*) { Close(); };
}
