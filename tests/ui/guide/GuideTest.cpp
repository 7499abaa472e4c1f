// The guide in the window: the hint line read while the pointer moves over cells, the hints over
// the board, the end-of-game box, the rules window, and the option that turns hints off.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cctype>
#include <memory>
#include <string>

#include "board/Random.h"
#include "common/TestGames.h"
#include "support/ModalForms.h"
#include "support/TestSupport.h"
#include "ui/dialogs/GameOverBox.h"
#include "ui/guide/Guide.h"
#include "ui/guide/Hints.h"
#include "ui/guide/RulesWindow.h"
#include "ui/window/MainWindow.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"
#include "vcl/Settings.h"

namespace {

constexpr int Cell = 30;

class GuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        TSettings().WriteBool(HintsSetting, true);
        Main = std::make_unique<MainWindow>(G);
        Main->BoardImage->SetClientWidth(600);
        Main->BoardImage->SetClientHeight(301);
        Main->OnActivate(Main.get());
    }
    void TearDown() override { test::TakeMessages(); }

    void Play(GamePosition position) {
        G.SetPosition(std::move(position));
        Main->View().SetCellSize(Cell);
        Main->View().Invalidate(true);
        Main->OnPaint(Main.get());
    }

    // The mouse as the window system delivers it to the board image.
    void Send(QEvent::Type type, int x, int y) {
        QWidget* image = Main->BoardImage->Widget();
        const QPointF at(x * Cell + Cell / 2, y * Cell + Cell / 2);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, image->mapToGlobal(at), button,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(image, &event);
    }
    void PointAt(int x, int y) { Send(QEvent::MouseMove, x, y); }
    void ClickAt(int x, int y) {
        PointAt(x, y);
        Send(QEvent::MouseButtonPress, x, y);
        Send(QEvent::MouseButtonRelease, x, y);
    }
    std::string Hint() const { return Main->HintLine->Caption(); }
    // What the screen shows of the board: the picture with whatever is painted over it.
    QImage Shown() const {
        QImage shown = Main->BoardImage->Canvas()->Image().copy();
        QPainter painter(&shown);
        Main->BoardImage->OnPaintOver(painter);
        return shown;
    }
    int DifferentFromPicture(int cx, int cy) const {
        const QImage shown = Shown();
        int n = 0;
        for (int x = cx * Cell; x < (cx + 1) * Cell; ++x) {
            for (int y = cy * Cell; y < (cy + 1) * Cell; ++y) {
                const TColor p = Main->View().Picture()->Pixel(x, y);
                n += shown.pixel(x, y) != qRgb(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF);
            }
        }
        return n;
    }

    Game G;
    std::unique_ptr<MainWindow> Main;
};

const char* const Field =
    ".0 .0 .0 .0 ~  | "
    ".0 .0 .0 .0 .0 | "
    ".0 .0 .0 .0 .0 | "
    "~  .0 .0 a9 .0 | "
    ".0 .0 a9 a9 a9";

// The picture keeps the last game's selection frame after a new game, as the game always drew
// it; with hints on the screen shows that cell framed as any other until a source is chosen.
TEST_F(GuideTest, ANewGameShowsNoSelectionFrameLeftFromTheLastGame) {
    const auto leftEdge = [](const QImage& image, int x, int y) {
        return image.pixel(x * Cell, y * Cell + Cell / 2);
    };
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    Play(GameOnBoard(Field, 2, GameState::ChooseTo, 0, 0, {3, 3}));
    ASSERT_EQ(leftEdge(Shown(), 3, 3), white);
    NewGameSettings settings;
    settings.Width = 10;
    settings.Height = 10;
    ASSERT_TRUE(Main->StartNewGame(settings));
    ASSERT_EQ(Main->View().Grid().CellWidth, Cell);
    const QImage picture = Main->View().Picture()->Image();
    EXPECT_EQ(leftEdge(picture, 3, 3), white) << "the picture is the game's own";
    EXPECT_EQ(leftEdge(Shown(), 3, 3), black);
    Main->Guidance().SetHintsOn(false);
    EXPECT_EQ(leftEdge(Shown(), 3, 3), white);
    Main->Guidance().SetHintsOn(true);

    // Once a source is chosen the frame means something again.
    Play(GameOnBoard(Field, 2, GameState::ChooseFrom, 0, 0, {3, 3}));
    ClickAt(3, 3);
    ASSERT_EQ(G.State(), GameState::ChooseTo);
    EXPECT_EQ(leftEdge(Shown(), 3, 3), white);
}

// The error box of a count that is no number takes the pointer off the board; the line still
// says what to do once it is closed.
TEST_F(GuideTest, AfterTheCountErrorBoxTheLineSaysToTypeTheNumber) {
    Play(GameOnBoard(Field, 2, GameState::ChooseTo, 0, 0, {3, 3}));
    Main->CountBox->SetText("");
    ClickAt(3, 2);
    EXPECT_EQ(test::TakeMessages(),
              std::vector<std::string>{"'' is not a valid integer value."});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Main->BoardImage->Widget(), &leave);
    EXPECT_EQ(Hint(), "Type the number of units to move");
    PointAt(3, 2);
    EXPECT_EQ(Hint(), "Type the number of units to move") << "back on the cell clicked";
    PointAt(0, 0);
    EXPECT_EQ(Hint(), "Choose a neighbour, or the same cell to let go");
}

TEST_F(GuideTest, BeforeAnyGameTheLineSaysHowToStartAndNoSeatHasAGo) {
    EXPECT_EQ(Hint(), "File > New starts a game");
    EXPECT_EQ(Main->StatusBar->PanelText(1), "Waiting For Game");
    EXPECT_TRUE(Main->HintLine->Widget()->isVisibleTo(Main->Widget()));
    // No seat's go has begun, so no turn marker: the picture holds no seat colour at all.
    int yellow = 0;
    for (int x = 0; x < 600; ++x) {
        for (int y = 0; y < 301; ++y) {
            yellow += Main->View().Picture()->Pixel(x, y) == RGBColor(255, 255, 0);
        }
    }
    EXPECT_EQ(yellow, 0);
}

// Before a game every idle call draws new terrain, which the picture does not show; nothing of
// the guide's is on the board then either, so the screen is left alone. Repainting it each time
// kept the idle calls coming (each repaint is an event), a core and the X server busy for nothing.
TEST_F(GuideTest, NewTerrainBeforeAGameLeavesTheScreenAlone) {
    struct PaintCount : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            Paints += event->type() == QEvent::Paint;
            return false;
        }
    } count;
    Main->Show();
    test::ProcessEvents();
    Main->BoardImage->Widget()->installEventFilter(&count);
    const auto terrain = [&] {
        std::string cells;
        for (int x = 0; x < G.Board().GetWidth(); ++x) {
            for (int y = 0; y < G.Board().GetHeight(); ++y) {
                cells += G.Board().GetTerrain(x, y) == Terrain::Water ? '~' : '.';
            }
        }
        return cells;
    };
    const std::string before = terrain();
    for (int i = 0; i < 20; ++i) {
        bool done = true;
        Application->OnIdle(Application, done);
        test::ProcessEvents();
    }
    EXPECT_NE(terrain(), before) << "the idle calls drew new terrain";
    EXPECT_EQ(count.Paints, 0);
    Main->View().RefreshOverlays();
    test::ProcessEvents();
    EXPECT_EQ(count.Paints, 1) << "the count sees a repaint";
    Main->BoardImage->Widget()->removeEventFilter(&count);
}

TEST_F(GuideTest, EveryMenuAndEntryHasItsOwnKey) {
    TMainMenu* menu = Main->Menu();
    std::string bar;
    for (TMenuItem* entry : menu->Menus()) {
        const std::string caption = entry->Action()->text().toStdString();
        const std::size_t mark = caption.find('&');
        ASSERT_NE(mark, std::string::npos) << caption;
        bar += static_cast<char>(std::tolower(caption[mark + 1]));
        std::string keys;
        for (TMenuItem* item : menu->Items(entry)) {
            const std::string text = item->Action()->text().toStdString();
            const std::size_t at = text.find('&');
            ASSERT_NE(at, std::string::npos) << text;
            const char key = static_cast<char>(std::tolower(text[at + 1]));
            EXPECT_EQ(keys.find(key), std::string::npos) << text << " shares its key";
            keys += key;
        }
    }
    EXPECT_EQ(bar, "feopsvh");
}

TEST_F(GuideTest, PointingAtCellsDuringPlacementSaysWhereAStartMayGoAndOutlinesIt) {
    Play(GameOnBoard(Field, 2, GameState::Placing, 1));
    struct Case {
        int X, Y;
        const char* Said;
    };
    const Case cases[] = {
        {1, 1, "Player 2: click the centre of a cross of five free land cells"},
        {0, 2, "A start must keep its whole cross inside the board"},
        {1, 3, "A start cross must lie on land: part of this one is water"},
        {3, 2, "A start cross may not cover another start"},
    };
    for (const Case& c : cases) {
        PointAt(c.X, c.Y);
        EXPECT_EQ(Hint(), c.Said) << c.X << "," << c.Y;
        EXPECT_GT(DifferentFromPicture(c.X, c.Y), 0) << "the cross is drawn over the picture";
        EXPECT_EQ(DifferentFromPicture(c.X + 2, c.Y + 2 > 4 ? c.Y - 2 : c.Y + 2), 0);
    }
    // A refused click says why, and the picture it leaves is the game's own.
    const std::string before = BoardToText(G.Board());
    ClickAt(0, 2);
    EXPECT_EQ(Hint(), "A start must keep its whole cross inside the board");
    EXPECT_EQ(BoardToText(G.Board()), before);
    ClickAt(1, 1);
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
}

TEST_F(GuideTest, WithASourceChosenThePointedNeighbourShowsTheMoveTheClickThenMakes) {
    Play(
        GameOnBoard(".3 b5 .0 | "
                    "a9 a7 ~  | "
                    ".0 a6 b5*",
                    2));
    PointAt(1, 0);
    EXPECT_EQ(Hint(), "That cell is Player 2's: choose one of your cells");
    ClickAt(1, 1);
    ASSERT_EQ(G.State(), GameState::ChooseTo);
    EXPECT_EQ(Main->CountBox->Text(), "7");
    struct Case {
        int X, Y;
        const char* Count;
        const char* Said;
    };
    const Case cases[] = {
        {1, 0, "7", "Attack 7 against 5: captures, 4 hold it"},
        {0, 1, "7", "That cell is full: 9 units already"},
        {1, 2, "7", "Merge: the cell fills to 9, 4 stay"},
        {1, 2, "3", "Merge: the cell grows to 9"},
        {2, 1, "7", "Only a full stack of 9 can reclaim water"},
        {1, 0, "9", "Only 7 units are there"},
        {1, 0, "4", "Attack 4 against 5: repelled, 4 lost, 3 stay behind"},
        {0, 0, "4", "Choose a neighbour, or the same cell to let go"},
    };
    for (const Case& c : cases) {
        Main->CountBox->SetText(c.Count);
        PointAt(c.X, c.Y);
        EXPECT_EQ(Hint(), c.Said) << c.X << "," << c.Y << " with " << c.Count;
    }
    // Every neighbour is marked over the picture; the cell diagonal to the source is not.
    Main->CountBox->SetText("7");
    PointAt(1, 0);
    for (const auto& [x, y] : {std::pair{1, 0}, {0, 1}, {2, 1}, {1, 2}}) {
        EXPECT_GT(DifferentFromPicture(x, y), 0) << x << "," << y;
    }
    EXPECT_EQ(DifferentFromPicture(0, 0), 0);

    // The click makes the very move the line described.
    const MoveOutcome checked = G.Check({{1, 1}, {1, 0}, 7});
    ASSERT_TRUE(checked.Accepted());
    ClickAt(1, 0);
    ASSERT_FALSE(G.History().Empty());
    EXPECT_EQ(G.History().Entries().back().Outcome, checked);
}

TEST_F(GuideTest, ARefusedMoveSaysWhyUntilThePointerMovesOn) {
    Play(GameOnBoard("a3 b1 .0 | a2 ~ .0", 2));
    ClickAt(0, 0);
    Main->CountBox->SetText("5");
    ClickAt(1, 0);
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    EXPECT_EQ(Hint(), "Only 3 units are there");
    PointAt(2, 1);
    EXPECT_EQ(Hint(), "That cell belongs to nobody: choose one of your cells");
    ClickAt(0, 0);
    ClickAt(2, 1);
    EXPECT_EQ(Hint(), "Only a neighbour can be reached");
    ClickAt(0, 1);
    Main->CountBox->SetText("0");
    ClickAt(0, 0);
    EXPECT_EQ(Hint(), "No units to move: the cell was let go");
}

// A computer seat that never finds a move.
class StuckComputer : public Player {
public:
    StuckComputer() : Player(0, 1, "Red") {}
    PlayerType GetType() const override { return PlayerType::Computer; }
    std::optional<Move> TakeTurn(const GameBoard&) override { return std::nullopt; }
};

TEST_F(GuideTest, AComputerSeatWithoutAMoveAsksForTheMouse) {
    GamePosition position = GameOnBoard("a0 b5", 2, GameState::ChooseFrom, 0);
    position.Seats[0] = std::make_unique<StuckComputer>();
    Play(std::move(position));
    G.BeginGo();
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    EXPECT_EQ(Hint(), "Red found no move: move for it with the mouse");
}

TEST_F(GuideTest, HintsOffLeaveTheBoardAsTheGameDrawsItAndAreRemembered) {
    Play(GameOnBoard(Field, 2, GameState::Placing, 1));
    ASSERT_TRUE(Main->OptionsHints->Checked());
    Main->OptionsHints->Click();
    EXPECT_FALSE(Main->OptionsHints->Checked());
    EXPECT_FALSE(Main->HintLine->Widget()->isVisibleTo(Main->Widget()));
    // Other painters over the board (seat marks) follow settings of their own, which tests
    // running beside this one may change: the hints are judged by what they add to the rest.
    QWidget* image = Main->BoardImage->Widget();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(image, &leave);
    const QImage withoutPointer = Shown();
    PointAt(1, 1);
    EXPECT_EQ(Shown(), withoutPointer) << "the pointer's cross is drawn with the hints off";
    EXPECT_EQ(Hint(), "Player 2: click the centre of a cross of five free land cells");
    Main->OptionsHints->Click();
    EXPECT_NE(Shown(), withoutPointer) << "the cross is back with the hints";
    Main->OptionsHints->Click();
    EXPECT_FALSE(TSettings().ReadBool(HintsSetting, true));

    // A window made later starts with them off, and turning them on again is remembered too.
    Game other;
    MainWindow later(other);
    EXPECT_FALSE(later.OptionsHints->Checked());
    later.OptionsHints->Click();
    EXPECT_TRUE(TSettings().ReadBool(HintsSetting, false));
}

TEST_F(GuideTest, TheEndOfTheGameIsAnnouncedInABoxThatOffersANewGame) {
    Play(GameOnBoard("a9 b1 | .0 .0", 2, GameState::ChooseFrom, 0, 7));
    ClickAt(0, 0);
    ClickAt(1, 0);
    ASSERT_EQ(G.State(), GameState::GameOver);
    EXPECT_EQ(Main->StatusBar->PanelText(1), "Player 1 Has Won!");
    TGameOverBox* box = Main->Guidance().GameOverBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Visible());
    EXPECT_EQ(box->WinnerText->Caption(), "Player 1 Has Won!");
    EXPECT_EQ(box->PlayedText->Caption(), "The game ended after 8 rounds.");
    bool asked = false;
    test::AnswerNextModal([&](TForm& form) {
        asked = form.Caption() == "New Game Set Up";
        form.Close();
    });
    box->NewGameButton->Click();
    EXPECT_TRUE(asked) << "New Game opens File > New";
    EXPECT_FALSE(box->Visible());
}

TEST_F(GuideTest, HelpAndF1OpenTheRules) {
    std::vector<std::string> titles;
    auto answer = [&](TForm& form) {
        titles.push_back(form.Caption());
        form.Close();
    };
    test::AnswerNextModal(answer);
    Main->HelpHelp->Click();
    ASSERT_TRUE(test::ShowActive(*Main));
    test::AnswerNextModal(answer);
    test::TypeKey("F1");
    EXPECT_EQ(titles, (std::vector<std::string>{"How to Play", "How to Play"}));
    Main->Close();
}

// The examples are the game's own picture of their boards, and drawing them plays no part in
// the game: the random source is left as it was.
TEST(RulesExamples, AreDrawnByTheBoardsViewWithoutDrawingFromTheRandomSource) {
    const std::uint32_t random = ProgramRandom().State();
    const BoardPainter paint = GameBoardPainter();
    for (const RulePage& page : RulePages()) {
        for (const GameBoard* board : {page.Before.get(), page.After.get()}) {
            if (!board) {
                continue;
            }
            TCanvas canvas(board->GetWidth() * Cell + 20, board->GetHeight() * Cell + 10);
            paint(canvas, *board, 20, 10, Cell);
            for (int x = 0; x < board->GetWidth(); ++x) {
                for (int y = 0; y < board->GetHeight(); ++y) {
                    const TColor corner = canvas.Pixel(20 + x * Cell + 3, 10 + y * Cell + 3);
                    const int owner = board->GetOwner(x, y);
                    const TColor expected = board->IsFort(x, y) ? RGBColor(192, 192, 192)
                                            : board->GetTerrain(x, y) == Terrain::Water
                                                ? RGBColor(0, 255, 255)
                                            : owner == 0 ? RGBColor(0, 128, 0)
                                            : owner == 1 ? RGBColor(255, 255, 0)
                                                         : RGBColor(255, 0, 0);
                    EXPECT_EQ(corner, expected) << page.Title << " " << x << "," << y;
                }
            }
        }
    }
    EXPECT_EQ(ProgramRandom().State(), random);
}

TEST_F(GuideTest, SavingWhenThereIsNothingToSaveAndLoadingAFileThatIsNotThereSayWhy) {
    Play(GameOnBoard(Field, 2, GameState::Placing, 1));
    Main->FileSave->Click();
    EXPECT_EQ(test::TakeMessages(),
              (std::vector<std::string>{"Nothing to save until every seat has placed its start."}));
    EXPECT_FALSE(Main->LoadGame("/nonexistent/folder/game.QVG"));
    EXPECT_EQ(test::TakeMessages(),
              (std::vector<std::string>{"'/nonexistent/folder/game.QVG' could not be opened: No "
                                        "such file or directory"}));
}

}  // namespace
