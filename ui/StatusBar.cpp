// The status bar: the round, whose go it is or who has won, and each seat's units and land.
#include <algorithm>
#include <string>

#include "ui/Quorvane.h"
#include "vcl/Controls.h"

void TMain::UpdateStatusBar() {
    StatusBar->SetPanelText(0, "Turn: " + std::to_string(Turn));
    // Names have no length limit and may hold any character, so the texts are joined, never
    // formatted.
    if (CurrentPlayer >= 0 && CurrentPlayer < static_cast<int>(Players.size()) &&
        Players[CurrentPlayer]) {
        const std::string& name = Players[CurrentPlayer]->GetName();
        StatusBar->SetPanelText(
            1, GameState == gsGameOver ? name + " Has Won!" : "It is " + name + "'s Go");
    }
    // Panels of seats beyond NumPlayers keep what they last showed.
    for (int i = 0; i < std::min(NumPlayers, Units::MaxPlayers); ++i) {
        if (!Players[i]) {
            continue;
        }
        const std::string& name = Players[i]->GetName();
        StatusBar->SetPanelText(2 + 2 * i,
                                name + "'s Units: " + std::to_string(GameUnits->GetPlayerUnits(i)));
        StatusBar->SetPanelText(3 + 2 * i,
                                name + "'s Land: " + std::to_string(GameUnits->GetPlayerLand(i)));
    }
}
