// Guide: what the window tells a newcomer: the hint line, the hints over the board, the box at
// the end of a game and the rules window, with the option that turns the hints off.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "board/Cell.h"
#include "game/Clicks.h"
#include "game/Game.h"
#include "ui/guide/Hints.h"

class MainWindow;
class TGameOverBox;
class TLabel;
class QPainter;
struct CellGrid;

// The settings key of Options > Hints.
inline constexpr const char* HintsSetting = "Options/Hints";

class Guide {
public:
    // Follows the window's game and board; hintLine is the window's label for the hint.
    Guide(MainWindow& window, Game& game, TLabel& hintLine);
    ~Guide();
    Guide(const Guide&) = delete;
    Guide& operator=(const Guide&) = delete;

    // Options > Hints: the hint line and the hints over the board, remembered across runs.
    bool HintsOn() const { return On; }
    void SetHintsOn(bool on);

    // What the window does that the game's watchers do not tell: a click about to be made, its
    // count that is no number, and what it did; a fort refused, a save refused or made.
    void BeforeClick();
    void CountNotNumber(Cell cell);
    void AfterClick(Cell cell, const ClickOutcome& click);
    void FortRefused(Refusal why);
    void SaveRefused();
    void Saved(const std::string& path);
    // A game was set up (its moves are counted from here) or loaded (they are not known).
    void GameBegan(bool counted);
    // The unit count was edited.
    void CountChanged();
    // Computer play was held or let go.
    void PauseChanged();

    // Help > Help.
    void ShowRules();

    // The hint line's text, also while hints are off (then it is not shown).
    std::string HintLineText() const;
    // The selected cell is the last game's: no source has been chosen since a new game began.
    bool SelectionStale() const { return StaleSelection; }
    // The box of the last game that ended, while it is open.
    TGameOverBox* GameOverBox() const { return EndBox.get(); }

private:
    // The cell the mouse or the keyboard's cursor points at, or none.
    void PointAt(std::optional<Cell> cell);
    HintSituation Situation() const;
    void Refresh();
    // Whether PaintOver paints anything at all now.
    bool PaintsOver() const;
    void PaintOver(QPainter& painter, const CellGrid& grid) const;
    void GameChanged(const GameChange& change);
    std::optional<int> TypedCount() const;
    // What the move from the selection to the cell with the typed count would do, where it is a
    // move the board would judge.
    std::optional<MoveEffect> PreviewTo(Cell cell) const;
    void Said(HintReason reason, int count = 0, const std::string& owner = "");

    MainWindow& Window;
    Game& Model;
    TLabel& Line;
    bool On = true;
    std::optional<Cell> Pointer;
    // What the last click or command did not do; spoken until the next one.
    HintReason Reason = HintReason::None;
    int ReasonCount = 0;
    std::string ReasonOwner;
    std::optional<Cell> ReasonCell;  // the reason goes when the pointer leaves this cell
    std::string SavedPath;
    // Moves made in this window since the game began; none known after a load.
    int Moves = 0;
    bool MovesKnown = false;
    GameState LastState = GameState::NoGame;
    std::unique_ptr<TGameOverBox> EndBox;
    int GameWatch = -1;
    int PointerWatch = -1;
    int OverlayId = -1;
    bool Painted = true;  // what the screen shows may hold the guide's marks
    bool StaleSelection = false;
};
