// The Player, Special, Options and Help menu commands, and File > Quit.
#include "ui/Quorvane.h"

void TMain::ChangeNameClick(TObject*) {}
void TMain::ChangeColourClick(TObject*) {}
void TMain::Computer1Click(TObject*) {}
void TMain::BuildFortCB(TObject*) {}
void TMain::AboutCB(TObject*) {}
void TMain::HelpCB(TObject*) {}
void TMain::Sound_CB(TObject*) {}
void TMain::Quit_CB(TObject*) {}
