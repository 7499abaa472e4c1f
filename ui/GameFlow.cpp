// Board input, the turn state machine, the computer driver and File > New.
#include "ui/Quorvane.h"

int ComputerIdle = 1;

void TMain::MouseDownCB(TObject*, TMouseButton, TShiftState, int, int) {}
void TMain::PlaceClick(TObject*, int, int) {}
bool TMain::ValidStart(int, int) const { return false; }
void TMain::MoveClick(TObject*, int, int) {}
void TMain::ShowCellUnits(int, int) {}
void TMain::EndOfGo() {}
void TMain::SkipPlayersOut() {}
TRect TMain::NeighbourRect(int, int) const { return {}; }
void TMain::SetCellGeometry() {}
void TMain::IdleCB(TObject*, bool&) {}
void TMain::New_CB(TObject*) {}
