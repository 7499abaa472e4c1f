// File > Save and File > Load: the dialogs, the files, and what the window shows of a loaded game.
#include <utility>

#include "files/FileStore.h"
#include "game/SavedGame.h"
#include "ui/follow/PlayFollower.h"
#include "ui/guide/Guide.h"
#include "ui/window/MainWindow.h"
#include "vcl/Files.h"

namespace {

const char* const SaveFolder = "Save";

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

void MainWindow::FileSaveClick() {
    if (!Played.InProgress()) {
        Guide_->SaveRefused();
        Application->ShowError(Guide_->HintLineText() + ".");
        return;
    }
    PrepareGameDialog(SaveDialog, "Save Game");
    ForceDirectories(SaveDialog.InitialDir);
    if (!SaveDialog.Execute()) {
        return;
    }
    SaveGame(SaveDialog.FileName);
}

bool MainWindow::SaveGame(const std::string& path) {
    // The whole file is built first and then put in place at once, so the old one survives any
    // failure.
    const std::string bytes = EncodeSavedGame(Played);
    std::string reason;
    if (!WriteSavedFile(path, bytes, reason)) {
        Application->ShowError("'" + path + "' could not be saved: " + reason);
        return false;
    }
    Guide_->Saved(path);
    return true;
}

void MainWindow::FileLoadClick() {
    PrepareGameDialog(LoadDialog, "Load Game");
    if (!LoadDialog.Execute()) {
        return;
    }
    LoadGame(LoadDialog.FileName);
}

bool MainWindow::LoadGame(const std::string& path) {
    // The whole file is checked before anything of the running game changes.
    const LoadedFile file = ReadGameFile(path);
    if (file.Failure == LoadedFile::Fault::CannotOpen) {
        Application->ShowError("'" + path + "' could not be opened: " + file.Reason);
        return false;
    }
    if (!file.Game) {
        Application->ShowError(NotASavedGameText(path));
        return false;
    }
    LastChange = {};
    Played.Load(*file.Game);
    Board.FitCells();
    Guide_->GameBegan(false);
    Redraw(true);
    Follow->GameReplaced();
    return true;
}
