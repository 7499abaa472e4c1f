// Guide: the hint line and the hints over the board worked out from the game, the end-of-game box
// and the rules window.
#include "ui/guide/Guide.h"

#include <algorithm>

#include "ui/board/BoardColours.h"
#include "ui/dialogs/GameOverBox.h"
#include "ui/guide/HintOverlay.h"
#include "ui/guide/RulesWindow.h"
#include "ui/window/MainWindow.h"
#include "vcl/Controls.h"
#include "vcl/Settings.h"

namespace {

HintStage StageOf(const Game& game) {
    switch (game.State()) {
        case GameState::NoGame:
            return HintStage::NoGame;
        case GameState::Placing:
            return HintStage::Placing;
        case GameState::ChooseFrom:
            return game.ComputerFoundNoMove() ? HintStage::ComputerStuck : HintStage::ChooseSource;
        case GameState::ChooseTo:
            return HintStage::ChooseTarget;
        case GameState::GameOver:
            return HintStage::GameOver;
        case GameState::ComputerFrom:
        case GameState::ComputerTo:
            return HintStage::ComputerMoving;
    }
    return HintStage::NoGame;
}

std::string SeatName(const Game& game, int seat) {
    const Player* player = game.Seat(seat);
    return player ? player->GetName() : std::string();
}

// The seat whose cell it is, for a refusal that names it.
std::string OwnerName(const Game& game, Cell cell) {
    return SeatName(game, game.Board().GetOwner(cell.X, cell.Y) - 1);
}

TColor SeatColourOf(const Game& game, int seat) {
    const Player* player = game.Seat(seat);
    const int colour = player ? std::clamp(player->GetColour(), 0, SeatColourCount - 1) : 0;
    return Colours.Seats[static_cast<std::size_t>(colour)];
}

}  // namespace

Guide::Guide(MainWindow& window, Game& game, TLabel& hintLine)
    : Window(window), Model(game), Line(hintLine) {
    On = TSettings().ReadBool(HintsSetting, true);
    LastState = Model.State();
    GameWatch = Model.Watch([this](const GameChange& change) { GameChanged(change); });
    PointerWatch = Window.View().WatchPointer([this](std::optional<Cell> cell) { PointAt(cell); });
    // The keyboard's cursor points as the mouse does: the last of the two to move is followed.
    Window.Keys().OnCursorMoved = [this](Cell cell) { PointAt(cell); };
    OverlayId = Window.View().AddOverlay(
        [this](QPainter& painter, const CellGrid& grid) { PaintOver(painter, grid); });
    Refresh();
}

void Guide::PointAt(std::optional<Cell> cell) {
    // The pointer leaving the board (for the error box a click brought, or for the menu) leaves
    // the reason said; pointing at another cell ends it.
    if (cell && cell != ReasonCell) {
        Reason = HintReason::None;
        ReasonCell.reset();
    }
    Pointer = cell;
    Refresh();
}

Guide::~Guide() {
    Model.Unwatch(GameWatch);
    Window.View().UnwatchPointer(PointerWatch);
    Window.View().RemoveOverlay(OverlayId);
}

void Guide::SetHintsOn(bool on) {
    On = on;
    TSettings().WriteBool(HintsSetting, on);
    Refresh();
}

std::optional<int> Guide::TypedCount() const {
    try {
        return StrToInt(Window.CountBox->Text());
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::optional<MoveEffect> Guide::PreviewTo(Cell cell) const {
    const std::optional<int> count = TypedCount();
    if (!count) {
        return std::nullopt;
    }
    const Move move{Model.Selection(), cell, *count};
    const MoveOutcome outcome = Model.Check(move);
    if (!outcome.Accepted() && !BoardRefusal(outcome.Why)) {
        return std::nullopt;
    }
    return DescribeMove(Model.Board(), move, outcome);
}

HintSituation Guide::Situation() const {
    HintSituation s;
    s.Stage = StageOf(Model);
    s.Seat = SeatName(Model, Model.CurrentSeat());
    s.Reason = Reason;
    s.Count = ReasonCount;
    s.Owner = ReasonOwner;
    s.Path = SavedPath;
    s.Paused = Window.ComputersPaused();
    if (!Pointer || Reason != HintReason::None) {
        return s;
    }
    const Cell cell = *Pointer;
    if (s.Stage == HintStage::Placing) {
        s.Pointed = ReasonFor(Model.StartRefusalAt(cell));
    } else if (s.Stage == HintStage::ChooseSource || s.Stage == HintStage::ComputerStuck) {
        const Refusal why = Model.CheckSource(cell);
        s.Pointed = ReasonFor(why);
        if (why == Refusal::SourceEnemy) {
            s.Owner = OwnerName(Model, cell);
        }
    } else if (s.Stage == HintStage::ChooseTarget) {
        s.Preview = PreviewTo(cell);
    }
    return s;
}

std::string Guide::HintLineText() const {
    return HintText(Situation());
}

void Guide::Refresh() {
    Line.SetCaption(HintLineText());
    Line.SetVisible(On);
    // Before a game every idle call draws new terrain; with nothing of the guide's on the board
    // before or after, the screen stays as it is.
    const bool paints = PaintsOver();
    if (paints || Painted) {
        Window.View().RefreshOverlays();
    }
    Painted = paints;
}

bool Guide::PaintsOver() const {
    return On && ((Model.State() == GameState::Placing && Pointer) ||
                  StageOf(Model) == HintStage::ChooseTarget || StaleSelection);
}

void Guide::PaintOver(QPainter& painter, const CellGrid& grid) const {
    // The hints are the game's as it stands, not a past board's under review.
    if (!PaintsOver() || Window.View().ShowingOther()) {
        return;
    }
    if (StaleSelection) {
        PaintPlainBorder(painter, grid, Model.Selection().X, Model.Selection().Y, Colours.Pen);
    }
    if (Model.State() == GameState::Placing && Pointer) {
        PaintStartCross(painter, grid, Pointer->X, Pointer->Y,
                        SeatColourOf(Model, Model.CurrentSeat()), Model.ValidStart(*Pointer));
        return;
    }
    if (StageOf(Model) != HintStage::ChooseTarget) {
        return;
    }
    std::vector<MarkedCell> marks;
    for (const Cell to : NeighbourCells(Model.Selection())) {
        if (const std::optional<MoveEffect> preview = PreviewTo(to)) {
            marks.push_back({to.X, to.Y, MarkFor(*preview), Pointer == to});
        }
    }
    PaintTargetMarks(painter, grid, marks);
}

void Guide::Said(HintReason reason, int count, const std::string& owner) {
    Reason = reason;
    ReasonCount = count;
    ReasonOwner = owner;
    ReasonCell = Pointer;
}

void Guide::BeforeClick() {
    Reason = HintReason::None;
}

void Guide::CountNotNumber(Cell cell) {
    // The click ends with the error box; the line says why.
    Said(HintReason::CountNotNumber);
    ReasonCell = cell;
    Refresh();
}

void Guide::AfterClick(Cell cell, const ClickOutcome& click) {
    const Refusal why = click.Outcome.Why;
    Reason = HintReason::None;
    // A destination on the selection lets it go, which needs no word.
    if (click.Click == ClickResult::Ignored || click.Click == ClickResult::MoveRefused ||
        (click.Click == ClickResult::SourceDropped && why == Refusal::CountBelowOne)) {
        const Cell from = Model.Selection();
        Said(ReasonFor(why),
             why == Refusal::TooFewUnits ? Model.Board().GetUnits(from.X, from.Y) : 0,
             why == Refusal::SourceEnemy ? OwnerName(Model, cell) : std::string());
    }
    ReasonCell = cell;
    Refresh();
}

void Guide::FortRefused(Refusal why) {
    const Cell at = Model.Selection();
    if (why == Refusal::FortPrice) {
        Said(HintReason::FortTooFew, Model.Board().GetUnits(at.X, at.Y));
    } else if (why == Refusal::FortAlready) {
        Said(HintReason::FortAlready);
    } else {
        Said(HintReason::FortNoSource);
    }
    Refresh();
}

void Guide::SaveRefused() {
    switch (Model.State()) {
        case GameState::NoGame:
            Said(HintReason::SaveNoGame);
            break;
        case GameState::Placing:
            Said(HintReason::SavePlacing);
            break;
        default:
            Said(HintReason::SaveOver);
            break;
    }
    Refresh();
}

void Guide::Saved(const std::string& path) {
    SavedPath = path;
    Said(HintReason::Saved);
    Refresh();
}

void Guide::CountChanged() {
    Refresh();
}

void Guide::PauseChanged() {
    Refresh();
}

void Guide::GameBegan(bool counted) {
    // A loaded game brings its own selection; a new one keeps the last game's until a source is
    // chosen.
    StaleSelection = counted;
    Moves = 0;
    MovesKnown = counted;
    Reason = HintReason::None;
    Refresh();
}

void Guide::GameChanged(const GameChange& change) {
    if (change.SourceChosen) {
        StaleSelection = false;
    }
    const GameState state = Model.State();
    if (change.State && state == GameState::GameOver && LastState != GameState::GameOver) {
        EndBox = std::make_unique<TGameOverBox>(SeatName(Model, Model.CurrentSeat()), Model.Round(),
                                                MovesKnown ? Moves : -1, &Window);
        EndBox->OnNewGame = [this] { Window.FileNew->Click(); };
        EndBox->OnChart = [this] { Window.ShowChart(); };
        EndBox->Show();
    }
    if (change.HistoryRewritten) {
        const auto& made = Model.History().Entries();
        Moves = static_cast<int>(std::count_if(made.begin(), made.end(), [](const HistoryEntry& e) {
            return e.Kind == HistoryKind::Move && e.Outcome.Accepted();
        }));
    }
    // Counted after the box opens, as the box has always counted the moves before the last.
    if (change.Entry && change.Entry->Kind == HistoryKind::Move &&
        change.Entry->Outcome.Accepted()) {
        ++Moves;
    }
    LastState = state;
    Refresh();
}

void Guide::ShowRules() {
    TRulesWindow rules(GameBoardPainter(), &Window);
    rules.ShowModal();
}
