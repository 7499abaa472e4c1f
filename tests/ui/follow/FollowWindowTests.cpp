// The window following the play: paced computer replies, the move list and the last moves'
// marks, keys, new games mid-move, the chart at the end, and the plain picture with hints off.
#include <array>

#include <QChart>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QToolButton>
#include <QWidget>

#include "FollowFixture.h"
#include "game/SavedGame.h"
#include "support/TestSupport.h"
#include "ui/dialogs/GameOverBox.h"
#include "ui/follow/ChartWindow.h"
#include "ui/guide/Guide.h"
#include "vcl/Controls.h"
#include "vcl/Settings.h"

namespace {

// Seat 0 a person at the top left, seat 1 a computer at the bottom right.
GamePosition PersonAgainstComputer() {
    GamePosition position = GameOnBoard(
        "a5 .0 .0 .0 |"
        ".0 .0 .0 .0 |"
        ".0 .0 .0 b5",
        2);
    // GameOnBoard is given the number of seats only; the computer is put in afterwards, and seat 0
    // is left as it was.
    position.Seats[1] = std::make_unique<TemperedComputer>(1, 1);
    return position;
}

// Two computers with room for a few dozen moves.
GamePosition TwoComputers() {
    GamePosition position = GameOnBoard(
        "a9 a4 .1 .0 .2 .0 |"
        "a3 .0 .0 .3 .0 .1 |"
        ".2 .0 ~  ~  .0 .0 |"
        ".0 .1 .0 .0 b2 b3 |"
        ".0 .0 .2 .0 b4 b9",
        2);
    MakeComputers(position, {0, 1});
    return position;
}

// The line is formatted by MoveLine itself, then everything after its last double space is
// replaced by the expected outcome. For a line ending "3 units  walked in" the cut falls after "3
// units  ", because the outcome holds single spaces only.
std::string PlanLine(int round, int seat, const Move& move, const char* outcome) {
    MoveEntry entry;
    entry.Round = round;
    entry.SeatName = "Player " + std::to_string(seat + 1);
    entry.Made = move;
    const std::string line = MoveLine(entry);
    return line.substr(0, line.rfind("  ") + 2) + outcome;
}

// Where the image shows its picture: the picture may be larger or smaller than the image.
QRect PictureArea(MainWindow& main) {
    const QImage& picture = main.BoardImage->Canvas()->Image();
    // The smaller of the two sizes is used each way, so that a copy never reaches past the picture
    // or the visible image.
    return QRect(0, 0, std::min(picture.width(), main.BoardImage->ClientWidth()),
                 std::min(picture.height(), main.BoardImage->ClientHeight()));
}

// The board image as the screen shows it, overlays and all.
QImage Shown(MainWindow& main) {
    // Shown and Picture end in the same format and area because QImage equality also compares
    // format and size, not just what is drawn.
    return main.BoardImage->Widget()
        ->grab()
        .toImage()
        .copy(PictureArea(main))
        .convertToFormat(QImage::Format_RGB32);
}

// The board's own picture as the image holds it.
QImage Picture(MainWindow& main) {
    return main.BoardImage->Canvas()
        ->Image()
        .copy(PictureArea(main))
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST_F(FollowTest, APacedReplyWaitsItsTurnAndShowsTheSourceBeforeTheDestination) {
    StartGame(PersonAgainstComputer());
    Follow().ChooseSpeed(ComputerSpeed::Normal);
    Play(0, 0, 1, 0, 3);
    ASSERT_EQ(G.State(), GameState::ComputerFrom);
    // The plan is copied while it is pending, as it is needed for the expected line after the move
    // has been played.
    const Move plan = *G.PendingMove();
    const std::string afterPerson = Board();

    // Repeated idle calls must arm a single wait: five calls leave one 200 in Started, so a busy
    // message loop can't keep putting the move off.
    for (int i = 0; i < 5; ++i) {
        Application->Dispatch([&] { Main->Idle(); });
    }
    EXPECT_EQ(Board(), afterPerson) << "nothing moves before the wait ends";
    EXPECT_EQ(Timer->Started, std::vector<int>{200});

    ASSERT_TRUE(Timer->FireNow());
    EXPECT_EQ(G.State(), GameState::ComputerTo);
    EXPECT_EQ(G.Selection(), plan.From) << "the source is shown first";
    EXPECT_EQ(Board(), afterPerson);

    // The second half of the move has a wait of its own, which makes the second 200.
    Application->Dispatch([&] { Main->Idle(); });
    ASSERT_TRUE(Timer->FireNow());
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    EXPECT_EQ(Timer->Started, (std::vector<int>{200, 200}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Turn 0  Player 1  A1 to B1  3 units  walked in",
                                                 PlanLine(0, 1, plan, "walked in")}));

    // The person to move sees the computer's move; their own is theirs to remember.
    const BoardMarks marks = Follow().Marks();
    ASSERT_EQ(marks.LastMoves.size(), 1u);
    EXPECT_EQ(marks.LastMoves[0].Move.Seat, 1);
    EXPECT_EQ(marks.LastMoves[0].Colour, QColor(Qt::red));
}

// Plays the same position twice, first at once and then slowly with holds and steps, and compares
// the lists and the boards. Both runs stop at 60 listed moves, so they are cut at the same point
// however many ticks each needs.
TEST_F(FollowTest, ThePaceNeverChangesTheGame) {
    constexpr std::size_t Moves = 60;
    StartGame(TwoComputers());
    for (int i = 0; i < 1000 && Lines().size() < Moves && G.PendingMove(); ++i) {
        Tick();
    }
    // The first run's results are copied out here because the next StartGame empties the list.
    const std::vector<std::string> instant = Lines();
    const std::string end = Board();
    ASSERT_EQ(instant.size(), Moves);
    ASSERT_TRUE(Timer->Started.empty()) << "Instant keeps the idle event's pace";

    // Held, stepped and let go again on the way, at the slowest pace.
    StartGame(TwoComputers());
    Follow().ChooseSpeed(ComputerSpeed::Slow);
    for (int i = 0; i < 1000 && Lines().size() < Moves && G.PendingMove(); ++i) {
        // On ticks 3, 10, 17 and so on, Space holds the play, N asks for one step, the tick
        // carries that step on and Space lets go. Seven is odd while a paced move takes two ticks,
        // so holds can fall on either half of a move.
        if (i % 7 == 3) {
            EXPECT_TRUE(Key(Qt::Key_Space));
            EXPECT_TRUE(Follow().Pace().Paused());
            EXPECT_TRUE(Key(Qt::Key_N));
            Tick();
            EXPECT_TRUE(Key(Qt::Key_Space));
        }
        Tick();
    }
    // Shows that the second run really waited; otherwise equal lists would say nothing about the
    // pace.
    EXPECT_FALSE(Timer->Started.empty());
    EXPECT_EQ(Lines(), instant);
    EXPECT_EQ(Board(), end);
}

TEST_F(FollowTest, TheListNamesEveryJudgedMoveAndFortAndMarksTheLastOfEach) {
    // Four tries by seat 0 and seat 1 leave three lines: a refused move is listed, but a
    // destination that is no neighbour is not judged and leaves no line. Seat 0 keeps the go until
    // its capture of B2, after which seat 1 builds its fort at C2.
    StartGame(
        GameOnBoard("a5 ~  .2 |"
                    "a9 b1 b8",
                    2));
    Play(0, 0, 1, 0, 5);  // too few to reclaim water: refused, seat 0 goes again
    Play(0, 0, 2, 0, 5);  // not a neighbour: no move at all
    Play(0, 1, 1, 1, 9);
    Click(2, 1);
    Main->SpecialBuildFort->Click();
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Turn 0  Player 1  A1 to B1  5 units  refused",
                           "Turn 0  Player 1  A2 to B2  9 units  captured",
                           "Turn 0  Player 2  fort at C2",
                       }));
    ASSERT_EQ(G.CurrentSeat(), 0);
    const BoardMarks marks = Follow().Marks();
    // Only the other seat's last move is marked, so seat 0 sees the fort and not its own capture.
    ASSERT_EQ(marks.LastMoves.size(), 1u) << "seat 0 is to move";
    EXPECT_EQ(marks.LastMoves[0].Move.Made.Type, MoveType::Fort);

    // A line picked in the list marks its cells; picked again, it lets them go.
    MoveListPanel& list = Follow().MoveList();
    // Row 1 is the capture of B2, whose column is 1. Row 0 is the refused move, so the row picked
    // matters here.
    list.OnPicked(list.Model().At(1));
    ASSERT_TRUE(Follow().Marks().Picked.has_value());
    EXPECT_EQ(Follow().Marks().Picked->Made.To.X, 1);
    list.OnPicked(list.Model().At(1));
    EXPECT_FALSE(Follow().Marks().Picked.has_value());
}

TEST_F(FollowTest, ANewGameInTheMiddleOfAPacedMoveLeavesNothingOfTheOldOne) {
    StartGame(TwoComputers());
    Follow().ChooseSpeed(ComputerSpeed::Normal);
    // A paced move takes two ticks, one for the source and one for the destination, so six ticks
    // put whole moves in the list. The idle call after them arms a wait without ending it, which
    // is the moment the new game must interrupt.
    for (int i = 0; i < 6; ++i) {
        Tick();
    }
    Application->Dispatch([&] { Main->Idle(); });
    ASSERT_TRUE(Timer->Active()) << "a step waits";
    ASSERT_FALSE(Lines().empty());

    NewGameSettings settings;
    settings.Seats[0] = {"Ann", 0, PlayerType::Computer};
    settings.Seats[1] = {"Bo", 1, PlayerType::Computer};
    settings.Width = 8;
    settings.Height = 6;
    ASSERT_TRUE(Main->StartNewGame(settings));
    // The old wait has to be called off with the old game, or its step would come due on the new
    // board.
    EXPECT_FALSE(Timer->Active());
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Follow().Marks().LastMoves.empty());
    EXPECT_TRUE(Follow().History().Samples().empty());
    // Both seats are computers, yet idle calls must not carry them past placing.
    for (int i = 0; i < 3; ++i) {
        Tick();
    }
    EXPECT_EQ(G.State(), GameState::Placing) << "computers place by clicks, as ever";
}

// Computer play can be held before a computer is to move: its move then waits, and the hint
// line and the list's title say so in full.
TEST_F(FollowTest, PHoldsComputerPlayAtAnyTimeAndWhatShowsProgressSaysPaused) {
    StartGame(PersonAgainstComputer());
    EXPECT_TRUE(Key(Qt::Key_P)) << "a person is to move";
    EXPECT_TRUE(Follow().Pace().Paused());
    EXPECT_EQ(Main->HintLine->Caption(),
              "Player 1: choose one of your cells to move from (computers paused)");
    // The person can still play while the computers are held; only the reply is kept back, through
    // all five ticks.
    Play(0, 0, 1, 0, 3);
    for (int i = 0; i < 5; ++i) {
        Tick();
    }
    EXPECT_EQ(G.State(), GameState::ComputerFrom) << "held";
    EXPECT_EQ(Main->HintLine->Caption(), "Player 2 is to move, paused: P goes on, N steps");
    Follow().ShowMoveList(true);
    // The panel's layout is settled by the message loop, so the widths measured below mean
    // something only after events have been processed.
    test::ProcessEvents();
    const QString title = Follow().MoveList().Title();
    EXPECT_EQ(title, "Moves: paused (P goes on, N steps)");
    auto* header = Follow().MoveList().findChild<QLabel*>();
    auto* close = Follow().MoveList().findChild<QToolButton*>();
    ASSERT_NE(header, nullptr);
    ASSERT_NE(close, nullptr);
    // The text's width in the header's own font must fit the label, or the end of the title would
    // be cut off. The next check keeps the label clear of the close button.
    EXPECT_LE(header->fontMetrics().horizontalAdvance(title), header->width()) << "whole";
    EXPECT_LT(header->geometry().right(), close->geometry().left());

    EXPECT_TRUE(Key(Qt::Key_P));
    EXPECT_FALSE(Follow().Pace().Paused());
    EXPECT_EQ(Main->HintLine->Caption(), "Player 2 is moving");
    // One tick shows the source and the next makes the move.
    Tick();
    Tick();
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
}

TEST_F(FollowTest, SpaceIsThePacesWhileAComputerPlaysAndTheBoardsOtherwise) {
    StartGame(PersonAgainstComputer());
    // The key's result is not checked here, because on a person's go the board may use Space; what
    // matters is that the pace is not held.
    Key(Qt::Key_Space);
    EXPECT_FALSE(Follow().Pace().Paused()) << "a person is to move: Space is the board's";
    EXPECT_FALSE(Key(Qt::Key_N)) << "N steps held play only";
    Play(0, 0, 1, 0, 3);
    ASSERT_TRUE(G.PendingMove());

    // Space with Ctrl must be let through by the preview, so only the plain key holds the play.
    TKeyPress ctrlSpace;
    ctrlSpace.Key = Qt::Key_Space;
    ctrlSpace.Shift = ssCtrl;
    EXPECT_FALSE(Main->OnKeyPreview(Main.get(), ctrlSpace));
    EXPECT_TRUE(Key(Qt::Key_Space));
    // The menu item and the list's title have to agree with the key, since any of them may be how
    // the player learns that play is held.
    EXPECT_TRUE(Main->OptionsPause->Checked());
    EXPECT_NE(Follow().MoveList().Title().toStdString().find("paused"), std::string::npos);
    for (int i = 0; i < 5; ++i) {
        Tick();
    }
    EXPECT_EQ(G.State(), GameState::ComputerFrom) << "held";

    // N shows the source without waiting for a tick, and the tick after it finishes the move even
    // though play is still held. The hold itself outlasts the step.
    EXPECT_TRUE(Key(Qt::Key_N));
    EXPECT_EQ(G.State(), GameState::ComputerTo) << "the step's source at once";
    Tick();
    EXPECT_EQ(G.State(), GameState::ChooseFrom);
    Key(Qt::Key_Space);
    EXPECT_TRUE(Follow().Pace().Paused()) << "the person's go: Space is the board's";
    // With a person to move Space no longer reaches the pace, so the menu item is used to let go.
    Main->OptionsPause->Click();
    EXPECT_FALSE(Follow().Pace().Paused());
    EXPECT_FALSE(Main->OptionsPause->Checked());
}

// The end leaves the final board in sight: the chart comes when the end box's Chart asks.
TEST_F(FollowTest, TheEndBoxShowsTheChartOfEveryRoundOnDemand) {
    // Forty rounds to a winner.
    GamePosition position = GameOnBoard(
        "a9 a5 .1 .0 |"
        "a3 .0 .0 b2 |"
        ".0 .0 b1 b3",
        2);
    MakeComputers(position, {1, 0});
    // The position owns its computers through unique pointers, so it is moved into the game.
    StartGame(std::move(position));
    // No speed is chosen, so play runs at the idle event's pace. The limit is far above what the
    // game needs and only stops a game that would not end; the state check below catches that
    // case.
    PlayComputers(20000);
    ASSERT_EQ(G.State(), GameState::GameOver);
    ASSERT_GT(G.Round(), 10);
    // The chart window may not have been made yet, so no window passes as well as a hidden one.
    EXPECT_TRUE(Follow().Chart() == nullptr || !Follow().Chart()->isVisible());
    TGameOverBox* box = Main->Guidance().GameOverBox();
    ASSERT_NE(box, nullptr);
    box->ChartButton->Click();
    EXPECT_TRUE(box->Visible()) << "the box stays";
    ChartWindow* chart = Follow().Chart();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->LandChart()->series().size(), 2);

    const std::vector<RoundSample>& samples = Follow().History().Samples();
    // There is one sample for each round from 0 to the last, so a game that ends in round 40 has
    // 41, and sample i belongs to round i.
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(G.Round() + 1));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        ASSERT_EQ(samples[i].Round, static_cast<int>(i));
    }
    // The go stays with the winner at the end. With two seats, 1 - winner is the loser.
    const int winner = G.CurrentSeat();
    EXPECT_EQ(samples.back().Land[static_cast<std::size_t>(winner)],
              G.Board().GetPlayerLand(winner));
    // The loser's land is 0 only if the last sample was taken after the deciding move, not at the
    // start of its round.
    EXPECT_EQ(samples.back().Land[static_cast<std::size_t>(1 - winner)], 0);
    chart->close();
}

TEST_F(FollowTest, WithHintsOffTheScreenShowsThePictureAlone) {
    StartGame(PersonAgainstComputer());
    Play(0, 0, 1, 0, 3);
    PlayComputers(4);
    Follow().ShowMoveList(true);
    ASSERT_FALSE(Follow().Marks().LastMoves.empty());
    // The marks must be visible first, or the equality with hints off would hold without showing
    // anything.
    EXPECT_NE(Shown(*Main), Picture(*Main)) << "the marks are over the picture";

    Main->Guidance().SetHintsOn(false);
    EXPECT_EQ(Shown(*Main), Picture(*Main));
    Main->Guidance().SetHintsOn(true);
}

// Compares what partial repaints have left on the real screen with a complete fresh drawing of the
// board, so a mark that was never painted over makes them differ.
TEST_F(FollowTest, TheScreenLosesAMarkWhenItsSeatMovesAgain) {
    // The board repaints only what changed: an old mark elsewhere must be repainted away.
    Main->Show();
    test::ProcessEvents();
    StartGame(PersonAgainstComputer());
    Main->View().RefreshOverlays();
    // The person moves 2 units from A1 to B1 and then the same 2 on to B2. The computer replies
    // after each, so its second reply makes the mark of its first one out of date.
    for (const auto& [fx, fy, tx, ty] : {std::array{0, 0, 1, 0}, std::array{1, 0, 1, 1}}) {
        Play(fx, fy, tx, ty, 2);
        PlayComputers(4);
        // Events are processed after each reply so that the first mark reaches the screen; if it
        // was never painted, there would be nothing to lose.
        test::ProcessEvents();
    }
    ASSERT_EQ(Follow().Marks().LastMoves.size(), 1u);
    // The grab covers the whole window, so the board's corner is worked out in window coordinates
    // to cut out the same area that Shown returns.
    const QPoint at = Main->BoardImage->Widget()->mapTo(Main->Widget(), QPoint(0, 0));
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(Main->Widget()->winId())
                              .toImage()
                              .copy(QRect(at, PictureArea(*Main).size()))
                              .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(screen, Shown(*Main)) << "the screen shows what a whole repaint would";
    Main->Close();
}

TEST_F(FollowTest, TheMoveListTakesItsRoomBesideTheBoardAndNamesTheCellsWhileShown) {
    // The full width is measured before the list is first shown and serves for both comparisons
    // below.
    const int wide = Main->BoardImage->ClientWidth();
    Main->ViewMoves->Click();
    EXPECT_FALSE(Follow().Marks().CellNames) << "no game, no names";
    // Hides the list again, so that the game starts from the plain window.
    Main->ViewMoves->Click();
    StartGame(PersonAgainstComputer());
    EXPECT_FALSE(Main->SidePanelShown()) << "the plain window until the player's choice is used";
    Main->ViewMoves->Click();
    EXPECT_TRUE(Main->SidePanelShown());
    EXPECT_TRUE(Main->ViewMoves->Checked());
    EXPECT_LT(Main->BoardImage->ClientWidth(), wide);
    EXPECT_TRUE(Follow().Marks().CellNames);
    // The default passed is the opposite of the value expected, here and at the end, so a setting
    // that was never written fails the check.
    EXPECT_TRUE(TSettings().ReadBool("moveList", false));
    Main->ViewMoves->Click();
    EXPECT_FALSE(Main->SidePanelShown());
    EXPECT_EQ(Main->BoardImage->ClientWidth(), wide);
    EXPECT_FALSE(Follow().Marks().CellNames);
    EXPECT_FALSE(TSettings().ReadBool("moveList", true));
}

// The list takes its place before the picture is made, so that the picture is made once, at the
// width the image keeps.
TEST(FollowChoices, AreTakenUpBeforeTheWindowsPictureIsMade) {
    // Both choices are stored before the window exists, as a previous run would have left them.
    TSettings().WriteBool("moveList", true);
    RememberSpeed(ComputerSpeed::Slow);
    Game game;
    MainWindow main(game);
    Application->OnIdle = nullptr;
    const int wide = main.BoardImage->ClientWidth();
    main.Following().UseRememberedChoices();
    EXPECT_EQ(main.Following().Pace().Speed(), ComputerSpeed::Slow);
    EXPECT_TRUE(main.Menu()->Find("SpeedSlow")->Checked());
    EXPECT_FALSE(main.Menu()->Find("SpeedNormal")->Checked());
    EXPECT_TRUE(main.SidePanelShown());
    const int narrowed = main.BoardImage->ClientWidth();
    EXPECT_LT(narrowed, wide);
    // Activation comes after the choices. It must leave the width alone, and the picture's width
    // shows that it was made for the narrowed board.
    main.OnActivate(&main);
    EXPECT_TRUE(main.SidePanelShown());
    EXPECT_EQ(main.BoardImage->ClientWidth(), narrowed);
    EXPECT_EQ(main.View().Picture()->Width(), narrowed) << "made at the narrowed width";
    // A speed picked from the menu is remembered at once, and the check mark moves from the old
    // item to the new one.
    main.Menu()->Find("SpeedFast")->Click();
    EXPECT_EQ(RememberedSpeed(), ComputerSpeed::Fast);
    EXPECT_TRUE(main.Menu()->Find("SpeedFast")->Checked());
    EXPECT_FALSE(main.Menu()->Find("SpeedSlow")->Checked());
    // Settings outlast the test, so the list is put back to hidden for those that follow.
    TSettings().WriteBool("moveList", false);
}

TEST(FollowChoices, AreTakenUpWithoutBeingWrittenBack) {
    // The path is asked of QSettings, because where settings are kept depends on the platform.
    // Removing the file gives a start with no remembered choices.
    const QString file = QSettings("Quorvane", "Quorvane").fileName();
    QFile::remove(file);
    {
        // The window and game live in an inner block, so anything written while they are being
        // destroyed is also caught by the check for the file.
        Game game;
        MainWindow main(game);
        Application->OnIdle = nullptr;
        main.Following().UseRememberedChoices();
        main.OnActivate(&main);
        EXPECT_EQ(main.Following().Pace().Speed(), ComputerSpeed::Normal);
        EXPECT_TRUE(main.SidePanelShown()) << "the list is shown until the player hides it";
    }
    EXPECT_FALSE(QFile::exists(file)) << "a start that changes nothing writes nothing";
    // With nothing stored the list would be shown, so a hidden list is written for later tests.
    TSettings().WriteBool("moveList", false);
}

// Edit > Undo takes the person's move back with the computer's reply: the board, the list and
// the marks as they were; Redo and the same move again both give the game never undone.
TEST_F(FollowTest, UndoAndRedoTakeTheListAndTheMarksWithTheGame) {
    GamePosition position = GameOnBoard(
        "a5 .0 .1 .0 b5 |"
        "a3 .0 .0 .0 b3",
        2);
    // Seat 1 is a computer, so each go of the person brings a reply and the list grows by two
    // lines.
    position.Seats[1] = std::make_unique<TemperedComputer>(1, 1);
    StartGame(std::move(position));
    const std::string start = Board();
    EXPECT_FALSE(Main->EditUndo->Enabled());
    EXPECT_FALSE(Main->EditRedo->Enabled());

    Play(0, 0, 1, 0, 5);
    PlayComputers(20);
    const std::vector<std::string> played = Lines();
    ASSERT_EQ(played.size(), 2u);
    const std::string after = Board();
    // The encoded game is kept as well as the board, because a board can look the same while other
    // parts of the game differ.
    const std::string file = EncodeSavedGame(G);
    EXPECT_TRUE(Main->EditUndo->Enabled());

    // One undo takes back both listed moves and returns to the person's go. That is the start of
    // the game, so there is nothing further to undo.
    Main->EditUndo->Click();
    EXPECT_EQ(Board(), start);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Follow().Marks().LastMoves.empty());
    EXPECT_FALSE(Main->EditUndo->Enabled());
    EXPECT_TRUE(Main->EditRedo->Enabled());

    Main->EditRedo->Click();
    EXPECT_EQ(Lines(), played);
    EXPECT_EQ(EncodeSavedGame(G), file);
    EXPECT_EQ(Follow().Marks().LastMoves.size(), 1u);

    Main->EditUndo->Click();
    // Playing the move again must bring the same reply as before. The equal encoding below
    // therefore needs undo to restore whatever the computer's choice depends on, not only the
    // cells.
    Play(0, 0, 1, 0, 5);
    PlayComputers(20);
    EXPECT_EQ(Lines(), played);
    EXPECT_EQ(Board(), after);
    EXPECT_EQ(EncodeSavedGame(G), file);
    // A new move after an undo replaces the undone moves, so there is nothing left to redo.
    EXPECT_FALSE(Main->EditRedo->Enabled());
}

// Choosing a line of the list shows the board as the move left it, read only, under a banner;
// Home shows it after placement; End, Escape or the banner go back; the game is untouched.
TEST_F(FollowTest, ReviewShowsTheBoardAfterTheChosenMoveAndChangesNothing) {
    GamePosition position = GameOnBoard(
        "a5 .0 .1 .0 b5 |"
        "a3 .0 .0 .0 b3 |"
        "a2 .0 .0 .0 b1",
        2);
    position.Seats[1] = std::make_unique<TemperedComputer>(1, 1);
    StartGame(std::move(position));
    // Forces a full repaint and returns a deep copy. Without the copy the saved image would depend
    // on a picture that later calls paint over.
    auto picture = [this] {
        Main->View().Invalidate(true);
        Main->View().Paint();
        return Main->View().Picture()->Image().copy();
    };
    // Entry i is taken straight after move i, so it can be compared with row i of the list. The
    // size check below confirms that each of the four goes added exactly one line.
    std::vector<QImage> after;  // the picture after each listed move
    Play(0, 0, 1, 0, 5);
    after.push_back(picture());
    PlayComputers(20);
    after.push_back(picture());
    Play(0, 1, 1, 1, 3);
    after.push_back(picture());
    PlayComputers(20);
    after.push_back(picture());
    ASSERT_EQ(Lines().size(), after.size());
    // The digest stands for the game as a whole and is compared after the review, where equal
    // pictures alone could hide a change.
    const std::uint64_t digest = G.Digest();
    const QImage now = picture();

    MoveListPanel& list = Follow().MoveList();
    // Each row is picked once and differs from the one before, so no pick counts as letting go of
    // the same line.
    for (int row = 0; row < list.Model().Count(); ++row) {
        list.OnPicked(list.Model().At(row));
        ASSERT_TRUE(Follow().Reviewing());
        EXPECT_TRUE(picture() == after[static_cast<std::size_t>(row)]) << "line " << row;
        ASSERT_TRUE(Follow().Marks().Picked.has_value());
        EXPECT_EQ(Follow().Marks().Picked->Entry, list.Model().At(row).Entry);
    }
    // The loop ends on the fourth line. Rounds count from 0 and have two moves here, so that is
    // move 2 of round 1, and 4 is the length of the list.
    EXPECT_EQ(Follow().BannerText(), "Round 1, move 2 of 4: End or Escape returns to the game");
    // Read only: a click on the board plays nothing, and the computers wait.
    Click(0, 2);
    Tick();
    EXPECT_EQ(G.Digest(), digest);
    // Up goes from row 3 to row 2, and the list's current row must move along with the board.
    EXPECT_TRUE(Key(Qt::Key_Up));
    EXPECT_TRUE(picture() == after[2]);
    EXPECT_EQ(list.View()->currentIndex().row(), 2) << "the list's highlight follows";
    EXPECT_TRUE(Key(Qt::Key_End));
    EXPECT_FALSE(Follow().Reviewing());
    EXPECT_TRUE(picture() == now);

    EXPECT_TRUE(Follow().ReviewAfter(1, std::nullopt));
    // Home moves within the review and does not end it, unlike End and Escape.
    EXPECT_TRUE(Key(Qt::Key_Home));
    EXPECT_TRUE(Follow().Reviewing());
    EXPECT_TRUE(Key(Qt::Key_Escape));
    EXPECT_FALSE(Follow().Reviewing());

    list.OnPicked(list.Model().At(0));
    // The area is read while the review is on, as the banner is there only then. Its centre is in
    // pixels, so the press is sent directly and not through Click, which takes cells.
    const QRect banner = *Follow().BannerArea();
    Application->Dispatch([&] {
        Main->BoardImage->OnMouseDown(Main->BoardImage, mbLeft, 0, banner.center().x(),
                                      banner.center().y());
    });
    EXPECT_FALSE(Follow().Reviewing()) << "a click on the banner returns";
    EXPECT_EQ(G.Digest(), digest);
    EXPECT_TRUE(picture() == now);
}
