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

constexpr Cell Neighbours[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

bool Adjacent(Cell a, Cell b) {
    return std::abs(a.X - b.X) + std::abs(a.Y - b.Y) == 1;
}

HintStage StageOf(const Game& game) {
    const Player* seat = game.Seat(game.CurrentSeat());
    switch (game.State()) {
        case GameState::NoGame:
            return HintStage::NoGame;
        case GameState::Placing:
            return HintStage::Placing;
        case GameState::ChooseFrom:
            return seat && seat->GetType() == PlayerType::Computer ? HintStage::ComputerStuck
                                                                   : HintStage::ChooseSource;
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

HintReason StartReason(StartRefusal refusal) {
    switch (refusal) {
        case StartRefusal::NearEdge:
            return HintReason::StartNearEdge;
        case StartRefusal::Water:
            return HintReason::StartOnWater;
        case StartRefusal::Taken:
            return HintReason::StartTaken;
        case StartRefusal::None:
            break;
    }
    return HintReason::None;
}

std::string SeatName(const Game& game, int seat) {
    const Player* player = game.Seat(seat);
    return player ? player->GetName() : std::string();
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
    if (cell != ReasonCell) {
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

std::optional<MovePreview> Guide::PreviewTo(Cell cell) const {
    const std::optional<int> count = TypedCount();
    if (!count) {
        return std::nullopt;
    }
    return Model.PreviewMove({Model.Selection(), cell, *count});
}

HintSituation Guide::Situation() const {
    HintSituation s;
    s.Stage = StageOf(Model);
    s.Seat = SeatName(Model, Model.CurrentSeat());
    s.Reason = Reason;
    s.Count = ReasonCount;
    s.Owner = ReasonOwner;
    s.Path = SavedPath;
    if (!Pointer || Reason != HintReason::None) {
        return s;
    }
    const Cell cell = *Pointer;
    const GameBoard& board = Model.Board();
    if (s.Stage == HintStage::Placing) {
        s.Pointed = StartReason(Model.StartRefusalAt(cell));
    } else if (s.Stage == HintStage::ChooseSource || s.Stage == HintStage::ComputerStuck) {
        const int owner = board.GetOwner(cell.X, cell.Y);
        if (board.GetTerrain(cell.X, cell.Y) == Terrain::Water) {
            s.Pointed = HintReason::SourceWater;
        } else if (owner == 0) {
            s.Pointed = HintReason::SourceNeutral;
        } else if (owner != Model.CurrentSeat() + 1) {
            s.Pointed = HintReason::SourceEnemy;
            s.Owner = SeatName(Model, owner - 1);
        }
    } else if (s.Stage == HintStage::ChooseTarget && Adjacent(cell, Model.Selection())) {
        if (const std::optional<MovePreview> preview = PreviewTo(cell)) {
            const Cell from = Model.Selection();
            s.Preview = DescribeMove(board, from.X, from.Y, cell.X, cell.Y, *TypedCount(),
                                     preview->Result, preview->Board);
        }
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
                  StageOf(Model) == HintStage::ChooseTarget);
}

void Guide::PaintOver(QPainter& painter, const CellGrid& grid) const {
    if (!PaintsOver()) {
        return;
    }
    if (Model.State() == GameState::Placing && Pointer) {
        PaintStartCross(painter, grid, Pointer->X, Pointer->Y,
                        SeatColourOf(Model, Model.CurrentSeat()),
                        Model.StartRefusalAt(*Pointer) == StartRefusal::None);
        return;
    }
    // Otherwise a destination is being chosen.
    const Cell from = Model.Selection();
    const std::optional<int> count = TypedCount();
    std::vector<MarkedCell> marks;
    for (const Cell step : Neighbours) {
        const Cell to{from.X + step.X, from.Y + step.Y};
        const std::optional<MovePreview> preview = PreviewTo(to);
        if (!preview) {
            continue;
        }
        const MoveEffect outcome = DescribeMove(Model.Board(), from.X, from.Y, to.X, to.Y, *count,
                                                preview->Result, preview->Board);
        marks.push_back({to.X, to.Y, MarkFor(outcome), Pointer == to});
    }
    PaintTargetMarks(painter, grid, marks);
}

void Guide::Said(HintReason reason, int count, const std::string& owner) {
    Reason = reason;
    ReasonCount = count;
    ReasonOwner = owner;
    ReasonCell = Pointer;
}

void Guide::BeforeClick(Cell cell) {
    Reason = HintReason::None;
    ClickState = Model.State();
    ClickOnSelection = cell == Model.Selection();
    ClickPreview.reset();
    if (ClickState == GameState::ChooseTo && !ClickOnSelection) {
        ClickPreview = PreviewTo(cell);
        // A count that is no number ends the click with the error box; the line says why.
        if (!TypedCount()) {
            Said(HintReason::CountNotNumber);
            ReasonCell = cell;
            Refresh();
        }
    }
}

void Guide::AfterClick(Cell cell, ClickResult result) {
    const GameBoard& board = Model.Board();
    const Cell from = Model.Selection();
    Reason = HintReason::None;
    if (ClickState == GameState::Placing && result == ClickResult::Ignored) {
        Said(StartReason(Model.StartRefusalAt(cell)));
    } else if (ClickState == GameState::ChooseFrom && result == ClickResult::Ignored &&
               board.Contains(cell.X, cell.Y)) {
        const int owner = board.GetOwner(cell.X, cell.Y);
        if (board.GetTerrain(cell.X, cell.Y) == Terrain::Water) {
            Said(HintReason::SourceWater);
        } else if (owner == 0) {
            Said(HintReason::SourceNeutral);
        } else {
            Said(HintReason::SourceEnemy, 0, SeatName(Model, owner - 1));
        }
    } else if (ClickState == GameState::ChooseTo) {
        if (result == ClickResult::SourceDropped && !ClickOnSelection) {
            Said(HintReason::CountBelowOne);
        } else if (result == ClickResult::MoveRefused) {
            if (!ClickPreview) {
                Said(HintReason::NotNeighbour);
            } else if (ClickPreview->Result == MoveResult::Full) {
                Said(HintReason::TargetFull);
            } else if (ClickPreview->Result == MoveResult::NoReclaim) {
                Said(HintReason::TooFewForWater);
            } else {
                Said(HintReason::CountTooLarge, board.GetUnits(from.X, from.Y));
            }
        }
    }
    ReasonCell = cell;
    ClickPreview.reset();
    Refresh();
}

void Guide::FortRefused() {
    const Cell at = Model.Selection();
    if (Model.State() != GameState::ChooseTo) {
        Said(HintReason::FortNoSource);
    } else if (Model.Board().IsFort(at.X, at.Y)) {
        Said(HintReason::FortAlready);
    } else {
        Said(HintReason::FortTooFew, Model.Board().GetUnits(at.X, at.Y));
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

void Guide::MoveMade() {
    ++Moves;
}

void Guide::CountChanged() {
    Refresh();
}

void Guide::GameBegan(bool counted) {
    Moves = 0;
    MovesKnown = counted;
    Reason = HintReason::None;
    Refresh();
}

void Guide::GameChanged(const GameChange& change) {
    const GameState state = Model.State();
    if (change.State && state == GameState::GameOver && LastState != GameState::GameOver) {
        EndBox = std::make_unique<TGameOverBox>(SeatName(Model, Model.CurrentSeat()), Model.Round(),
                                                MovesKnown ? Moves : -1, &Window);
        EndBox->OnNewGame = [this] { Window.FileNew->Click(); };
        EndBox->Show();
    }
    LastState = state;
    Refresh();
}

void Guide::ShowRules() {
    TRulesWindow rules(GameBoardPainter(), &Window);
    rules.ShowModal();
}
