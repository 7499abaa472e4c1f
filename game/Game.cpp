// Game: the turn order, placement, the move click's rules, forts, passing over, the seat commands,
// and the change records its watchers hear.
#include "game/Game.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

#include "board/Random.h"
#include "game/SavedGame.h"
#include "game/SavedTail.h"
#include "players/ComputerPlayer.h"
#include "players/HumanPlayer.h"

namespace {

constexpr int RoundsPerReinforcement = 5;

bool IsComputerState(GameState state) {
    return state == GameState::ComputerFrom || state == GameState::ComputerTo;
}

}  // namespace

bool GameChange::Empty() const {
    return Cells.empty() && !AllCells &&
           std::none_of(Seats.begin(), Seats.end(), std::identity{}) && !State && !CurrentSeat &&
           !Round && !SourceChosen && !Entry && !HistoryRewritten;
}

ClickResult ClickResultOf(const MoveOutcome& outcome) {
    if (outcome.Accepted()) {
        return ClickResult::MoveMade;
    }
    switch (outcome.Why) {
        case Refusal::NotYourGo:
        case Refusal::OffBoard:
            return ClickResult::Ignored;
        case Refusal::CountBelowOne:
            return ClickResult::SourceDropped;
        default:
            return ClickResult::MoveRefused;
    }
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
    bool Sound = false;  // the board kept its invariants (looked at in debug builds only)
};

Game::Game() : Game(ProgramRandom()) {}

Game::Game(RandomSource& random) : Random_(&random), Board_(20, 20, 2) {}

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
#ifndef NDEBUG
    look.Sound = Board_.CheckInvariants();
#endif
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
    // The rules keep a sound board sound, whatever a test or a file put in place before.
    assert(!before.Sound || Board_.CheckInvariants());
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
    Board_.GenerateTerrain(*Random_);
    Change_.AllCells = true;
    for (int i = 0; i < MaxSeats; ++i) {
        Seats_[static_cast<std::size_t>(i)] =
            std::make_unique<HumanPlayer>(i + 1, i, "Player " + std::to_string(i + 1));
    }
    BeginHistory();
    Publish(before);
}

IdleResult Game::Idle() {
    const Look before = Observe();
    IdleResult result;
    if (State_ == GameState::NoGame) {
        Board_.GenerateTerrain(*Random_);
        Change_.AllCells = true;
        result.Step = IdleStep::Terrain;
    } else if (IsComputerState(State_) && Current()) {
        // A computer's move takes two calls, source then destination, as the two clicks a
        // person makes: between them the window frames the source with its units in the count
        // box and the pace waits, and a save made then keeps that state and selection as saved
        // files always have. Neither step draws from the random source.
        if (State_ == GameState::ComputerFrom) {
            // The destination step follows whether or not the source was chosen.
            const Refusal why = SelectSource(Pending_.From);
            result = {IdleStep::ComputerSource,
                      why == Refusal::None ? ClickResult::SourceChosen : ClickResult::Ignored,
                      MoveOutcome::Refuse(why)};
            State_ = GameState::ComputerTo;
        } else {
            result.Step = IdleStep::ComputerDestination;
            // The destination meets the selection as a click would: the one the source step
            // chose, or, where it chose none, the one left from before.
            if (OnGrid(Pending_.To) && Pending_.To == Selection_) {
                State_ = GameState::ChooseFrom;
                result.Click = ClickResult::SourceDropped;
            } else {
                result.Outcome = PlayNow({Selection_, Pending_.To, Pending_.Count});
                result.Click = ClickResultOf(result.Outcome);
            }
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
    Board_.GenerateTerrain(*Random_);
    // Seat by seat, after the terrain: each computer seat draws its temper.
    for (int i = 0; i < SeatCount_; ++i) {
        const SeatChoice& choice = settings.Seats[static_cast<std::size_t>(i)];
        const std::string name(CutBetweenCharacters(choice.Name, MaxNameBytes));
        auto& seat = Seats_[static_cast<std::size_t>(i)];
        seat.reset();
        if (choice.Type == PlayerType::Human) {
            seat = std::make_unique<HumanPlayer>(i, choice.Colour, name);
        } else {
            seat = std::make_unique<ComputerPlayer>(i, choice.Colour, name, *Random_);
        }
    }
    State_ = GameState::Placing;
    CurrentSeat_ = 0;
    Round_ = 0;
    Board_.ClearBoard();
    Change_.AllCells = true;
    BeginHistory();
    Publish(before);
    return true;
}

bool Game::ValidStart(Cell cell) const {
    return StartRefusalAt(cell) == Refusal::None;
}

Refusal Game::StartRefusalAt(Cell cell) const {
    if (cell.X < 1 || cell.X > Board_.GetWidth() - 2 || cell.Y < 1 ||
        cell.Y > Board_.GetHeight() - 2) {
        return Refusal::StartNearEdge;
    }
    for (const Cell c : GameBoard::StartCross(cell)) {
        if (!OnGrid(c)) {
            return Refusal::StartNearEdge;
        }
        if (Board_.GetTerrain(c.X, c.Y) != Terrain::Land) {
            return Refusal::StartOnWater;
        }
        if (Board_.GetOwner(c.X, c.Y) != 0) {
            return Refusal::StartTaken;
        }
    }
    return Refusal::None;
}

Refusal Game::Place(Cell cell) {
    Player* seat = Current();
    if (State_ != GameState::Placing || !seat) {
        return Refusal::NotYourGo;
    }
    if (const Refusal why = StartRefusalAt(cell); why != Refusal::None) {
        return why;
    }
    const Look before = Observe();
    // Every start is placed by the mouse, a computer seat's too.
    if (auto moment = Capture()) {
        Undos_.push_back(std::move(*moment));
    }
    Board_.PlaceStart(cell.X, cell.Y, CurrentSeat_);
    for (const Cell arm : GameBoard::StartCross(cell)) {
        ChangedCell(arm);
    }
    seat->SetStart(cell.X, cell.Y);
    History_.AddStart(CurrentSeat_, cell);
    Recorded();
    ++CurrentSeat_;
    if (CurrentSeat_ >= SeatCount_) {
        Board_.FillNeutral(*Random_);
        Change_.AllCells = true;
        CurrentSeat_ = 0;
        BeginGo();
    }
    Publish(before);
    return Refusal::None;
}

Refusal Game::SourceRefusal(Cell cell) const {
    if (!OnGrid(cell)) {
        return Refusal::OffBoard;
    }
    const int owner = Board_.GetOwner(cell.X, cell.Y);
    if (owner == CurrentSeat_ + 1) {
        return Refusal::None;
    }
    if (owner != 0) {
        return Refusal::SourceEnemy;
    }
    return Board_.GetTerrain(cell.X, cell.Y) == Terrain::Water ? Refusal::SourceWater
                                                               : Refusal::SourceNeutral;
}

// Any own cell may be chosen, also one without units.
Refusal Game::SelectSource(Cell cell) {
    if (const Refusal why = SourceRefusal(cell); why != Refusal::None) {
        return why;
    }
    Selection_ = cell;
    Change_.SourceChosen = true;
    return Refusal::None;
}

Refusal Game::CheckSource(Cell cell) const {
    if (State_ != GameState::ChooseFrom || !Current()) {
        return Refusal::NotYourGo;
    }
    return SourceRefusal(cell);
}

bool Game::ComputerFoundNoMove() const {
    const Player* seat = Current();
    return State_ == GameState::ChooseFrom && seat && seat->GetType() == PlayerType::Computer;
}

Refusal Game::ChooseSource(Cell cell) {
    if (State_ != GameState::ChooseFrom || !Current()) {
        return Refusal::NotYourGo;
    }
    const Look before = Observe();
    const Refusal why = SelectSource(cell);
    if (why == Refusal::None) {
        State_ = GameState::ChooseTo;
    }
    Publish(before);
    return why;
}

bool Game::LetGoOfSource() {
    if (State_ != GameState::ChooseTo || !Current()) {
        return false;
    }
    const Look before = Observe();
    State_ = GameState::ChooseFrom;
    Publish(before);
    return true;
}

MoveOutcome Game::Check(const Move& move) const {
    return Judge(move);
}

MoveOutcome Game::Judge(const Move& move) const {
    if (!InProgress() || !Current()) {
        return MoveOutcome::Refuse(Refusal::NotYourGo);
    }
    if (move.Type == MoveType::Fort) {
        // A fort goes on the source the mouse has just chosen; a computer's replayed move
        // never builds one.
        if (State_ != GameState::ChooseTo || move.From != Selection_) {
            return MoveOutcome::Refuse(Refusal::NoSource);
        }
        return Board_.CheckFort(move.From.X, move.From.Y);
    }
    if (!OnGrid(move.To)) {
        return MoveOutcome::Refuse(Refusal::OffBoard);
    }
    if (move.Count < 1) {
        return MoveOutcome::Refuse(Refusal::CountBelowOne);
    }
    if (!Adjacent(move.From, move.To)) {
        return MoveOutcome::Refuse(Refusal::NotNeighbour);
    }
    // The board trusts its caller with the source, so a source that is not this seat's (a
    // selection left from an earlier go) is refused here.
    if (const Refusal why = SourceRefusal(move.From); why != Refusal::None) {
        return MoveOutcome::Refuse(why == Refusal::OffBoard ? Refusal::SourceNeutral : why);
    }
    return Board_.CheckMove(move.From.X, move.From.Y, move.To.X, move.To.Y, move.Count);
}

MoveOutcome Game::Play(const Move& move) {
    const Look before = Observe();
    const MoveOutcome outcome = PlayNow(move);
    Publish(before);
    return outcome;
}

MoveOutcome Game::PlayNow(const Move& move) {
    const MoveOutcome judged = Judge(move);
    if (judged.Why == Refusal::NotYourGo || judged.Why == Refusal::OffBoard ||
        (move.Type == MoveType::Fort && !judged.Accepted())) {
        return judged;  // nothing changes
    }
    if (judged.Accepted()) {
        // A move given at the mouse can be taken back to its go's beginning; one a computer
        // seat planned goes with the person's move before it.
        std::unique_ptr<Moment> moment = std::move(GoStart_);
        if (!IsComputerState(State_)) {
            if (!moment) {
                moment = Capture();
            }
            if (moment) {
                Undos_.push_back(std::move(*moment));
            }
        }
    }
    History_.AddMove(CurrentSeat_, Round_, move, judged);
    Recorded();
    if (judged.Why == Refusal::CountBelowOne) {
        State_ = GameState::ChooseFrom;
        return judged;
    }
    if (move.From != Selection_ && SourceRefusal(move.From) == Refusal::None) {
        Selection_ = move.From;
        Change_.SourceChosen = true;
    }
    if (judged.Accepted()) {
        [[maybe_unused]] const MoveOutcome made =
            move.Type == MoveType::Fort
                ? Board_.BuildFort(move.From.X, move.From.Y)
                : Board_.MoveUnits(move.From.X, move.From.Y, move.To.X, move.To.Y, move.Count);
        assert(made == judged);
        ChangedCell(move.From);
        ChangedCell(move.To);
        EndOfGo();
    }
    SkipPlayersOut();
    if (State_ != GameState::GameOver) {
        BeginGo();
    }
    return judged;
}

void Game::Recorded() {
    Change_.Entry = History_.Entries().back();
    ForgetRedo();
}

void Game::ForgetRedo() {
    Redos_.clear();
}

std::unique_ptr<Game::Moment> Game::Capture() const {
    auto moment = std::make_unique<Moment>();
    GamePosition& position = moment->Position;
    position.Board = Board_;
    for (std::size_t i = 0; i < Seats_.size(); ++i) {
        if (Seats_[i]) {
            position.Seats[i] = Seats_[i]->Clone();
            if (!position.Seats[i]) {
                return nullptr;
            }
        }
    }
    position.SeatCount = SeatCount_;
    position.State = State_;
    position.CurrentSeat = CurrentSeat_;
    position.Round = Round_;
    position.Selection = Selection_;
    moment->Pending = Pending_;
    moment->Random = ProgramRandom().State();
    moment->HistorySize = History_.Size();
    return moment;
}

// Puts the moment in place but for the go start; the history is cut to the moment's length.
void Game::Restore(Moment moment) {
    SetPositionQuietly(std::move(moment.Position));
    Pending_ = moment.Pending;
    ProgramRandom().Restore(moment.Random);
    History_.Cut(moment.HistorySize);
    Change_.HistoryRewritten = true;
}

// A go awaiting the mouse has begun: its beginning is kept until its move is made, through
// refused attempts and seat commands.
void Game::NoteGoStart() {
    if (!GoStart_ && State_ == GameState::ChooseFrom && Current()) {
        GoStart_ = Capture();
    }
}

bool Game::Undo() {
    if (Undos_.empty()) {
        return false;
    }
    std::unique_ptr<Moment> now = Capture();
    if (!now) {
        return false;
    }
    const Look before = Observe();
    Moment target = std::move(Undos_.back());
    Undos_.pop_back();
    now->Undone = History_.Cut(target.HistorySize);
    now->GoStart = std::move(GoStart_);
    Redos_.push_back(std::move(*now));
    Restore(std::move(target));
    NoteGoStart();
    Publish(before);
    return true;
}

bool Game::Redo() {
    if (Redos_.empty()) {
        return false;
    }
    std::unique_ptr<Moment> now = Capture();
    if (!now) {
        return false;
    }
    const Look before = Observe();
    Moment target = std::move(Redos_.back());
    Redos_.pop_back();
    GameHistory::Part undone = std::move(target.Undone);
    GoStart_ = std::move(target.GoStart);
    Restore(std::move(target));
    History_.Append(std::move(undone));
    Undos_.push_back(std::move(*now));
    Publish(before);
    return true;
}

void Game::BeginHistory() {
    GameHistory::Beginning start;
    start.Board = Board_;
    start.State = State_;
    start.SeatCount = SeatCount_;
    start.CurrentSeat = CurrentSeat_;
    start.Round = Round_;
    start.Selection = Selection_;
    for (std::size_t i = 0; i < Seats_.size(); ++i) {
        if (const Player* player = Seats_[i].get()) {
            auto& seat = start.Seats[i];
            seat.Held = true;
            seat.Name = player->GetName();
            seat.Colour = player->GetColour();
            seat.Type = player->GetType();
            seat.Start = {player->GetStartX(), player->GetStartY()};
            if (const auto* computer = dynamic_cast<const ComputerPlayer*>(player)) {
                seat.Temper = computer->GetTemper();
            }
        }
    }
    start.Random = ProgramRandom().State();
    History_.Begin(std::move(start));
    // Nothing before the history's beginning can be taken back or made again.
    Undos_.clear();
    Redos_.clear();
    GoStart_.reset();
    NoteGoStart();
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
    NoteGoStart();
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

void Game::RenameSeat(int seat, const std::string& name) {
    if (Seat(seat) == nullptr) {
        return;
    }
    const Look before = Observe();
    Seats_[static_cast<std::size_t>(seat)]->SetName(name);
    History_.AddRename(seat, Round_, name);
    Recorded();
    Publish(before);
}

void Game::RecolourSeat(int seat, int colour) {
    if (Seat(seat) == nullptr) {
        return;
    }
    const Look before = Observe();
    Seats_[static_cast<std::size_t>(seat)]->SetColour(colour);
    History_.AddRecolour(seat, Round_, colour);
    Recorded();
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
            replacement = std::make_unique<ComputerPlayer>(CurrentSeat_, old->GetColour(),
                                                           old->GetName(), *Random_);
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
    const auto* computer = dynamic_cast<const ComputerPlayer*>(replacement.get());
    History_.AddSeatType(CurrentSeat_, Round_, static_cast<int>(replacement->GetType()),
                         computer ? computer->GetTemper() : 0);
    Recorded();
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
        position.Seats[seat] = MakeSavedPlayer(saved.Seats[seat], *Random_);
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
    BeginHistory();
    Publish(before);
}

void Game::SetPosition(GamePosition position) {
    const Look before = Observe();
    SetPositionQuietly(std::move(position));
    BeginHistory();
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

namespace {

// FNV-1a, 64 bits.
struct Digester {
    std::uint64_t Value = 14695981039346656037ull;
    void Add(std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            Value = (Value ^ static_cast<std::uint8_t>(v >> (8 * i))) * 1099511628211ull;
        }
    }
    void Add(const std::string& text) {
        Add(static_cast<std::int64_t>(text.size()));
        for (const char c : text) {
            Add(c);
        }
    }
};

}  // namespace

std::uint64_t Game::Digest() const {
    Digester d;
    const int w = Board_.GetWidth();
    const int h = Board_.GetHeight();
    for (const int v : {w, h, Board_.GetNumPlayers(), Board_.GetLandCells()}) {
        d.Add(v);
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            d.Add(Board_.GetOwner(x, y));
            d.Add(Board_.GetUnits(x, y));
            d.Add(static_cast<int>(Board_.GetTerrain(x, y)));
            d.Add(Board_.IsFort(x, y));
        }
    }
    for (int i = 0; i < MaxSeats; ++i) {
        d.Add(Board_.GetPlayerUnits(i));
        d.Add(Board_.GetPlayerLand(i));
        if (const Player* player = Seat(i)) {
            d.Add(player->GetName());
            d.Add(player->GetColour());
            d.Add(static_cast<int>(player->GetType()));
            d.Add(player->GetStartX());
            d.Add(player->GetStartY());
            if (const auto* computer = dynamic_cast<const ComputerPlayer*>(player)) {
                d.Add(computer->GetTemper());
            }
        }
    }
    for (const int v :
         {SeatCount_, static_cast<int>(State_), CurrentSeat_, Round_, Selection_.X, Selection_.Y,
          Pending_.From.X, Pending_.From.Y, Pending_.To.X, Pending_.To.Y, Pending_.Count}) {
        d.Add(v);
    }
    d.Add(ProgramRandom().State());
    return d.Value;
}
