// The main window of the saved game tests, activated, in a scratch working folder.
#include "SavedGameFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/TestSupport.h"

void SavedGameTest::SetUp() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvane-saved-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
    OldDir = std::filesystem::current_path();
    std::filesystem::current_path(Dir);

    TFileDialog::SetChooser([this](const TFileDialog& d) {
        Dialogs.push_back({d.Title, d.DefaultExt, d.FileName, d.Filter, d.InitialDir,
                           std::filesystem::is_directory(d.InitialDir)});
        return Answer;
    });
    Main = std::make_unique<TMain>();
    Main->Show();
    test::ProcessEvents();
    ASSERT_TRUE(Main->Activated);
    test::TakeMessages();
}

void SavedGameTest::TearDown() {
    Main.reset();
    TFileDialog::SetChooser([](const TFileDialog& d) -> std::optional<std::string> {
        test::RecordMessage("unanswered file dialog: " + d.Title);
        return std::nullopt;
    });
    test::ProcessEvents();
    std::filesystem::current_path(OldDir);
    std::filesystem::remove_all(Dir);
}

void SavedGameTest::StartGame(const SavedHeader& header, const std::vector<int>& types,
                              const std::string& board) {
    SeatArray seats = MakeSeats(types);
    for (std::size_t i = 0; i < types.size(); ++i) {
        Main->Players[i] = std::move(seats[i]);
    }
    Main->NumPlayers = static_cast<int>(types.size());
    Main->GameUnits = BoardFromText(board, Main->NumPlayers);
    Main->MapWidth = Main->GameUnits->GetWidth();
    Main->MapHeight = Main->GameUnits->GetHeight();
    Main->Turn = header.Turn;
    Main->GameState = header.GameState;
    Main->SelX = header.SelX;
    Main->SelY = header.SelY;
    Main->CurrentPlayer = header.CurrentPlayer;
    Main->SetCellGeometry();
    Main->NeedsRedraw = true;
    Main->FullRedraw = true;
    Main->PaintCB(Main.get());
}

std::string SavedGameTest::SavedForm() const {
    const SavedHeader header{Main->Turn, Main->MapHeight, Main->MapWidth,   Main->GameState,
                             Main->SelX, Main->SelY,      Main->NumPlayers, Main->CurrentPlayer};
    return EncodeSavedGame(header, Main->Players, *Main->GameUnits);
}

std::string SavedGameTest::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SavedGameTest::WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> SavedGameTest::FolderEntries(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Dir / folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
