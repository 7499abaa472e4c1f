// Game: one game from the terrain drawn while none runs to its end: seats, turns and rounds,
// placement, moves and forts, passing over, the end, and the seat commands.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Cell.h"
#include "board/GameBoard.h"
#include "board/Move.h"
#include "board/WatcherList.h"
#include "game/GameState.h"
#include "game/History.h"
#include "players/Player.h"

struct SavedGame;

inline constexpr int MaxSeats = GameBoard::MaxPlayers;
// Smallest and largest grid width and height a new game accepts.
inline constexpr int MinGridSize = 1;
inline constexpr int MaxGridSize = 60;
// Seat colours are 0..SeatColourCount - 1: "Yellow", "Red", "Gray", "Pink", "Blue".
inline constexpr int SeatColourCount = 5;
// A seat's name is at most this many bytes long when a new game gives it.
inline constexpr std::size_t MaxNameBytes = 9;

// One seat of a new game as chosen.
struct SeatChoice {
    std::string Name;
    int Colour = 0;  // 0..4
    PlayerType Type = PlayerType::Human;
};

// What a new game is set up with.
struct NewGameSettings {
    int SeatCount = 2;
    std::array<SeatChoice, MaxSeats> Seats;
    int Width = 24;
    int Height = 20;
};

// A game as it stands, whole; Game::SetPosition puts it in place.
struct GamePosition {
    GameBoard Board{1, 1, 2};
    // The first SeatCount are in play; an empty entry keeps the player the game holds.
    std::array<std::unique_ptr<Player>, MaxSeats> Seats;
    int SeatCount = 2;
    GameState State = GameState::ChooseFrom;
    int CurrentSeat = 0;
    int Round = 0;
    Cell Selection;
};

// How the rounds' reinforcement came within one change, if it did.
enum class Reinforcement {
    None,
    EndOfGo,      // the go that completed a fifth round ended
    PassingOver,  // seats that could not move were passed over into a fifth round's end
};

// What one operation of the game changed, for whoever draws it or follows it.
struct GameChange {
    // Cells whose owner, units, terrain or fort may have changed, each once.
    std::vector<Cell> Cells;
    // Too many cells to list: a new or loaded board, terrain, neutral garrisons, reinforcement.
    bool AllCells = false;
    // Seats whose player, name, colour, type or totals changed.
    std::array<bool, MaxSeats> Seats{};
    bool State = false;
    bool CurrentSeat = false;
    bool Round = false;
    // A source was chosen, be it the cell that was selected before.
    bool SourceChosen = false;
    Reinforcement Reinforced = Reinforcement::None;
    // What the operation added to the history, if it did: a move or fort given to the game,
    // a start, a seat command.
    std::optional<HistoryEntry> Entry;
    // Undo or redo took entries off the history or gave them back: read it anew.
    bool HistoryRewritten = false;

    bool Empty() const;
};

// What a click on a cell did, by the mouse or by a computer seat's step.
enum class ClickResult {
    Ignored,        // nothing changed
    StartPlaced,    // the seat's start cross is down; after the last one play has begun
    SourceChosen,   // the cell is selected as the source
    SourceDropped,  // the selected cell again, or a count below 1: a source is chosen anew
    MoveRefused,    // nothing moved; the same seat's go begins again
    MoveMade,       // the go has passed on, or the game is over
};
// The click a move's outcome stands for.
ClickResult ClickResultOf(const MoveOutcome& outcome);

// What an idle call did.
enum class IdleStep {
    Nothing,
    Terrain,              // no game runs: new terrain was drawn
    ComputerSource,       // the planned source was clicked
    ComputerDestination,  // the planned destination was clicked with the planned count
};
struct IdleResult {
    IdleStep Step = IdleStep::Nothing;
    ClickResult Click = ClickResult::Ignored;  // the step as the click it stands for
    // The source step: Refused, with Why None where the planned source was chosen. The
    // destination step: what the move did (Refused, Why None, where it met the chosen source
    // itself and let it go).
    MoveOutcome Outcome;
};

class Game {
public:
    // A 20 x 20 board of two seats, no players, no game. Terrain, garrisons and tempers draw
    // from the program-wide random source, or from the given one, which must outlive the game.
    Game();
    explicit Game(RandomSource& random);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // What a view shows.
    const GameBoard& Board() const { return Board_; }
    GameState State() const { return State_; }
    int SeatCount() const { return SeatCount_; }
    int CurrentSeat() const { return CurrentSeat_; }
    int Round() const { return Round_; }  // completed rounds
    // The last source chosen; it stays until the next is chosen.
    Cell Selection() const { return Selection_; }
    // The seat's player, or none (an index outside 0..3, or a seat never filled).
    const Player* Seat(int seat) const;
    // The move a computer seat is playing, while it is being played.
    std::optional<Move> PendingMove() const;
    // May the current seat's start cross go on the cell.
    bool ValidStart(Cell cell) const;
    // Why it may not (StartNearEdge, StartOnWater, StartTaken, or None): the first reason
    // found, looking at the edge first, then at the cross's cells in turn.
    Refusal StartRefusalAt(Cell cell) const;
    // A game is in progress: it has been placed and is not over.
    bool InProgress() const;
    // What ChooseSource would give for the cell now, the game left as it is.
    Refusal CheckSource(Cell cell) const;
    // A computer seat found no move, so the mouse is to choose its move.
    bool ComputerFoundNoMove() const;
    // What Play would give for the move now, the game left as it is.
    MoveOutcome Check(const Move& move) const;
    // Everything done since the game began, and how it stood then.
    const GameHistory& History() const { return History_; }
    // There is a person's move to take back, or one taken back to make again.
    bool CanUndo() const { return !Undos_.empty(); }
    bool CanRedo() const { return !Redos_.empty(); }

    // The set-up of the program's start: four human seats "Player 1".."Player 4" (stored with
    // the indexes 1..4), two of them in play, and a first terrain.
    void StartUp();
    // Idle time: new terrain while no game runs; one step of a computer seat's move otherwise.
    IdleResult Idle();
    // A new game in placement, seat 0 to place; false (nothing changed) when a size or the seat
    // count is out of range. Seats from SeatCount on keep their players.
    bool NewGame(const NewGameSettings& settings);
    // The current seat's start cross on the cell, while placing: None when it is down (after
    // the last one play has begun), else why not (nothing changed).
    Refusal Place(Cell cell);
    // The cell becomes the source of the current seat's move, while one is awaited from the
    // mouse: None when chosen (a destination is then awaited), else why not (nothing changed).
    Refusal ChooseSource(Cell cell);
    // The chosen source is let go: a source is awaited again. False when none was chosen.
    bool LetGoOfSource();
    // The move of the seat whose go it is, while a move is awaited: the source becomes the
    // selection and the move is made, the go passing on (or the game ending); or it is refused.
    // A refused move changes nothing but the turn: the same seat's go begins afresh (a computer
    // seat plans again), except that a count below 1 only lets go of the source, and a refusal
    // that no move was awaited or a cell lies off the board changes nothing at all. A fort is
    // built on the source chosen by the mouse, in place of a move.
    MoveOutcome Play(const Move& move);
    // The seat commands; they act on a seat that holds a player.
    void RenameSeat(int seat, const std::string& name);
    void RecolourSeat(int seat, int colour);
    // The current seat becomes a computer seat, or a human one, keeping its colour, name and
    // start; while a go is under way it begins afresh, else (no game, placement, a won game)
    // the state stays and a placing seat still places by a click. A seat of any other type is
    // left alone.
    void SwitchSeatType();
    // Goes on with a saved game (checked whole when it was read): its seats' players are made
    // anew as "Player N", a computer seat's temper drawn afresh; the current seat's go begins.
    void Load(const SavedGame& saved);
    // Puts a game in place as it stands; no go begins.
    void SetPosition(GamePosition position);
    // Takes the game back to before the last start a person placed or the beginning of the go
    // of the last move or fort a person made at the mouse, with every computer move after it:
    // board, seats, turn, selection, the random source and the history stand as they stood then.
    // False (nothing changed) when there is none since the game began, was loaded or was put in
    // place.
    bool Undo();
    // Puts back the game as it stood before the last Undo; a start, move, fort or seat command
    // made since then forgets what could be redone. False when there is nothing to redo.
    bool Redo();
    // The current seat's go begins: a human seat waits for the mouse, a computer seat plans.
    void BeginGo();

    // A digest of the game as it stands (board, seats, turn, selection, the random source):
    // two games that agree in it play on alike.
    std::uint64_t Digest() const;

    // Watchers hear of every change, after the operation that made it.
    using Watcher = WatcherList<void(const GameChange& change)>::Watcher;
    int Watch(Watcher watcher);
    void Unwatch(int id);

private:
    // The whole game at one moment, its history by its length.
    struct Moment {
        GamePosition Position;
        Move Pending;
        std::uint32_t Random = 1;
        std::size_t HistorySize = 0;
        // A moment to redo: the entries undo took off, and the go start then kept.
        GameHistory::Part Undone;
        std::unique_ptr<Moment> GoStart;
    };
    std::unique_ptr<Moment> Capture() const;
    void Restore(Moment moment);
    void NoteGoStart();
    void ForgetRedo();

    struct Look;
    Look Observe() const;
    void Publish(const Look& before);
    Player* Current() const;
    bool OnGrid(Cell cell) const;
    MoveOutcome Judge(const Move& move) const;
    MoveOutcome PlayNow(const Move& move);
    Refusal SelectSource(Cell cell);
    Refusal SourceRefusal(Cell cell) const;
    void Recorded();
    void BeginHistory();
    void BeginGoOf(Player& seat);
    void SetPositionQuietly(GamePosition position);
    void NextSeat(Reinforcement reason);
    void EndOfGo();
    void SkipPlayersOut();
    void ChangedCell(Cell cell);

    RandomSource* Random_;
    GameBoard Board_;
    std::array<std::unique_ptr<Player>, MaxSeats> Seats_;
    int SeatCount_ = 0;
    GameState State_ = GameState::NoGame;
    int CurrentSeat_ = 0;
    int Round_ = 0;
    Cell Selection_;
    Move Pending_;  // the current seat's last plan
    GameHistory History_;
    // Undo's moments, the last on top; redo's; and the beginning of a person's go under way,
    // which becomes an undo moment once the go's move is made.
    std::vector<Moment> Undos_;
    std::vector<Moment> Redos_;
    std::unique_ptr<Moment> GoStart_;
    GameChange Change_;  // collected during an operation
    WatcherList<void(const GameChange& change)> Watchers_;
};
