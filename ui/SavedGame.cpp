// File > Save and File > Load.
#include "ui/Quorvane.h"

void TMain::Save_CB(TObject*) {}
bool TMain::WriteGame(const std::string&) { return false; }
void TMain::Load_CB(TObject*) {}
bool TMain::LoadGame(const std::string&) { return false; }
