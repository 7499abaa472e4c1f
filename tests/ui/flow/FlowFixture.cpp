// The game flow tests' main window and their ways of clicking and idling.
#include "FlowFixture.h"

#include "players/HumanPlayer.h"
#include "support/TestSupport.h"
#include "vcl/Forms.h"

void FlowTest::SetUp() {
    Main = std::make_unique<TMain>();
    // The tests make every idle call themselves, so none comes from the message loop.
    Application->OnIdle = nullptr;
    test::TakeMessages();
    ComputerIdle = 1;
    Main->FormActiveCB(Main.get());
}

void FlowTest::TearDown() {
    Application->OnIdle = nullptr;
    Main.reset();
    ComputerIdle = 1;
}

void FlowTest::StartGame(const std::string& board, int seats) {
    Main->GameUnits = BoardFromText(board, seats);
    Main->MapWidth = Main->GameUnits->GetWidth();
    Main->MapHeight = Main->GameUnits->GetHeight();
    Main->NumPlayers = seats;
    for (int i = 0; i < 4; ++i) {
        Seat(i, std::make_unique<HumanPlayer>(i, i, "Player " + std::to_string(i + 1)));
    }
    Main->CellWidth = Cell;
    Main->CellHeight = Cell;
    Main->CurrentPlayer = 0;
    Main->Turn = 0;
    Main->GameState = gsChooseFrom;
}

void FlowTest::ClickPixel(int X, int Y) {
    Application->Dispatch([&] { Main->MouseDownCB(Main->Board, mbLeft, 0, X, Y); });
}

void FlowTest::Move(int fromX, int fromY, int toX, int toY, const std::string& count) {
    Click(fromX, fromY);
    Main->NumberOfUnits->SetText(count);
    Click(toX, toY);
}

void FlowTest::Idle() {
    Application->Dispatch([&] {
        bool done = true;
        Main->IdleCB(Main.get(), done);
        EXPECT_TRUE(done);
    });
}
