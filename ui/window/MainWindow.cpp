// MainWindow's construction: the layout table, the menu, the bindings, and the first activation.
#include "ui/window/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <iterator>
#include <string_view>

#include "ui/board/SeatMarks.h"
#include "ui/follow/PlayFollower.h"
#include "ui/guide/Guide.h"
#include "ui/window/StatusBar.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"

namespace {

// The board image is sized by every resize; these are only its size before the first one.
const TFormSpec MainLayout{
    "MainWindow",
    "Quorvane",
    0,
    0,
    800,
    640,
    11,
    {
        {"CountLabel", ckLabel, 0, 0, 800, 24, "Number Of Units To Move", -1, cfAlignTop, 19},
        // The one tab stop, so that typed digits always land here.
        {"CountBox", ckEdit, 224, 0, 25, 24, "0", 0, cfNone, 13},
        {"BoardImage", ckImage, 0, 24, 800, 540, "", -1, cfNone, 0},
        // In the row's free space right of the count.
        {"HintLine", ckLabel, 264, 4, 520, 17, "", -1, cfNone, 14},
        {"StatusBar", ckStatusBar, 0, 0, 0, 0, "", -1, cfNone, 0},
    },
};

struct PanelSpec {
    int Width;
    const char* Text;
};

const PanelSpec StatusPanels[] = {
    {60, "Turn: 0"},           {100, "Waiting For Game"},  {110, "Player 1 Units: 0"},
    {105, "Player 1 Land: 0"}, {110, "Player 2 Units: 0"}, {105, "Player 2 Land: 0"},
    {110, "Player 3 Units:"},  {105, "Player 3 Land:"},    {110, "Player 4 Units:"},
    {105, "Player 4 Land:"},
};

struct MenuSpec {
    const char* Name;
    const char* Caption;
    bool IsDefault;
};

struct MenuEntrySpec {
    int Menu;  // index into Menus
    const char* Name;
    const char* Caption;
    const char* ShortCut;
    bool RadioItem;
    TMenuItem* MainWindow::*Field;
    void (MainWindow::*Handler)();
};

// '&' marks each caption's key: Alt and the letter on the bar, the letter alone in a menu.
const MenuSpec Menus[] = {
    {"FileMenu", "&File", true},        {"EditMenu", "&Edit", false},
    {"OptionsMenu", "&Options", false}, {"PlayerMenu", "&Player", false},
    {"SpecialMenu", "&Special", false}, {"ViewMenu", "&View", false},
    {"HelpMenu", "&Help", false},
};

}  // namespace

// The handlers are private; the table that binds them is the class's own.
struct MainWindowMenu {
    static constexpr MenuEntrySpec Entries[] = {
        {0, "FileNew", "&New", "", false, &MainWindow::FileNew, &MainWindow::FileNewClick},
        {0, "FileLoad", "&Load", "Ctrl+L", false, &MainWindow::FileLoad,
         &MainWindow::FileLoadClick},
        {0, "FileSave", "&Save", "Ctrl+S", false, &MainWindow::FileSave,
         &MainWindow::FileSaveClick},
        {0, "FileQuit", "&Quit", "", false, &MainWindow::FileQuit, &MainWindow::FileQuitClick},
        {1, "EditUndo", "&Undo", "Ctrl+Z", false, &MainWindow::EditUndo,
         &MainWindow::EditUndoClick},
        {1, "EditRedo", "&Redo", "Ctrl+Shift+Z; Ctrl+Y", false, &MainWindow::EditRedo,
         &MainWindow::EditRedoClick},
        {2, "OptionsSound", "&Sound", "", false, &MainWindow::OptionsSound,
         &MainWindow::OptionsSoundClick},
        {2, "OptionsSeatMarks", "Seat &Marks", "", false, &MainWindow::OptionsSeatMarks,
         &MainWindow::OptionsSeatMarksClick},
        // Space and N are the window's keys, not the menu's: shortcuts would take them from
        // the unit count and the board's keys.
        {2, "OptionsPause", "&Pause Computers\tP", "", false, &MainWindow::OptionsPause,
         &MainWindow::OptionsPauseClick},
        {2, "OptionsStep", "S&tep Computer Move\tN", "", false, &MainWindow::OptionsStep,
         &MainWindow::OptionsStepClick},
        {2, "OptionsHints", "&Hints", "", false, &MainWindow::OptionsHints,
         &MainWindow::OptionsHintsClick},
        {3, "PlayerName", "Change &Name", "", false, &MainWindow::PlayerName,
         &MainWindow::PlayerNameClick},
        {3, "PlayerColour", "Change &Colour", "", false, &MainWindow::PlayerColour,
         &MainWindow::PlayerColourClick},
        {3, "PlayerComputer", "Co&mputer", "", true, &MainWindow::PlayerComputer,
         &MainWindow::PlayerComputerClick},
        {4, "SpecialBuildFort", "Build &Fort", "", false, &MainWindow::SpecialBuildFort,
         &MainWindow::SpecialBuildFortClick},
        {5, "ViewMoves", "&Moves", "", false, &MainWindow::ViewMoves, &MainWindow::ViewMovesClick},
        {5, "ViewChart", "&Chart", "", false, &MainWindow::ViewChart, &MainWindow::ViewChartClick},
        {6, "HelpAbout", "&About", "", false, &MainWindow::HelpAbout, &MainWindow::HelpAboutClick},
        {6, "HelpHelp", "&Help", "F1", false, &MainWindow::HelpHelp, &MainWindow::HelpHelpClick},
    };
};

namespace {

// Builds the form from its table before the members that point into it are set.
TLabel* BuildLayout(TForm& form) {
    form.Build(MainLayout);
    return form.Find<TLabel>("CountLabel");
}

}  // namespace

MainWindow::MainWindow(Game& game)
    : CountLabel(BuildLayout(*this)),
      CountBox(Find<TEdit>("CountBox")),
      BoardImage(Find<TImage>("BoardImage")),
      StatusBar(Find<TStatusBar>("StatusBar")),
      HintLine(Find<TLabel>("HintLine")),
      Played(game),
      Board(*BoardImage, game) {
    for (const PanelSpec& panel : StatusPanels) {
        StatusBar->AddPanel(panel.Width, panel.Text);
    }

    TMainMenu* menu = Menu();
    TMenuItem* menus[std::size(Menus)] = {};
    for (std::size_t i = 0; i < std::size(Menus); ++i) {
        menus[i] = menu->AddMenu(Menus[i].Name, Menus[i].Caption, Menus[i].IsDefault);
    }
    for (const MenuEntrySpec& entry : MainWindowMenu::Entries) {
        TMenuItem* item = menu->AddItem(menus[entry.Menu], entry.Name, entry.Caption,
                                        entry.ShortCut, entry.RadioItem);
        item->OnClick = [this, handler = entry.Handler](TObject*) { (this->*handler)(); };
        this->*entry.Field = item;
    }

    // The seat's type is not drawn anywhere; with hints on, the menu tells it when it opens.
    const auto player = std::find_if(std::begin(Menus), std::end(Menus), [](const MenuSpec& spec) {
        return std::string_view(spec.Name) == "PlayerMenu";
    });
    if (QMenu* players = menus[player - std::begin(Menus)]->Action()->menu()) {
        QObject::connect(players, &QMenu::aboutToShow, players, [this] { ShowSeatType(); });
    }

    SeatMarksOn = seatmarks::Remembered();
    OptionsSeatMarks->SetCheckable(true);
    OptionsSeatMarks->SetChecked(SeatMarksOn);
    Board.AddOverlay(
        [this](QPainter& painter, const CellGrid& grid) {
            if (SeatMarksOn && !Board.ShowingOther()) {
                seatmarks::PaintBoard(painter, grid, Played, Board,
                                      Guide_ && Guide_->SelectionStale());
            }
        },
        -1);
    Keyboard = std::make_unique<KeyboardPlay>(*this);

    BoardImage->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        BoardImageMouseDown(X, Y);
    };
    OnActivate = [this](TObject*) { FormActivate(); };
    OnPaint = [this](TObject*) { FormPaint(); };
    OnResize = [this](TObject*) { FormResize(); };
    OnKeyPreview = [this](TObject*, const TKeyPress& key) { return FormKeyPreview(key); };
    Watching = Played.Watch([this](const GameChange& change) {
        LastChange = change;
        UpdateEditMenu();
    });
    UpdateEditMenu();
    Status = std::make_unique<GameStatus>(game, *StatusBar);
    Follow = std::make_unique<PlayFollower>(*this, game, [this] { IdleStep(); });
    Guide_ = std::make_unique<Guide>(*this, game, *HintLine);
    Follow->OnPausedChanged = [this] { Guide_->PauseChanged(); };
    OptionsHints->SetCheckable(true);
    OptionsHints->SetChecked(Guide_->HintsOn());
    CountBox->OnChange = [this](TObject*) { Guide_->CountChanged(); };

    // Last, so that no idle call finds the window half made.
    if (Application != nullptr) {
        Application->OnIdle = [this](TObject*, bool&) { Idle(); };
    }
}

MainWindow::~MainWindow() {
    Keyboard.reset();
    // The form's controls outlive this part of the object; no late event may reach it.
    if (Application != nullptr) {
        Application->OnIdle = nullptr;
    }
    Follow->OnPausedChanged = nullptr;
    Follow.reset();
    Played.Unwatch(Watching);
    CountBox->OnChange = nullptr;
    Guide_.reset();
    TForm::OnActivate = nullptr;
    TForm::OnPaint = nullptr;
    TForm::OnResize = nullptr;
    OnKeyPreview = nullptr;
    BoardImage->OnMouseDown = nullptr;
    for (const MenuEntrySpec& entry : MainWindowMenu::Entries) {
        (this->*entry.Field)->OnClick = nullptr;
    }
}

bool MainWindow::ComputersPaused() const {
    // The guide, made after the follower, may ask while the window is built.
    return Follow && Follow->Pace().Paused();
}

void MainWindow::ShowChart() {
    Follow->ShowChart();
}

void MainWindow::ShowSeatType() {
    const Player* seat = Played.Seat(Played.CurrentSeat());
    PlayerComputer->SetChecked(HintsShown() && seat && seat->GetType() == PlayerType::Computer);
}

bool MainWindow::HintsShown() const {
    // The follower, made before the guide, may ask while the window is built.
    return !Guide_ || Guide_->HintsOn();
}

void MainWindow::FormActivate() {
    // The window is activated again after every modal box and on every return from another
    // program; the set-up belongs to the first time only.
    if (Activated_) {
        return;
    }
    Activated_ = true;
    Board.SetUp();
    Played.StartUp();
    // A resize that came before this found no picture to draw into, and the set-up cleared its
    // request: show the new terrain now.
    Redraw(true);
}

int MainWindow::WatchKeys(KeyWatcher handler) {
    return KeyWatchers.Add(std::move(handler));
}

void MainWindow::UnwatchKeys(int id) {
    KeyWatchers.Remove(id);
}

bool MainWindow::FormKeyPreview(const TKeyPress& key) {
    if (Follow && Follow->ReviewKey(key)) {
        return true;
    }
    return KeyWatchers.Ask(key);
}
