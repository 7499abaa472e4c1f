// TMain: the main window, holder and controller of a game: state, flow, drawing, saved games.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "board/Units.h"
#include "players/GameState.h"
#include "players/Player.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"

// While 0 the idle handler does nothing: the computer driver's guard against a second step.
extern int ComputerIdle;

// Entries of the colour table.
enum ColourEntry : int {
    ceWater = 0,
    ceNeutral = 1,
    cePlayer0 = 2,  // a seat of colour index c is drawn with entry c + 2
    ceFort = 7,
    ceBlackPen = 8,
    ceWhitePen = 9,
    ColourCount = 10,
};

// What a completed New Game dialog chose.
struct NewGameSettings {
    int NumPlayers = 2;
    std::array<std::string, 4> Names;  // at most nine characters each
    std::array<int, 4> Colours{};
    std::array<int, 4> Types{};  // 0 human, any other value computer
    int Width = 24;
    int Height = 20;
};

class TMain : public TForm {
public:
    TMain();
    ~TMain() override;

    // Components of the layout (owned by the form).
    TLabel* NumberUnits = nullptr;
    TEdit* NumberOfUnits = nullptr;
    TImage* Board = nullptr;
    TStatusBar* StatusBar = nullptr;
    TMenuItem* File_New = nullptr;
    TMenuItem* File_Load = nullptr;
    TMenuItem* File_Save = nullptr;
    TMenuItem* Quit1 = nullptr;
    TMenuItem* Options_Sound = nullptr;
    TMenuItem* ChangeName = nullptr;
    TMenuItem* ChangeColour = nullptr;
    TMenuItem* Computer1 = nullptr;
    TMenuItem* BuildFort1 = nullptr;
    TMenuItem* About1 = nullptr;
    TMenuItem* Help2 = nullptr;
    TSaveDialog SaveGameDialog;
    TOpenDialog LoadGameDialog;

    // The main window state, read and written directly by the handlers.
    std::unique_ptr<TCanvas> OffScreen;
    TRect BoardRect;
    TRect DirtyRect;
    TRect BaseRect;
    std::array<TColor, ColourCount> Colours{};
    std::array<std::unique_ptr<Player>, 4> Players;
    std::unique_ptr<Units> GameUnits;
    int MapHeight = 20;
    int MapWidth = 20;
    int CellHeight = 30;
    int CellWidth = 30;
    int GameState = gsNoGame;
    int CurrentPlayer = 0;
    int NumPlayers = 0;
    int SelX = 0;
    int SelY = 0;
    int Turn = 0;
    bool FullRedraw = false;
    bool NeedsRedraw = false;
    bool Activated = false;  // the first activation's set-up has run

    // Start-up.
    void FormActiveCB(TObject* Sender);

    // Drawing and the status bar.
    // The off-screen picture, made once at the first activation at the board image's size.
    void SetUpDrawing();
    void PaintCB(TObject* Sender);
    void ResizeCB(TObject* Sender);
    void SetCellColour(int x, int y);
    void UpdateStatusBar();

    // Board input and the turn state machine.
    void MouseDownCB(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PlaceClick(TObject* Sender, int X, int Y);
    bool ValidStart(int x, int y) const;
    void MoveClick(TObject* Sender, int X, int Y);
    void ShowCellUnits(int x, int y);
    void EndOfGo();
    void SkipPlayersOut();
    TRect NeighbourRect(int x, int y) const;
    // Cell size from the board image's height and MapHeight, and DirtyRect as the strip right
    // of the grid, as a resize works them out (new and loaded games).
    void SetCellGeometry();

    // The computer driver, bound to the application's idle event.
    void IdleCB(TObject* Sender, bool& Done);

    // File menu.
    void New_CB(TObject* Sender);
    void SetUpGame(const NewGameSettings& settings);  // what New does once its dialog said Ok
    void Save_CB(TObject* Sender);
    bool WriteGame(const std::string& path);  // false after showing why it failed
    void Load_CB(TObject* Sender);
    bool LoadGame(const std::string& path);  // what Load does once its dialog chose the file
    void Quit_CB(TObject* Sender);

    // Player, Special, Options and Help menus.
    void ChangeNameClick(TObject* Sender);
    void ChangeColourClick(TObject* Sender);
    void Computer1Click(TObject* Sender);
    void BuildFortCB(TObject* Sender);
    void AboutCB(TObject* Sender);
    void HelpCB(TObject* Sender);
    void Sound_CB(TObject* Sender);
};
