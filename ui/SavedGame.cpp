// File > Save and File > Load.
#include "ui/Quorvane.h"

#include <utility>

#include "game/SavedFileStore.h"
#include "ui/SavedGameFile.h"
#include "vcl/Files.h"

namespace {

const char* const SaveFolder = "Save";

// A little room above the largest valid file, so that a longer one is refused unread.
constexpr std::size_t ReadLimit = MaxSavedGameBytes + 1;

void PrepareGameDialog(TFileDialog& dialog, const std::string& title) {
    dialog.Title = title;
    dialog.DefaultExt = "QVG";
    dialog.Filter = "Save Game|*.QVG";
    dialog.InitialDir = JoinPath(CurrentDir(), SaveFolder);
    // After a choice the dialog proposes that file again, as it would on its own.
    if (dialog.FileName.empty()) {
        dialog.FileName = "Quorvane";
    }
}

}  // namespace

void TMain::Save_CB(TObject*) {
    if (GameState == gsNoGame || GameState == gsPlacing || GameState == gsGameOver) {
        return;
    }
    PrepareGameDialog(SaveGameDialog, "Save Game");
    ForceDirectories(SaveGameDialog.InitialDir);
    if (!SaveGameDialog.Execute()) {
        return;
    }
    WriteGame(SaveGameDialog.FileName);
}

bool TMain::WriteGame(const std::string& path) {
    const SavedHeader header{Turn, MapHeight, MapWidth,   GameState,
                             SelX, SelY,      NumPlayers, CurrentPlayer};
    // The whole file is built first and then put in place at once, so the old one survives any
    // failure.
    const std::string bytes = EncodeSavedGame(header, Players, *GameUnits);
    std::string reason;
    if (!WriteSavedFile(path, bytes, reason)) {
        Application->ShowError("'" + path + "' could not be saved: " + reason);
        return false;
    }
    return true;
}

void TMain::Load_CB(TObject*) {
    PrepareGameDialog(LoadGameDialog, "Load Game");
    if (!LoadGameDialog.Execute()) {
        return;
    }
    LoadGame(LoadGameDialog.FileName);
}

bool TMain::LoadGame(const std::string& path) {
    std::string bytes;
    const ReadResult read = ReadSavedFile(path, ReadLimit, bytes);
    if (read == ReadResult::CannotOpen) {
        return false;
    }
    // The whole file is checked before anything of the running game changes.
    SavedGame loaded;
    if (read != ReadResult::Ok || !DecodeSavedGame(bytes, loaded)) {
        Application->ShowError("'" + path + "' is not a saved game that can be loaded.");
        return false;
    }

    const SavedHeader& header = loaded.Header;
    Turn = header.Turn;
    MapHeight = header.MapHeight;
    MapWidth = header.MapWidth;
    GameState = header.GameState;
    SelX = header.SelX;
    SelY = header.SelY;
    NumPlayers = header.NumPlayers;
    CurrentPlayer = header.CurrentPlayer;
    // Seats from NumPlayers on keep the players they held.
    for (int i = 0; i < NumPlayers; ++i) {
        Players[i] = MakeSavedPlayer(loaded.Seats[i]);
    }
    GameUnits = std::move(loaded.Board);

    SetCellGeometry();
    if (Players[CurrentPlayer]->GetType() == ptComputer) {
        GameState = gsComputerFrom;
    }
    NeedsRedraw = true;
    FullRedraw = true;
    PaintCB(this);
    if (GameState != gsGameOver) {
        GameState = Players[CurrentPlayer]->TakeTurn(GameUnits.get());
    }
    return true;
}
