// The main window of the saved game tests, activated, in a scratch working folder.
#include "SavedGameFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/TestSupport.h"

// Each test runs in a new temporary directory that is also the process's working folder. SetUp
// creates it, routes file dialogs to a recorder that replies with Answer, then shows the window;
// StartGame replaces the position in G and paints it at once. TearDown destroys the window, swaps
// the recorder out, restores the old working folder and deletes the scratch one.
void SavedGameTest::SetUp() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "quorvane-saved-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so pattern holds the real folder name
    // only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
    OldDir = std::filesystem::current_path();
    std::filesystem::current_path(Dir);

    // The chooser captures this and outlives the test body, so TearDown has to replace it before
    // the fixture is destroyed.
    TFileDialog::SetChooser([this](const TFileDialog& d) {
        Dialogs.push_back({d.Title, d.DefaultExt, d.FileName, d.Filter, d.InitialDir,
                           std::filesystem::is_directory(d.InitialDir)});
        return Answer;
    });
    Main = std::make_unique<MainWindow>(G);
    Main->Show();
    test::ProcessEvents();
    ASSERT_TRUE(Main->Activated());
    test::TakeMessages();
}

void SavedGameTest::TearDown() {
    Main.reset();
    TFileDialog::SetChooser([](const TFileDialog& d) -> std::optional<std::string> {
        test::RecordMessage("unanswered file dialog: " + d.Title);
        return std::nullopt;
    });
    test::ProcessEvents();
    // Step out first: the scratch folder is the current one until here, and it is deleted next.
    std::filesystem::current_path(OldDir);
    std::filesystem::remove_all(Dir);
}

void SavedGameTest::StartGame(const SavedHeader& header, const std::vector<PlayerType>& types,
                              const std::string& board) {
    GamePosition position;
    position.Seats = MakeSeats(types);
    position.SeatCount = static_cast<int>(types.size());
    // BoardFromText throws on a board that breaks the invariants, so the pointer is never null
    // here.
    position.Board = *BoardFromText(board, position.SeatCount);
    position.Round = header.Round;
    position.State = header.State;
    position.Selection = {header.SelX, header.SelY};
    position.CurrentSeat = header.CurrentSeat;
    G.SetPosition(std::move(position));
    Main->View().FitCells();
    Main->View().Invalidate(true);
    Main->OnPaint(Main.get());
}

std::string SavedGameTest::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, just like an empty file.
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
    // directory_iterator promises no order, so sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}
