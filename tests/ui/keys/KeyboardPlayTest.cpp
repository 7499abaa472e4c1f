// The board played from the keyboard in a shown window: the same game as the mouse gives, the
// keys left to others where the board has no use for them, the cursor and the seat marks drawn
// over the picture only.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "common/BoardText.h"
#include "common/TestGames.h"
#include "support/TestSupport.h"
#include "ui/guide/Guide.h"
#include "ui/window/MainWindow.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/Settings.h"

namespace {

constexpr int CellPixels = 30;

// Land for two start crosses and nothing else, so that placing them draws no neutral garrison
// from the random source and two games played alike stay alike.
const char* const TwoCrosses =
    "~  .0 ~  ~  ~  .0 ~ |"
    ".0 .0 .0 ~  .0 .0 .0|"
    "~  .0 ~  ~  ~  .0 ~ ";

// A main window on its own game, shown and active so that typed keys reach it.
struct Window {
    Game G;
    std::unique_ptr<MainWindow> Main = std::make_unique<MainWindow>(G);

    // Shown, it is made the active window, which typed keys reach.
    Window(GamePosition position, bool shown) {
        Application->OnIdle = nullptr;  // nothing here is a computer's to play
        Main->OnActivate(Main.get());
        if (shown) {
            Active = test::ShowActive(*Main);
        }
        Put(std::move(position));
    }
    // After the window has taken its size, which sets the cells' size too.
    void Put(GamePosition position) {
        G.SetPosition(std::move(position));
        Main->View().SetCellSize(CellPixels);
        Main->View().Invalidate(true);
        Main->OnPaint(Main.get());
    }
    bool Active = false;
    ~Window() { Application->OnIdle = nullptr; }

    void Click(Cell cell) {
        Application->Dispatch([&] {
            Main->BoardImage->OnMouseDown(Main->BoardImage, mbLeft, 0,
                                          cell.X * CellPixels + CellPixels / 2,
                                          cell.Y * CellPixels + CellPixels / 2);
        });
    }
    // What the screen shows of the board's picture and whatever is painted over it, and the
    // picture alone, as the board image holds it: as far as both reach.
    QImage Shown() const { return Main->BoardImage->Widget()->grab().toImage().copy(Common()); }
    QImage Picture() const { return Main->BoardImage->Canvas()->Image().copy(Common()); }
    QRect Common() const {
        return Main->BoardImage->Widget()->rect().intersected(
            Main->BoardImage->Canvas()->Image().rect());
    }
};

void Type(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        test::TypeKey(key);
    }
}

bool Same(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class KeyboardPlayTest : public ::testing::Test {
protected:
    void SetUp() override { test::TakeMessages(); }
    void TearDown() override { test::TakeMessages(); }
};

TEST_F(KeyboardPlayTest, KeysPlayTheGameTheMouseDoes) {
    Window keys(GameOnBoard(TwoCrosses, 2, GameState::Placing), true);
    ASSERT_TRUE(keys.Active);
    // The first arrow shows the cursor in the middle, (3, 1).
    Type({"Right", "Left", "Left", "Return"});                         // seat 0's cross at (1, 1)
    Type({"Right", "Right", "Right", "Right", "Space"});               // seat 1's at (5, 1)
    Type({"Left", "Left", "Left", "Return", "9", "Right", "Return"});  // 9 reclaim (3, 1)
    Type({"Right", "Space", "4", "Left", "Space"});  // 4 attack it and are repelled
    // Escape lets the source go; the next choice is a source again, and a merge into a full
    // cell is refused.
    Type({"Left", "Left", "Return", "Escape", "Up", "Return", "3", "Down", "Enter"});
    EXPECT_TRUE(test::TakeMessages().empty());

    Window mouse(GameOnBoard(TwoCrosses, 2, GameState::Placing), false);
    const auto count = [&](const char* n) { mouse.Main->CountBox->SetText(n); };
    mouse.Click({1, 1});
    mouse.Click({5, 1});
    mouse.Click({2, 1});
    count("9");
    mouse.Click({3, 1});
    mouse.Click({4, 1});
    count("4");
    mouse.Click({3, 1});
    mouse.Click({1, 1});
    mouse.Click({1, 1});
    mouse.Click({1, 0});
    count("3");
    mouse.Click({1, 1});

    EXPECT_EQ(BoardToText(keys.G.Board()), BoardToText(mouse.G.Board()));
    EXPECT_EQ(keys.G.Board().GetTerrain(3, 1), Terrain::Land);  // the water reclaimed
    EXPECT_EQ(keys.G.Board().GetUnits(2, 1), 0);
    EXPECT_EQ(keys.G.State(), mouse.G.State());
    EXPECT_EQ(keys.G.CurrentSeat(), mouse.G.CurrentSeat());
    EXPECT_EQ(keys.G.Round(), mouse.G.Round());
    EXPECT_EQ(keys.G.Selection(), mouse.G.Selection());
    EXPECT_EQ(keys.G.CurrentSeat(), 0);
    EXPECT_EQ(keys.G.Round(), 1);
}

TEST_F(KeyboardPlayTest, KeysTheBoardHasNoUseForGoOnToTheWindow) {
    Window w(GameOnBoard("a9 a9 ~ | ~ b9 b9", 2, GameState::ChooseFrom), true);
    ASSERT_TRUE(w.Active);
    w.Main->CountBox->SetText("");
    Type({"Escape", "4"});  // no source to let go
    EXPECT_EQ(w.G.State(), GameState::ChooseFrom);
    EXPECT_EQ(w.Main->CountBox->Text(), "4");

    // A computer seat's go: Enter and Space are not the board's (Space pauses computer play).
    GamePosition computer = GameOnBoard("a9 a9 ~ | ~ b9 b9", 2, GameState::ComputerFrom);
    computer.Seats[0] = std::make_unique<ComputerPlayer>(0, 0, "Computer");
    w.Put(std::move(computer));
    const std::string board = BoardToText(w.G.Board());
    Type({"Right", "Return", "Space"});
    EXPECT_EQ(BoardToText(w.G.Board()), board);
    EXPECT_EQ(w.G.Selection(), Cell{});
    EXPECT_TRUE(w.Main->Keys().Cursor().Shown());
}

TEST_F(KeyboardPlayTest, ACountThatIsNoNumberStopsTheMoveAndTheKeyGoesNoFurther) {
    Window w(GameOnBoard("a9 a9 .3 | ~ b9 b9", 2, GameState::ChooseFrom), true);
    ASSERT_TRUE(w.Active);
    Type({"Right"});  // the cursor shows at (1, 1)
    Type({"Up", "Return"});
    ASSERT_EQ(w.G.State(), GameState::ChooseTo);
    w.Main->CountBox->SetText("x");
    Type({"Right", "Space"});
    EXPECT_EQ(test::TakeMessages(),
              (std::vector<std::string>{"'x' is not a valid integer value."}));
    EXPECT_EQ(w.G.State(), GameState::ChooseTo);
    EXPECT_EQ(w.G.Selection(), (Cell{1, 0}));
    EXPECT_EQ(w.Main->CountBox->Text(), "x");
    EXPECT_EQ(BoardToText(w.G.Board()), "a9 a9 .3 | ~ b9 b9");
}

// The hints speak of the cell the keys point at as of the one the mouse points at, and a move of
// the mouse takes them back to the mouse's cell.
TEST_F(KeyboardPlayTest, TheHintLineFollowsTheCursorAsItFollowsThePointer) {
    TSettings().WriteBool(HintsSetting, true);
    Window w(GameOnBoard("a9 a9 .3 | ~ b9 b9", 2, GameState::ChooseFrom), true);
    ASSERT_TRUE(w.Active);
    const auto hint = [&] { return w.Main->HintLine->Caption(); };
    Type({"Right"});  // the cursor shows at (1, 1)
    EXPECT_EQ(hint(), "That cell is Player 2's: choose one of your cells");
    Type({"Up", "Return", "Right"});
    ASSERT_EQ(w.G.State(), GameState::ChooseTo);
    EXPECT_EQ(hint(), "Attack 9 against 3: captures, 8 hold it");
    w.Main->CountBox->SetText("2");
    EXPECT_EQ(hint(), "Attack 2 against 3: repelled, 2 lost, 7 stay behind");
    Type({"Down"});  // diagonal to the source
    EXPECT_EQ(hint(), "Choose a neighbour, or the same cell to let go");
    const auto pointAt = [&](Cell cell) {
        w.Main->BoardImage->OnMouseMove(w.Main->BoardImage, 0, cell.X * CellPixels + 1,
                                        cell.Y * CellPixels + 1);
    };
    pointAt({0, 0});
    EXPECT_EQ(hint(), "That cell is full: 9 units already");
    Type({"Up"});  // the keys again: back to the cursor, now on the neutral cell
    EXPECT_EQ(hint(), "Attack 2 against 3: repelled, 2 lost, 7 stay behind");
}

// Nothing is painted over the picture until the keyboard is used or the marks are asked for; a
// click of the mouse takes the cursor away again, and the option off gives the picture back.
TEST_F(KeyboardPlayTest, CursorAndMarksArePaintedOverThePictureAndLeaveItAsItWas) {
    Window w(GameOnBoard("a9 a9 .3 | ~ b9 b9", 2, GameState::ChooseFrom), true);
    ASSERT_TRUE(w.Active);
    ASSERT_FALSE(w.Main->SeatMarksShown());
    const QImage picture = w.Picture();
    EXPECT_TRUE(Same(w.Shown(), picture));

    Type({"Left"});
    EXPECT_FALSE(Same(w.Shown(), picture));
    EXPECT_TRUE(Same(w.Picture(), picture));
    w.Click({2, 0});  // neutral land: the click changes nothing in the game
    EXPECT_FALSE(w.Main->Keys().Cursor().Shown());
    EXPECT_TRUE(Same(w.Shown(), picture));

    w.Main->OptionsSeatMarks->Click();
    EXPECT_TRUE(w.Main->SeatMarksShown());
    EXPECT_TRUE(w.Main->OptionsSeatMarks->Checked());
    EXPECT_TRUE(Same(w.Picture(), picture));
    // Marked: the seats' cells, their bands of the land bar, the turn marker.
    const QImage marked = w.Shown();
    const auto changed = [&](const QRect& area) {
        return !Same(marked.copy(area), picture.copy(area));
    };
    EXPECT_TRUE(changed(QRect(0, 0, 2 * CellPixels, CellPixels)));
    for (const TRect& band : w.Main->View().SeatBands()) {
        EXPECT_TRUE(changed(QRect(band.Left, band.Top, band.Width(), band.Height())));
    }
    const QRect marker(0, picture.height() - CellPixels, picture.width(), CellPixels);
    EXPECT_TRUE(changed(marker.intersected(
        QRect(3 * CellPixels, 0, w.Main->View().SeatBands()[0].Left - 3 * CellPixels,
              picture.height()))));
    {
        // Remembered: the next window starts with the marks on.
        Game other;
        MainWindow next(other);
        EXPECT_TRUE(next.SeatMarksShown());
        EXPECT_TRUE(next.OptionsSeatMarks->Checked());
    }
    w.Main->OptionsSeatMarks->Click();
    EXPECT_FALSE(w.Main->SeatMarksShown());
    EXPECT_TRUE(Same(w.Shown(), picture));
}
