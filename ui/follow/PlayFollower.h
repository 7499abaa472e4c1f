// Following the play in the window: the computer pace, the move list, the seats' last moves on
// the board, each round's totals and the chart of them.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QRect>

#include "game/Game.h"
#include "ui/follow/BoardMarks.h"
#include "ui/follow/Pace.h"
#include "ui/follow/RoundHistory.h"

class ChartWindow;
class HistoryReplay;
class MainWindow;
class MoveListPanel;
class QPainter;
class QTimer;
class TMenuItem;
struct TKeyPress;

class PlayFollower {
public:
    // Follows the game the window plays. step is the window's own idle step: terrain while no
    // game runs, one step of a computer's move while one is played. The pace starts at
    // Instant, unpaused, the move list hidden: the window as it always was until the remembered
    // choices are put in place.
    PlayFollower(MainWindow& window, Game& game, std::function<void()> step);
    ~PlayFollower();
    PlayFollower(const PlayFollower&) = delete;
    PlayFollower& operator=(const PlayFollower&) = delete;

    // The speed and the move list as the player last chose them.
    void UseRememberedChoices();

    // The window's idle call.
    void Idle();

    // A new or loaded game is in place.
    void GameReplaced();

    // The menu's entries.
    void ChooseSpeed(ComputerSpeed speed);
    void TogglePause();
    void StepComputer();
    void ShowMoveList(bool shown);
    void ShowChart();

    // Review: the board as it stood after a move of the list, read only, under a banner; the
    // pace waits and the board takes no click until it ends. Any change of the game ends it.
    bool Reviewing() const { return Review != nullptr; }
    // The board after the history's first entries, the move's arrow over it; false (nothing
    // shown) where the history does not play again so far.
    bool ReviewAfter(std::size_t entries, std::optional<MoveEntry> move);
    void ReviewPlacement();  // Home: the board after the last start
    void EndReview();
    // Home, End, Escape, Up and Down while reviewing, before the board's keys see them.
    bool ReviewKey(const TKeyPress& key);
    // Where the banner stands over the image while reviewing: a click there ends the review.
    std::optional<QRect> BannerArea() const;
    const std::string& BannerText() const { return Banner; }

    PaceController& Pace() { return *Pace_; }
    const PaceController& Pace() const { return *Pace_; }
    // Computer play was held or let go.
    std::function<void()> OnPausedChanged;
    MoveListPanel& MoveList() { return *List; }
    const RoundHistory& History() const { return History_; }
    ChartWindow* Chart() const { return Chart_; }  // none until first shown
    // What is painted over the board now (nothing of it with hints off).
    BoardMarks Marks() const;
    void PaintOver(QPainter& painter, const CellGrid& grid) const;

private:
    void Changed(const GameChange& change);
    bool Key(const TKeyPress& key);
    std::optional<MoveEntry> Listed(const HistoryEntry& made, std::size_t index) const;
    void Record(const MoveEntry& entry);
    // Undo or redo rewrote the history: the list, the marks and the chart follow it.
    void Relist();
    void Pick(const MoveEntry& entry);
    // The board shows the marks as they are now: the image repaints where the marks were and
    // are, the rest of it being the picture's own.
    void RefreshMarks();
    // The move list shown or hidden as ShowMoveList does it, the choice not remembered.
    void PlaceMoveList(bool shown);
    void UpdateMenu();
    void UpdateTitle();
    void RefreshChart();
    std::vector<struct ChartSeat> ChartSeats() const;

    MainWindow& Window;
    Game& Played;
    std::function<void()> StepWindow;
    std::unique_ptr<PaceController> Pace_;
    MoveListPanel* List = nullptr;  // owned by the window as its side panel
    ChartWindow* Chart_ = nullptr;  // owned by the window's widget
    std::unique_ptr<QTimer> ChartRefresh;
    RoundHistory History_;
    std::array<std::optional<MoveEntry>, MaxSeats> LastMoves;
    std::optional<MoveEntry> Picked;
    std::unique_ptr<HistoryReplay> Review;
    std::string Banner;
    BoardMarks Shown;  // the marks as the board last showed them
    int Watching = -1;
    int Keys = -1;
    int Overlay = -1;
    std::array<TMenuItem*, 4> SpeedItems{};
    TMenuItem* PauseItem = nullptr;
    TMenuItem* MovesItem = nullptr;
};
