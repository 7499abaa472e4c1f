// TAboutForm: its layout and its OK button.
#include "ui/dialogs/AboutBox.h"

const TFormSpec TAboutForm::Layout = {
    "AboutForm",
    "Quorvane",
    282,
    146,
    156,
    191,
    11,
    {
        // name, kind, left, top, width, height, caption or lines, tab order, flags, font, item
        // height, binding
        {"OkButton", ckButton, 8, 128, 129, 33, "OK", 0, cfDefault | cfCancel, 0, 0,
         Bind(&TAboutForm::OkButton, &TAboutForm::OkClick)},
        {"AboutText", ckMemo, 0, 8, 145, 113,
         "Version 0.9a\n"
         "\n"
         "By the Quorvane developers\n"
         "\n"
         "Comments, bug reports,\n"
         "ideas, and offers of help to:\n"
         "\n"
         "the Quorvane issue tracker",
         1, cfCentred, 0, 0, Bind(&TAboutForm::AboutText)},
    },
};

TAboutForm::TAboutForm(TForm* owner) : Owner(owner) {
    Build(Layout);
}
