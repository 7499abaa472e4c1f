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

// A little room above the largest valid file, so that a longer one is refused unread.
constexpr std::size_t ReadLimit = MaxSavedFileBytes + 1;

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
    std::string bytes;
    std::string reason;
    const ReadResult read = ReadSavedFile(path, ReadLimit, bytes, &reason);
    if (read == ReadResult::CannotOpen) {
        Application->ShowError("'" + path + "' could not be opened: " + reason);
        return false;
    }
    // The whole file is checked before anything of the running game changes.
    const std::optional<SavedGame> saved =
        read == ReadResult::Ok ? DecodeSavedGame(bytes) : std::nullopt;
    if (!saved) {
        Application->ShowError("'" + path + "' is not a saved game that can be loaded.");
        return false;
    }
    LastChange = {};
    Played.Load(*saved);
    Board.FitCells();
    Guide_->GameBegan(false);
    Redraw(true);
    Follow->GameReplaced();
    return true;
}
