// The play tests' main window and their ways of clicking and idling.
#include "FlowFixture.h"

#include "support/TestSupport.h"
#include "vcl/Forms.h"

void FlowTest::SetUp() {
    Main = std::make_unique<MainWindow>(G);
    // The tests make every idle call themselves, so none comes from the message loop.
    Application->OnIdle = nullptr;
    test::TakeMessages();
    Main->OnActivate(Main.get());
}

void FlowTest::TearDown() {
    Application->OnIdle = nullptr;
    Main.reset();
}

void FlowTest::StartGame(GamePosition position) {
    G.SetPosition(std::move(position));
    Main->View().SetCellSize(CellPixels);
}

void FlowTest::ClickPixel(int X, int Y) {
    Application->Dispatch(
        [&] { Main->BoardImage->OnMouseDown(Main->BoardImage, mbLeft, 0, X, Y); });
}

void FlowTest::Play(int fromX, int fromY, int toX, int toY, const std::string& count) {
    Click(fromX, fromY);
    Main->CountBox->SetText(count);
    Click(toX, toY);
}

void FlowTest::Idle() {
    Application->Dispatch([&] { Main->Idle(); });
}

std::vector<TColor> FlowTest::Screen() const {
    TCanvas& screen = *Main->BoardImage->Canvas();
    std::vector<TColor> pixels;
    for (int x = 0; x < screen.Width(); x += 3) {
        for (int y = 0; y < screen.Height(); y += 3) {
            pixels.push_back(screen.Pixel(x, y));
        }
    }
    return pixels;
}
