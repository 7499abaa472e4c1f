// The following tests' window, their clicks, idle calls and fired waits.
#include "FollowFixture.h"

#include <QAbstractItemModel>
#include <QListView>

#include "support/TestSupport.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"

void FollowTest::SetUp() {
    Main = std::make_unique<MainWindow>(G);
    // The tests make every idle call themselves, so none comes from the message loop.
    Application->OnIdle = nullptr;
    // The pace takes ownership of the timer, so the plain pointer is kept before the move. It
    // serves the tests only while the window lives.
    auto timer = std::make_unique<HandTimer>();
    Timer = timer.get();
    Follow().Pace().SetTimer(std::move(timer));
    test::TakeMessages();
    Main->OnActivate(Main.get());
}

void FollowTest::TearDown() {
    Application->OnIdle = nullptr;
    Main.reset();
}

// The position goes in first, so that GameReplaced starts the list and marks from it, and the go
// begins last, when the follower is ready to see it.
void FollowTest::StartGame(GamePosition position) {
    G.SetPosition(std::move(position));
    Main->View().SetCellSize(CellPixels);
    Follow().GameReplaced();
    G.BeginGo();
}

void MakeComputers(GamePosition& position, const std::vector<int>& tempers) {
    for (std::size_t i = 0; i < tempers.size(); ++i) {
        position.Seats[i] = std::make_unique<TemperedComputer>(static_cast<int>(i), tempers[i]);
    }
}

// Aims at the middle of the cell: with 30 pixels a cell, (2, 1) becomes (75, 45).
void FollowTest::Click(int x, int y) {
    const int X = x * CellPixels + CellPixels / 2;
    const int Y = y * CellPixels + CellPixels / 2;
    Application->Dispatch(
        [&] { Main->BoardImage->OnMouseDown(Main->BoardImage, mbLeft, 0, X, Y); });
}

// The count is written between the clicks, since the second click makes the move.
void FollowTest::Play(int fromX, int fromY, int toX, int toY, int count) {
    Click(fromX, fromY);
    Main->CountBox->SetText(std::to_string(count));
    Click(toX, toY);
}

void FollowTest::Tick() {
    Application->Dispatch([&] { Main->Idle(); });
    Timer->FireNow();
}

// The limit ends the loop when play is held and the pending move never goes.
void FollowTest::PlayComputers(int maxTicks) {
    for (int i = 0; i < maxTicks && G.PendingMove(); ++i) {
        Tick();
    }
}

bool FollowTest::Key(int key) {
    TKeyPress press;
    press.Key = key;
    return Main->OnKeyPreview(Main.get(), press);
}

// Reads the rows through the view's model, so tests compare the text the list displays.
std::vector<std::string> FollowTest::Lines() const {
    std::vector<std::string> lines;
    QAbstractItemModel* model = Main->Following().MoveList().View()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        lines.push_back(model->index(row, 0).data().toString().toStdString());
    }
    return lines;
}
