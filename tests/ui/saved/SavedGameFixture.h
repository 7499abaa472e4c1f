// The main window of the saved game tests, activated, in a scratch working folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/SavedGames.h"
#include "game/Game.h"
#include "ui/window/MainWindow.h"

// What a file dialog was set to when it was shown.
struct ShownDialog {
    std::string Title, DefaultExt, FileName, Filter, InitialDir;
    bool InitialDirExisted;
};

class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts a running game into the window: seats of the given types, named "Seat0".., on the
    // board drawn as text, with the header's turn, state, selection and current seat.
    void StartGame(const SavedHeader& header, const std::vector<PlayerType>& types,
                   const std::string& board);
    // The bytes the running game would be saved as.
    std::string SavedForm() const { return EncodeSavedGame(G); }

    std::string Path(const std::string& name) const { return (Dir / name).string(); }
    static std::string ReadFile(const std::string& path);
    static void WriteFile(const std::string& path, const std::string& bytes);
    // Names in the scratch folder, sorted.
    std::vector<std::string> FolderEntries(const std::string& folder) const;

    std::filesystem::path Dir;
    std::filesystem::path OldDir;
    Game G;
    std::unique_ptr<MainWindow> Main;
    std::optional<std::string> Answer;  // what the next file dialog returns; nullopt: Cancel
    std::vector<ShownDialog> Dialogs;
};
