// Game: the turn order, placement, the move click's rules, forts, passing over, the seat commands,
// and the change records its watchers hear.
#include "game/Game.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "game/SavedGame.h"
#include "game/SavedTail.h"
#include "players/ComputerPlayer.h"
#include "players/HumanPlayer.h"

namespace {

constexpr int RoundsPerReinforcement = 5;

bool Adjacent(Cell a, Cell b) {
    const int dx = a.X > b.X ? a.X - b.X : b.X - a.X;
    const int dy = a.Y > b.Y ? a.Y - b.Y : b.Y - a.Y;
    return dx + dy == 1;
}

bool IsComputerState(GameState state) {
    return state == GameState::ComputerFrom || state == GameState::ComputerTo;
}

}  // namespace

bool GameChange::Empty() const {
    return Cells.empty() && !AllCells &&
           std::none_of(Seats.begin(), Seats.end(), std::identity{}) && !State && !CurrentSeat &&
           !Round && !SourceChosen;
}

// What a change record compares: everything a view may show, before and after.
struct Game::Look {
    struct SeatLook {
        const Player* Who = nullptr;
        std::string Name;
        int Colour = 0;
        PlayerType Type = PlayerType::Human;
        int Units = 0;
        int Land = 0;
        bool operator==(const SeatLook&) const = default;
    };
    GameState State;
    int CurrentSeat;
    int Round;
    std::array<SeatLook, MaxSeats> Seats;
};

Game::Game() : Board_(20, 20, 2) {}

const Player* Game::Seat(int seat) const {
    return seat >= 0 && seat < MaxSeats ? Seats_[static_cast<std::size_t>(seat)].get() : nullptr;
}

std::optional<Move> Game::PendingMove() const {
    if (!IsComputerState(State_)) {
        return std::nullopt;
    }
    return Pending_;
}

bool Game::InProgress() const {
    return State_ == GameState::ChooseFrom || State_ == GameState::ChooseTo ||
           IsComputerState(State_);
}

Game::Look Game::Observe() const {
    Look look{State_, CurrentSeat_, Round_, {}};
    for (int i = 0; i < MaxSeats; ++i) {
        Look::SeatLook& seat = look.Seats[static_cast<std::size_t>(i)];
        seat.Units = Board_.GetPlayerUnits(i);
        seat.Land = Board_.GetPlayerLand(i);
        if (const Player* player = Seats_[static_cast<std::size_t>(i)].get()) {
            seat.Who = player;
            seat.Name = player->GetName();
            seat.Colour = player->GetColour();
            seat.Type = player->GetType();
        }
    }
    return look;
}

void Game::Publish(const Look& before) {
    GameChange change = std::move(Change_);
    Change_ = {};
    const Look after = Observe();
    change.State = before.State != after.State;
    change.CurrentSeat = before.CurrentSeat != after.CurrentSeat;
    change.Round = before.Round != after.Round;
    for (std::size_t i = 0; i < change.Seats.size(); ++i) {
        change.Seats[i] = !(before.Seats[i] == after.Seats[i]);
    }
    if (change.AllCells) {
        change.Cells.clear();
    }
    if (change.Empty()) {
        return;
    }
    Watchers_.Tell(change);
}

int Game::Watch(Watcher watcher) {
    return Watchers_.Add(std::move(watcher));
}

void Game::Unwatch(int id) {
    Watchers_.Remove(id);
}

void Game::ChangedCell(Cell cell) {
    if (std::find(Change_.Cells.begin(), Change_.Cells.end(), cell) == Change_.Cells.end()) {
        Change_.Cells.push_back(cell);
    }
}

// The seat whose go it is, or none when the state does not name a seat of a running game (the
// turn code then does nothing rather than read outside the seats or the board's totals).
Player* Game::Current() const {
    if (SeatCount_ < 1 || SeatCount_ > MaxSeats || CurrentSeat_ < 0 || CurrentSeat_ >= SeatCount_) {
        return nullptr;
    }
    return Seats_[static_cast<std::size_t>(CurrentSeat_)].get();
}

bool Game::OnGrid(Cell cell) const {
    return Board_.Contains(cell.X, cell.Y);
}

void Game::StartUp() {
    const Look before = Observe();
    SeatCount_ = 2;
    Board_.GenerateTerrain();
    Change_.AllCells = true;
    for (int i = 0; i < MaxSeats; ++i) {
        Seats_[static_cast<std::size_t>(i)] =
            std::make_unique<HumanPlayer>(i + 1, i, "Player " + std::to_string(i + 1));
    }
    Publish(before);
}

IdleResult Game::Idle() {
    const Look before = Observe();
    IdleResult result;
    if (State_ == GameState::NoGame) {
        Board_.GenerateTerrain();
        Change_.AllCells = true;
        result.Step = IdleStep::Terrain;
    } else if (IsComputerState(State_) && Current()) {
        // A move takes two calls, source then destination, as the two clicks a person makes.
        if (State_ == GameState::ComputerFrom) {
            result = {IdleStep::ComputerSource, MoveClick(Pending_.From, nullptr)};
            State_ = GameState::ComputerTo;
        } else {
            const int count = Pending_.Count;
            result = {IdleStep::ComputerDestination,
                      MoveClick(Pending_.To, [count] { return count; })};
        }
    }
    Publish(before);
    return result;
}

bool Game::NewGame(const NewGameSettings& settings) {
    if (settings.SeatCount < 2 || settings.SeatCount > MaxSeats || settings.Width < MinGridSize ||
        settings.Width > MaxGridSize || settings.Height < MinGridSize ||
        settings.Height > MaxGridSize) {
        return false;
    }
    const Look before = Observe();
    SeatCount_ = settings.SeatCount;
    Board_ = GameBoard(settings.Width, settings.Height, SeatCount_);
    Board_.GenerateTerrain();
    // Seat by seat, after the terrain: each computer seat draws its temper.
    for (int i = 0; i < SeatCount_; ++i) {
        const SeatChoice& choice = settings.Seats[static_cast<std::size_t>(i)];
        const std::string name(CutBetweenCharacters(choice.Name, MaxNameBytes));
        auto& seat = Seats_[static_cast<std::size_t>(i)];
        seat.reset();
        if (choice.Type == PlayerType::Human) {
            seat = std::make_unique<HumanPlayer>(i, choice.Colour, name);
        } else {
            seat = std::make_unique<ComputerPlayer>(i, choice.Colour, name);
        }
    }
    State_ = GameState::Placing;
    CurrentSeat_ = 0;
    Round_ = 0;
    Board_.ClearBoard();
    Change_.AllCells = true;
    Publish(before);
    return true;
}

bool Game::ValidStart(Cell cell) const {
    return StartRefusalAt(cell) == StartRefusal::None;
}

StartRefusal Game::StartRefusalAt(Cell cell) const {
    if (cell.X < 1 || cell.X > Board_.GetWidth() - 2 || cell.Y < 1 ||
        cell.Y > Board_.GetHeight() - 2) {
        return StartRefusal::NearEdge;
    }
    for (const Cell c : GameBoard::StartCross(cell)) {
        if (!OnGrid(c)) {
            return StartRefusal::NearEdge;
        }
        if (Board_.GetTerrain(c.X, c.Y) != Terrain::Land) {
            return StartRefusal::Water;
        }
        if (Board_.GetOwner(c.X, c.Y) != 0) {
            return StartRefusal::Taken;
        }
    }
    return StartRefusal::None;
}

ClickResult Game::Click(Cell cell, const std::function<int()>& count) {
    const Look before = Observe();
    ClickResult result = ClickResult::Ignored;
    switch (State_) {
        case GameState::Placing:
            result = Place(cell);
            break;
        case GameState::ChooseFrom:
        case GameState::ChooseTo:
            result = MoveClick(cell, count);
            break;
        default:
            break;
    }
    Publish(before);
    return result;
}

ClickResult Game::Place(Cell cell) {
    Player* seat = Current();
    if (!seat || !OnGrid(cell) || !ValidStart(cell)) {
        return ClickResult::Ignored;
    }
    Board_.PlaceStart(cell.X, cell.Y, CurrentSeat_);
    for (const Cell arm : GameBoard::StartCross(cell)) {
        ChangedCell(arm);
    }
    seat->SetStart(cell.X, cell.Y);
    ++CurrentSeat_;
    if (CurrentSeat_ >= SeatCount_) {
        Board_.FillNeutral();
        Change_.AllCells = true;
        CurrentSeat_ = 0;
        BeginGo();
    }
    return ClickResult::StartPlaced;
}

ClickResult Game::MoveClick(Cell cell, const std::function<int()>& count) {
    if (!Current() || !OnGrid(cell)) {
        return ClickResult::Ignored;
    }
    const int ownCode = CurrentSeat_ + 1;

    if (State_ == GameState::ChooseFrom || State_ == GameState::ComputerFrom) {
        // Any own cell may be chosen, also one without units.
        if (Board_.GetOwner(cell.X, cell.Y) != ownCode) {
            return ClickResult::Ignored;
        }
        Selection_ = cell;
        Change_.SourceChosen = true;
        State_ = GameState::ChooseTo;
        return ClickResult::SourceChosen;
    }
    if (State_ != GameState::ChooseTo && State_ != GameState::ComputerTo) {
        return ClickResult::Ignored;
    }

    if (cell == Selection_) {
        State_ = GameState::ChooseFrom;
        return ClickResult::SourceDropped;
    }
    const int n = count();
    if (n < 1) {
        State_ = GameState::ChooseFrom;
        return ClickResult::SourceDropped;
    }
    // The board trusts its caller with the source, so a selection that is not this seat's (left
    // from an earlier go) is refused here like a move that is not to a neighbour.
    bool moved = false;
    if (Adjacent(Selection_, cell) && OnGrid(Selection_) &&
        Board_.GetOwner(Selection_.X, Selection_.Y) == ownCode) {
        moved = Accepted(Board_.MoveUnits(Selection_.X, Selection_.Y, cell.X, cell.Y, n));
    }
    if (moved) {
        ChangedCell(Selection_);
        ChangedCell(cell);
        EndOfGo();
    }
    SkipPlayersOut();
    if (State_ != GameState::GameOver) {
        BeginGo();
    }
    return moved ? ClickResult::MoveMade : ClickResult::MoveRefused;
}

void Game::BeginGo() {
    if (Player* seat = Current()) {
        BeginGoOf(*seat);
    }
}

void Game::BeginGoOf(Player& seat) {
    const std::optional<Move> plan = seat.TakeTurn(Board_);
    Pending_ = plan.value_or(Move{});
    State_ = plan ? GameState::ComputerFrom : GameState::ChooseFrom;
}

// The go passes to the next seat; a completed round is counted and every fifth one reinforces.
void Game::NextSeat(Reinforcement reason) {
    CurrentSeat_ = (CurrentSeat_ + 1) % SeatCount_;
    if (CurrentSeat_ != 0) {
        return;
    }
    // At the top of the int range the count steps back five rounds instead of overflowing. A
    // count held still would never reach another fifth round, so seats with land but no units
    // would be passed over for ever; stepping back by five keeps every fifth round reinforcing.
    if (Round_ < std::numeric_limits<int>::max()) {
        ++Round_;
    } else {
        Round_ -= RoundsPerReinforcement - 1;
    }
    if (Round_ % RoundsPerReinforcement == 0) {
        Board_.Reinforce();
        Change_.AllCells = true;
        if (Change_.Reinforced == Reinforcement::None) {
            Change_.Reinforced = reason;
        }
    }
}

void Game::EndOfGo() {
    if (Current()) {
        NextSeat(Reinforcement::EndOfGo);
    }
}

void Game::SkipPlayersOut() {
    if (!Current()) {
        return;
    }
    bool countedOut[MaxSeats] = {};
    int seatsOut = 0;
    bool over = false;
    SeatStatus status = Board_.PlayerStatus(CurrentSeat_);
    while (status != SeatStatus::CanMove && !over) {
        if (status == SeatStatus::NoLand && !countedOut[CurrentSeat_]) {
            countedOut[CurrentSeat_] = true;
            ++seatsOut;
        }
        NextSeat(Reinforcement::PassingOver);
        status = Board_.PlayerStatus(CurrentSeat_);
        over = seatsOut == SeatCount_ - 1;
    }
    if (over) {
        State_ = GameState::GameOver;
    }
}

bool Game::BuildFort() {
    if (State_ != GameState::ChooseTo || !Current()) {
        return false;
    }
    const Cell source = Selection_;
    if (Board_.IsFort(source.X, source.Y) ||
        Board_.GetUnits(source.X, source.Y) < GameBoard::FortPrice) {
        return false;
    }
    const Look before = Observe();
    Board_.BuildFort(source.X, source.Y);
    ChangedCell(source);
    // The fort takes the place of a move: the go ends as after an accepted one.
    EndOfGo();
    SkipPlayersOut();
    if (State_ != GameState::GameOver) {
        BeginGo();
    }
    Publish(before);
    return true;
}

void Game::RenameSeat(int seat, const std::string& name) {
    if (Seat(seat) == nullptr) {
        return;
    }
    const Look before = Observe();
    Seats_[static_cast<std::size_t>(seat)]->SetName(name);
    Publish(before);
}

void Game::RecolourSeat(int seat, int colour) {
    if (Seat(seat) == nullptr) {
        return;
    }
    const Look before = Observe();
    Seats_[static_cast<std::size_t>(seat)]->SetColour(colour);
    Publish(before);
}

void Game::SwitchSeatType() {
    const Player* old = Seat(CurrentSeat_);
    if (old == nullptr) {
        return;
    }
    std::unique_ptr<Player> replacement;
    switch (old->GetType()) {
        case PlayerType::Human:
            replacement =
                std::make_unique<ComputerPlayer>(CurrentSeat_, old->GetColour(), old->GetName());
            break;
        case PlayerType::Computer:
            replacement =
                std::make_unique<HumanPlayer>(CurrentSeat_, old->GetColour(), old->GetName());
            break;
        default:
            return;
    }
    const Look before = Observe();
    // The seat keeps where it started, so a later save still records its start cell.
    replacement->SetStart(old->GetStartX(), old->GetStartY());
    Seats_[static_cast<std::size_t>(CurrentSeat_)] = std::move(replacement);
    // The new seat's go begins only where a go is under way: before a game, while the seats
    // place their crosses and once the game is won there is none, and the state stays.
    if (State_ != GameState::NoGame && State_ != GameState::Placing &&
        State_ != GameState::GameOver) {
        BeginGoOf(*Seats_[static_cast<std::size_t>(CurrentSeat_)]);
    }
    Publish(before);
}

void Game::Load(const SavedGame& saved) {
    const SavedHeader& header = saved.Header;
    GamePosition position;
    position.Board = saved.Board;
    position.SeatCount = header.SeatCount;
    position.State = header.State;
    position.CurrentSeat = header.CurrentSeat;
    position.Round = header.Round;
    position.Selection = {header.SelX, header.SelY};
    for (int i = 0; i < header.SeatCount; ++i) {
        const auto seat = static_cast<std::size_t>(i);
        position.Seats[seat] = MakeSavedPlayer(saved.Seats[seat]);
        if (saved.Names) {
            position.Seats[seat]->SetName((*saved.Names)[seat]);
        }
    }
    const Look before = Observe();
    SetPositionQuietly(std::move(position));
    if (Seats_[static_cast<std::size_t>(CurrentSeat_)]->GetType() == PlayerType::Computer) {
        State_ = GameState::ComputerFrom;
    }
    // The current seat holds land (the file was checked for it); if no other seat does, the game
    // is won. Left to a go it might never end: on a single cell no move can be made.
    bool othersHoldLand = false;
    for (int i = 0; i < SeatCount_; ++i) {
        othersHoldLand = othersHoldLand || (i != CurrentSeat_ && Board_.GetPlayerLand(i) > 0);
    }
    if (!othersHoldLand) {
        State_ = GameState::GameOver;
    }
    // Whatever was selected before saving is dropped by the fresh go.
    if (State_ != GameState::GameOver) {
        BeginGoOf(*Seats_[static_cast<std::size_t>(CurrentSeat_)]);
    }
    Publish(before);
}

void Game::SetPosition(GamePosition position) {
    const Look before = Observe();
    SetPositionQuietly(std::move(position));
    Publish(before);
}

void Game::SetPositionQuietly(GamePosition position) {
    Board_ = std::move(position.Board);
    for (std::size_t i = 0; i < Seats_.size(); ++i) {
        if (position.Seats[i]) {
            Seats_[i] = std::move(position.Seats[i]);
        }
    }
    SeatCount_ = position.SeatCount;
    State_ = position.State;
    CurrentSeat_ = position.CurrentSeat;
    Round_ = position.Round;
    Selection_ = position.Selection;
    Pending_ = {};
    Change_.AllCells = true;
}

std::optional<MovePreview> Game::PreviewMove(const Move& move) const {
    if (!InProgress() || !Current() || !OnGrid(move.From) || !OnGrid(move.To) ||
        !Adjacent(move.From, move.To) || move.Count < 1 ||
        Board_.GetOwner(move.From.X, move.From.Y) != CurrentSeat_ + 1) {
        return std::nullopt;
    }
    MovePreview preview{MoveResult::Done, Board_};
    preview.Result =
        preview.Board.MoveUnits(move.From.X, move.From.Y, move.To.X, move.To.Y, move.Count);
    return preview;
}
