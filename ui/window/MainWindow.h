// MainWindow: the view of a game and its controller: the board's picture, the unit count, the
// status bar and the menu, turning clicks, typed counts and commands into the game's operations.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/WatcherList.h"
#include "game/Game.h"
#include "ui/board/BoardView.h"
#include "ui/window/KeyboardPlay.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

class GameStatus;
class PlayFollower;
class Guide;

class MainWindow : public TForm {
public:
    // The window shows and plays the game it is given, which outlives it.
    explicit MainWindow(Game& game);
    ~MainWindow() override;

    // Components of the layout (owned by the form).
    TLabel* const CountLabel;
    TEdit* const CountBox;  // the number of units to move; the one control that takes the focus
    TImage* const BoardImage;
    TStatusBar* const StatusBar;
    // Menu entries.
    TMenuItem* FileNew = nullptr;
    TMenuItem* FileLoad = nullptr;
    TMenuItem* FileSave = nullptr;
    TMenuItem* FileQuit = nullptr;
    TMenuItem* EditUndo = nullptr;
    TMenuItem* EditRedo = nullptr;
    TMenuItem* OptionsSound = nullptr;
    TMenuItem* OptionsSeatMarks = nullptr;
    TMenuItem* OptionsPause = nullptr;
    TMenuItem* OptionsStep = nullptr;
    TMenuItem* OptionsHints = nullptr;
    TMenuItem* PlayerName = nullptr;
    TMenuItem* PlayerColour = nullptr;
    TMenuItem* PlayerComputer = nullptr;
    TMenuItem* SpecialBuildFort = nullptr;
    TMenuItem* ViewMoves = nullptr;
    TMenuItem* ViewChart = nullptr;
    TMenuItem* HelpAbout = nullptr;
    TMenuItem* HelpHelp = nullptr;

    const Game& Model() const { return Played; }
    // The board's picture and geometry, and the hooks for what goes over it.
    BoardView& View() { return Board; }
    const BoardView& View() const { return Board; }
    // The hint line, the hints over the board, the end-of-game box and the rules.
    Guide& Guidance() { return *Guide_; }
    const Guide& Guidance() const { return *Guide_; }
    bool HintsShown() const;  // Options > Hints
    // Computer play is held (Options > Pause Computers); the chart of the game, shown.
    bool ComputersPaused() const;
    void ShowChart();
    // Player > Computer is checked for a computer seat whose go it is, while hints are on; the
    // Player menu asks as it opens.
    void ShowSeatType();
    TLabel* const HintLine;
    // The first activation's set-up has run.
    bool Activated() const { return Activated_; }
    // The pace of computer play, the move list, the last moves' marks and the chart.
    PlayFollower& Following() { return *Follow; }

    // One call of the application's idle event: new terrain while no game runs, one step of a
    // computer seat's move while one is being played.
    void Idle();
    // What File > New does once its dialog said Ok: false when the settings are out of range.
    bool StartNewGame(const NewGameSettings& settings);
    // What File > Save does once its dialog chose the file: false after showing why it failed.
    bool SaveGame(const std::string& path);
    // What File > Load does once its dialog chose the file: false, and the game as it was, when
    // the file cannot be opened (nothing shown) or is not a saved game (said in the error box).
    bool LoadGame(const std::string& path);

    // A click on the cell, from the mouse or the keyboard: the game's click with the count
    // typed, and what the window shows of it. A count that is not a number throws, before the
    // game has changed.
    void ChooseCell(Cell cell);
    // Options > Seat Marks: marks, numbers in contrasting ink and a thick selection frame over
    // the board's picture.
    bool SeatMarksShown() const { return SeatMarksOn; }
    const KeyboardPlay& Keys() const { return *Keyboard; }
    KeyboardPlay& Keys() { return *Keyboard; }

    // Told of every key pressed in the window before the unit count sees it; a handler that
    // returns true takes the key. The menu's shortcuts do not come here.
    using KeyWatcher = WatcherList<bool(const TKeyPress& key)>::Watcher;
    int WatchKeys(KeyWatcher handler);
    void UnwatchKeys(int id);

private:
    friend struct MainWindowMenu;  // the table that binds the menu entries to their handlers

    // The window system's events.
    void FormActivate();
    void FormPaint();
    void FormResize();
    void BoardImageMouseDown(int X, int Y);
    bool FormKeyPreview(const TKeyPress& key);
    // The menu entries.
    void FileNewClick();
    void FileLoadClick();
    void FileSaveClick();
    void FileQuitClick();
    void EditUndoClick();
    void EditRedoClick();
    // Edit > Undo or Redo, and what the window shows of it.
    void TakeBack(bool undo);
    void UpdateEditMenu();
    void OptionsSoundClick();
    void OptionsSeatMarksClick();
    void OptionsPauseClick();
    void OptionsStepClick();
    void OptionsHintsClick();
    void PlayerNameClick();
    void PlayerColourClick();
    void PlayerComputerClick();
    void SpecialBuildFortClick();
    void ViewMovesClick();
    void ViewChartClick();
    void HelpAboutClick();
    void HelpHelpClick();

    // The idle step itself, at the pace the follower keeps.
    void IdleStep();
    // What the window shows after a click of the mouse or of a computer seat on the cell.
    void ShowClick(ClickResult result, Cell cell);
    // Redraws the board and the status bar; wholly when the last change reinforced at the end
    // of a go or full is asked for.
    void Redraw(bool full);
    void ShowCellUnits(Cell cell);

    Game& Played;
    BoardView Board;
    TSaveDialog SaveDialog;
    TOpenDialog LoadDialog;
    GameChange LastChange;  // what the game's last operation changed
    int Watching = -1;
    WatcherList<bool(const TKeyPress& key)> KeyWatchers;
    bool Activated_ = false;
    bool SeatMarksOn = false;
    std::unique_ptr<GameStatus> Status;  // the status bar's panels
    std::unique_ptr<KeyboardPlay> Keyboard;
    std::unique_ptr<PlayFollower> Follow;
    std::unique_ptr<Guide> Guide_;  // last: it watches the members above
};
