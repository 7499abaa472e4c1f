// Following the play: the pace between the idle event and the game, the move list and the
// marks, the round totals and the chart, and their menu entries and keys.
#include "ui/follow/PlayFollower.h"

#include <QListView>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <iterator>

#include "game/Replay.h"
#include "ui/board/BoardColours.h"
#include "ui/follow/ChartWindow.h"
#include "ui/follow/MoveList.h"
#include "ui/window/MainWindow.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"
#include "vcl/QtPanels.h"
#include "vcl/Settings.h"

namespace {

// Wide enough for "Turn 12345  Player 1  BH60 to BG60  9 units  walked in".
constexpr int ListWidth = 330;
// A chart on screen is redrawn at most this often while games run by.
constexpr int ChartRefreshMs = 500;

// UseRememberedChoices reads this key and ShowMoveList writes it, so both must go on using the one
// name or the choice is lost.
constexpr const char* MoveListSetting = "moveList";

// A colour outside the table gives black instead of reading past it. ChartSeats relies on this,
// passing -1 for a seat without a player.
QColor SeatColour(int colour) {
    if (colour < 0 || colour >= SeatColourCount) {
        return Qt::black;
    }
    return vcl::ToQColor(Colours.Seats[static_cast<std::size_t>(colour)]);
}

}  // namespace

// The callbacks set up here capture this, so the follower has to stay where it is for as long as
// they are in place. The game, key and overlay watches are registered last, when the pace, the
// list and the timer they use already exist.
PlayFollower::PlayFollower(MainWindow& window, Game& game, std::function<void()> step)
    : Window(window), Played(game), StepWindow(std::move(step)) {
    // The pace controller holds no game state of its own here: it asks the first function what the
    // computer is about to do, and runs the second to do it. Any state but the two computer ones
    // answers None.
    Pace_ = std::make_unique<PaceController>(
        [this] {
            switch (Played.State()) {
                case GameState::ComputerFrom:
                    return ComputerStep::Source;
                case GameState::ComputerTo:
                    return ComputerStep::Destination;
                default:
                    return ComputerStep::None;
            }
        },
        [this] { StepWindow(); }, MakeQtPaceTimer());
    // Pausing reaches the menu and the title through this hook, so the key and the menu entry need
    // only toggle the pace. The outer OnPausedChanged is called last, when both already show the
    // new state.
    Pace_->OnPausedChanged = [this] {
        UpdateMenu();
        UpdateTitle();
        if (OnPausedChanged) {
            OnPausedChanged();
        }
    };

    List = new MoveListPanel;
    std::vector<QColor> palette;
    // Palette entry c is seat colour c, so the order has to stay that of the colour table.
    for (int c = 0; c < SeatColourCount; ++c) {
        palette.push_back(SeatColour(c));
    }
    List->Model().SetPalette(std::move(palette));
    List->OnPicked = [this](const MoveEntry& entry) { Pick(entry); };
    List->OnCloseClicked = [this] { ShowMoveList(false); };
    Window.SetSidePanel(List, ListWidth);

    ChartRefresh = std::make_unique<QTimer>();
    ChartRefresh->setSingleShot(true);
    QObject::connect(ChartRefresh.get(), &QTimer::timeout, [this] {
        // The chart may have been closed in the half second since the timer was started, so its
        // visibility is asked again.
        if (Chart_ && Chart_->isVisible()) {
            Chart_->Show(History_, ChartSeats());
        }
    });

    // The speeds as a menu of their own within Options, one checked.
    TMainMenu* menu = Window.Menu();
    TMenuItem* speeds =
        menu->AddSubmenu(menu->Find("OptionsMenu"), "OptionsComputerSpeed", "&Computer Speed");
    // SpeedChoices and SpeedItems must both have four entries: a longer table would write past the
    // array, and the destructor clears each item without a null check.
    for (std::size_t i = 0; i < std::size(SpeedChoices); ++i) {
        const SpeedChoice& choice = SpeedChoices[i];
        TMenuItem* item = menu->AddItem(speeds, std::string("Speed") + choice.Caption,
                                        std::string("&") + choice.Caption);
        item->SetCheckable(true);
        item->OnClick = [this, speed = choice.Speed](TObject*) { ChooseSpeed(speed); };
        SpeedItems[i] = item;
    }
    PauseItem = Window.OptionsPause;
    if (PauseItem) {
        PauseItem->SetCheckable(true);
    }
    MovesItem = Window.ViewMoves;
    if (MovesItem) {
        MovesItem->SetCheckable(true);
    }
    UpdateMenu();

    Watching = Played.Watch([this](const GameChange& change) { Changed(change); });
    Keys = Window.WatchKeys([this](const TKeyPress& key) { return Key(key); });
    Overlay = Window.View().AddOverlay(
        [this](QPainter& painter, const CellGrid& grid) { PaintOver(painter, grid); });
}

// The window owns the list panel and the menu items and the game is only referred to, so all of
// them must still be alive here. Their callbacks point at this object and are taken away before it
// goes.
PlayFollower::~PlayFollower() {
    Played.Unwatch(Watching);
    Window.UnwatchKeys(Keys);
    Window.View().RemoveOverlay(Overlay);
    List->OnPicked = nullptr;
    List->OnCloseClicked = nullptr;
    for (TMenuItem* item : SpeedItems) {
        item->OnClick = nullptr;
    }
}

void PlayFollower::UseRememberedChoices() {
    // Taken up, not written back: what is remembered stays as it is.
    Pace_->SetSpeed(RememberedSpeed());
    UpdateMenu();
    // In place before the window is first shown, the picture is made once, at its final width.
    PlaceMoveList(TSettings().ReadBool(MoveListSetting, true));
}

void PlayFollower::Idle() {
    if (Review) {
        return;  // the game waits while its past is shown
    }
    // Only a computer's steps keep the pace; terrain before a game is drawn at the idle
    // event's own, as ever.
    if (Played.PendingMove()) {
        Pace_->Idle();
    } else {
        StepWindow();
    }
}

// A refused move gets its row in the list but leaves the seat's last move on the board as it was.
// The range check keeps a seat number outside the array from being used as an index.
void PlayFollower::Record(const MoveEntry& entry) {
    List->Append(entry);
    if (entry.Outcome != MoveResult::Refused && entry.Seat >= 0 && entry.Seat < MaxSeats) {
        LastMoves[static_cast<std::size_t>(entry.Seat)] = entry;
    }
}

void PlayFollower::GameReplaced() {
    Pace_->Restart();
    Picked.reset();
    LastMoves = {};
    List->Clear();
    // Start comes before Record because it sets how many seats a sample covers. A game still being
    // placed gets no sample here; Changed takes the first one when it finds the samples empty
    // during play.
    History_.Start(Played.SeatCount());
    if (Played.InProgress()) {
        History_.Record(Played.Round(), Played.Board());
    }
    RefreshChart();
    // Shown must match what the overlays are about to paint, since RefreshMarks compares against
    // it to decide what to repaint.
    Shown = Marks();
    Window.View().RefreshOverlays();
}

// The list shows the moves the board judged, and the forts built.
std::optional<MoveEntry> PlayFollower::Listed(const HistoryEntry& made, std::size_t index) const {
    if (made.Kind != HistoryKind::Move ||
        !(made.Outcome.Accepted() || BoardRefusal(made.Outcome.Why))) {
        return std::nullopt;
    }
    const Player* seat = Played.Seat(made.Seat);
    MoveEntry entry;
    entry.Round = made.Round;
    entry.Seat = made.Seat;
    entry.SeatName = seat ? seat->GetName() : std::string();
    entry.Colour = seat ? seat->GetColour() : 0;
    entry.Made = made.GetMove();
    entry.Outcome = made.Outcome.Result;
    // The index is the move's place in the history, while ReviewAfter takes a number of entries.
    // The move at index 4 is therefore shown by replaying 5 entries.
    entry.Entry = static_cast<int>(index);
    return entry;
}

// Replaying the whole history through Record also restores the last moves, as a later move of a
// seat overwrites its earlier one. The sample of the round now reached stays; those of later
// rounds go.
void PlayFollower::Relist() {
    Picked.reset();
    LastMoves = {};
    List->Clear();
    const GameHistory& history = Played.History();
    for (std::size_t i = 0; i < history.Size(); ++i) {
        if (const std::optional<MoveEntry> entry = Listed(history[i], i)) {
            Record(*entry);
        }
    }
    History_.Rewind(Played.Round());
    RefreshChart();
}

void PlayFollower::Changed(const GameChange& change) {
    // The review ends before anything else, because its replay shows a history that may just have
    // changed. It also drops the picked move, so RefreshMarks below works from the live game.
    EndReview();
    if (change.HistoryRewritten) {
        Relist();
    } else if (change.Entry) {
        // The new entry is taken to be the last in the history already, which makes its index the
        // size less one.
        if (const std::optional<MoveEntry> entry =
                Listed(*change.Entry, Played.History().Size() - 1)) {
            Record(*entry);
        }
    }
    const GameState state = Played.State();
    const bool playing = Played.InProgress() || state == GameState::GameOver;
    const bool over = change.State && state == GameState::GameOver;
    // The first sample when play begins, then one a round; the end replaces its round's. Undo
    // keeps the samples of the rounds it leaves; redo samples the round it comes to.
    const bool newRound =
        change.HistoryRewritten
            ? !History_.Samples().empty() && History_.Samples().back().Round < Played.Round()
            : change.Round;
    // Undoing from round 7 to 5 leaves round 5 as the last sample, and as 5 is not below 5 nothing
    // is recorded. Redoing into round 6 finds 5 below 6 and adds a sample. The test for no samples
    // catches the start of play, and over takes the final totals.
    if (playing && (newRound || History_.Samples().empty() || over)) {
        History_.Record(Played.Round(), Played.Board());
        RefreshChart();
    }
    RefreshMarks();
}

bool PlayFollower::Key(const TKeyPress& key) {
    if (key.Shift & (ssCtrl | ssAlt)) {
        return false;
    }
    // P holds computer play at any time, so the next computer move waits; Space does too while
    // a computer is to move, and is the board's own key while a person is.
    if (key.Key == Qt::Key_P || (key.Key == Qt::Key_Space && Played.PendingMove())) {
        TogglePause();
        return true;
    }
    // N is taken only while paused; otherwise it is reported as unused and passes on.
    if (key.Key == Qt::Key_N && Pace_->Paused()) {
        StepComputer();
        return true;
    }
    return false;
}

void PlayFollower::ChooseSpeed(ComputerSpeed speed) {
    Pace_->SetSpeed(speed);
    RememberSpeed(speed);
    UpdateMenu();
}

void PlayFollower::TogglePause() {
    Pace_->TogglePause();
}

void PlayFollower::StepComputer() {
    Pace_->StepOneMove();
}

void PlayFollower::ShowMoveList(bool shown) {
    PlaceMoveList(shown);
    TSettings().WriteBool(MoveListSetting, shown);
}

// The panel is switched first, because both the menu's check mark and the cell names in Marks are
// read from whether it is shown.
void PlayFollower::PlaceMoveList(bool shown) {
    Window.ShowSidePanel(shown);
    UpdateMenu();
    Shown = Marks();
    Window.View().RefreshOverlays();
}

// The chart is filled here each time because RefreshChart skips it while it is hidden. The window
// is made once and used again after it is closed.
void PlayFollower::ShowChart() {
    if (!Chart_) {
        Chart_ = new ChartWindow(Window.Widget());
    }
    Chart_->Show(History_, ChartSeats());
    Chart_->show();
    Chart_->raise();
}

// A timer already running is left alone, not started afresh, so steady changes cannot put the
// redraw off. Changes at 0, 100 and 400 ms give one redraw at about 500 ms, with all three in it.
void PlayFollower::RefreshChart() {
    if (Chart_ && Chart_->isVisible() && !ChartRefresh->isActive()) {
        ChartRefresh->start(ChartRefreshMs);
    }
}

std::vector<ChartSeat> PlayFollower::ChartSeats() const {
    std::vector<ChartSeat> seats;
    for (int i = 0; i < Played.SeatCount(); ++i) {
        const Player* seat = Played.Seat(i);
        seats.push_back(
            {seat ? seat->GetName() : std::string(), SeatColour(seat ? seat->GetColour() : -1)});
    }
    return seats;
}

void PlayFollower::Pick(const MoveEntry& entry) {
    // The history index is compared too, so that two equal moves by one seat in the same round
    // count as different picks.
    const bool same = Picked && Picked->Round == entry.Round && Picked->Seat == entry.Seat &&
                      Picked->Made == entry.Made && Picked->Entry == entry.Entry;
    // Picking the same move again lets it go and returns to the game. A move with a negative index
    // has no place in the history, so it is marked without a review.
    if (same) {
        Picked.reset();
        EndReview();
    } else {
        Picked = entry;
        if (entry.Entry >= 0) {
            ReviewAfter(static_cast<std::size_t>(entry.Entry) + 1, entry);
        }
    }
    RefreshMarks();
}

bool PlayFollower::ReviewAfter(std::size_t entries, std::optional<MoveEntry> move) {
    // The replay is built aside and put in place only once it has reached the wanted entry, so a
    // failure leaves the board and any open review as they were.
    auto replay = std::make_unique<HistoryReplay>(Played.History());
    if (!replay->StepTo(entries)) {
        return false;
    }
    // This frees the replay of a review already open, so nothing may paint between here and
    // ShowGame, which gives the view the new board.
    Review = std::move(replay);
    Picked = move;
    const MoveListModel& list = List->Model();
    int inRound = 0;
    int all = list.Count();
    if (move) {
        for (int row = 0; row < all; ++row) {
            const MoveEntry& listed = list.At(row);
            if (listed.Round == move->Round && listed.Entry <= move->Entry) {
                ++inRound;
            }
        }
    }
    // The round as the list names the move's.
    Banner = "Round " + std::to_string(move ? move->Round : Review->Now().Round()) + ", move " +
             std::to_string(inRound) + " of " + std::to_string(all) +
             ": End or Escape returns to the game";
    Window.View().ShowGame(&Review->Now());
    Shown = Marks();
    // The whole board is painted, not just the marks, because any cell may differ between two
    // positions.
    Window.View().Paint();
    return true;
}

void PlayFollower::ReviewPlacement() {
    const GameHistory& history = Played.History();
    std::size_t placed = 0;
    // The loop runs to the end so that the last start wins: starts at indexes 0 to 3 give 4
    // entries to replay. With no start at all the count is 0, the position before the first entry.
    for (std::size_t i = 0; i < history.Size(); ++i) {
        if (history[i].Kind == HistoryKind::Start) {
            placed = i + 1;
        }
    }
    ReviewAfter(placed, std::nullopt);
}

// Does nothing when no review is open, so Changed can call it on each change. The view goes back
// to the game before the replay is freed, as it was given a pointer into that replay. The picked
// move is dropped as well.
void PlayFollower::EndReview() {
    if (!Review) {
        return;
    }
    Window.View().ShowGame(nullptr);
    Review.reset();
    Picked.reset();
    Banner.clear();
    Shown = Marks();
    Window.View().Paint();
}

bool PlayFollower::ReviewKey(const TKeyPress& key) {
    if (!Review || (key.Shift & (ssCtrl | ssAlt))) {
        return false;
    }
    switch (key.Key) {
        case Qt::Key_End:
        case Qt::Key_Escape:
            EndReview();
            return true;
        case Qt::Key_Home:
            ReviewPlacement();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down: {
            const MoveListModel& list = List->Model();
            int row = -1;
            for (int r = 0; r < list.Count(); ++r) {
                if (Picked && list.At(r).Entry == Picked->Entry) {
                    row = r;
                }
            }
            // With row 5 picked, Up gives 4 and Down gives 6. With nothing picked, as after Home,
            // Down goes to row 0 and Up gives -1, which shows the placement again.
            row += key.Key == Qt::Key_Up ? -1 : 1;
            if (!Picked) {
                row = key.Key == Qt::Key_Down ? 0 : -1;
            }
            if (row >= 0 && row < list.Count() && list.At(row).Entry >= 0) {
                // The list's own highlight goes with the board shown.
                const QModelIndex index = List->Model().index(row, 0);
                List->View()->setCurrentIndex(index);
                List->View()->scrollTo(index);
                ReviewAfter(static_cast<std::size_t>(list.At(row).Entry) + 1, list.At(row));
            } else if (row < 0) {
                ReviewPlacement();
            }
            // The key counts as used even when there was no row to go to, as with Down on the last
            // row, so it does not reach the board's keys.
            return true;
        }
        default:
            return false;
    }
}

std::optional<QRect> PlayFollower::BannerArea() const {
    if (!Review) {
        return std::nullopt;
    }
    const CellGrid grid = Window.View().Grid();
    // The banner is as wide as the narrower of the image and the columns, and at least one pixel.
    // PaintOver fills this same rectangle, so what is seen and what is clicked agree.
    const int width = std::min(grid.ImageWidth, grid.CellWidth * grid.Columns);
    return QRect(0, 0, std::max(width, 1), 22);
}

void PlayFollower::RefreshMarks() {
    const BoardMarks now = Marks();
    // Cell names lie all over the board, so switching them repaints every overlay instead of
    // single areas.
    if (now.CellNames != Shown.CellNames) {
        Shown = now;
        Window.View().RefreshOverlays();
        return;
    }
    if (SameMarks(now, Shown)) {
        return;
    }
    const CellGrid grid = Window.View().Grid();
    std::vector<TRect> areas;
    // The old areas are needed to wipe marks that have gone, the new ones to draw those that came.
    // The cast gives both pointers one type, which the braced list requires.
    for (const BoardMarks* marks : {static_cast<const BoardMarks*>(&Shown), &now}) {
        for (const QRect& area : MarkAreas(grid, *marks)) {
            // QRect's right and bottom are the last pixels inside, while the TRect edges lie one
            // past them: an area 10 wide from 5 has right() 14 and becomes 5 to 15.
            areas.push_back({area.left(), area.top(), area.right() + 1, area.bottom() + 1});
        }
    }
    // Replaced only now, as the loop above still read the old marks through it.
    Shown = now;
    Window.BoardImage->Repaint(areas);
}

void PlayFollower::UpdateMenu() {
    for (std::size_t i = 0; i < SpeedItems.size(); ++i) {
        if (SpeedItems[i]) {
            SpeedItems[i]->SetChecked(SpeedChoices[i].Speed == Pace_->Speed());
        }
    }
    if (PauseItem) {
        PauseItem->SetChecked(Pace_->Paused());
    }
    if (MovesItem) {
        MovesItem->SetChecked(Window.SidePanelShown());
    }
}

void PlayFollower::UpdateTitle() {
    List->SetTitle(Pace_->Paused() ? QStringLiteral("Moves: paused (P goes on, N steps)")
                                   : QStringLiteral("Moves"));
}

BoardMarks PlayFollower::Marks() const {
    BoardMarks marks;
    // The Options > Hints choice governs everything painted over the board's picture.
    if (!Window.HintsShown()) {
        return marks;
    }
    // Under review only the picked move is marked: the seats' last moves belong to the live game,
    // not to the position shown.
    if (Review) {
        marks.Picked = Picked;
        return marks;
    }
    // The seat to move knows its own last move; everyone else's stays in view.
    const bool over = Played.State() == GameState::GameOver;
    for (int seat = 0; seat < MaxSeats; ++seat) {
        const auto& last = LastMoves[static_cast<std::size_t>(seat)];
        // With four seats and seat 2 to move, the last moves of seats 0, 1 and 3 are marked. Once
        // the game is over, all seats' are.
        if (last && (over || seat != Played.CurrentSeat())) {
            marks.LastMoves.push_back({*last, SeatColour(last->Colour)});
        }
    }
    marks.Picked = Picked;
    // Before a game the terrain is not yet the game's: nothing on it needs a name.
    marks.CellNames = Window.SidePanelShown() && Played.State() != GameState::NoGame;
    return marks;
}

void PlayFollower::PaintOver(QPainter& painter, const CellGrid& grid) const {
    const BoardMarks marks = Marks();
    // The banner does not depend on Marks, so it stays in view with hints off. It is filled after
    // the marks, so it covers any that reach into the top row.
    if (const std::optional<QRect> banner = BannerArea()) {
        PaintMarks(painter, grid, marks);
        painter.fillRect(*banner, QColor(0, 0, 0, 200));
        painter.setPen(Qt::white);
        painter.drawText(banner->adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QString::fromStdString(Banner));
        return;
    }
    if (marks.LastMoves.empty() && !marks.Picked && !marks.CellNames) {
        return;
    }
    PaintMarks(painter, grid, marks);
}
