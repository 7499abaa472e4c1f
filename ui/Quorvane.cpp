// TMain's construction: the layout table, the menu, the colour table, and the first activation.
#include "ui/Quorvane.h"

#include <iterator>
#include <memory>
#include <string>

#include "players/HumanPlayer.h"
#include "vcl/Controls.h"
#include "vcl/Menus.h"

namespace {

// The board image is sized by every resize; these are only its size before the first one.
const TFormSpec MainForm{
    "Main",
    "Quorvane",
    0,
    0,
    800,
    640,
    11,
    {
        {"NumberUnits", ckLabel, 0, 0, 800, 24, "Number Of Units To Move", -1, cfAlignTop, 19},
        // The one tab stop, so that typed digits always land here.
        {"NumberOfUnits", ckEdit, 224, 0, 25, 24, "0", 0, cfNone, 13},
        {"Board", ckImage, 0, 24, 800, 540, "", -1, cfNone, 0},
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
    TMenuItem* TMain::*Field;
    void (TMain::*Handler)(TObject*);
};

const MenuSpec Menus[] = {
    {"File_Menu", "File", true},  {"Options_Menu", "Options", false},
    {"Player1", "Player", false}, {"Special1", "Special", false},
    {"Help1", "Help", false},
};

const MenuEntrySpec MenuEntries[] = {
    {0, "File_New", "New", "", false, &TMain::File_New, &TMain::New_CB},
    {0, "File_Load", "Load", "Ctrl+L", false, &TMain::File_Load, &TMain::Load_CB},
    {0, "File_Save", "Save", "Ctrl+S", false, &TMain::File_Save, &TMain::Save_CB},
    {0, "Quit1", "Quit", "", false, &TMain::Quit1, &TMain::Quit_CB},
    {1, "Options_Sound", "Sound", "", false, &TMain::Options_Sound, &TMain::Sound_CB},
    {2, "ChangeName", "Change Name", "", false, &TMain::ChangeName, &TMain::ChangeNameClick},
    {2, "ChangeColour", "Change Colour", "", false, &TMain::ChangeColour,
     &TMain::ChangeColourClick},
    {2, "Computer1", "Computer", "", true, &TMain::Computer1, &TMain::Computer1Click},
    {3, "BuildFort1", "Build Fort", "", false, &TMain::BuildFort1, &TMain::BuildFortCB},
    {4, "About1", "About", "", false, &TMain::About1, &TMain::AboutCB},
    {4, "Help2", "Help", "", false, &TMain::Help2, &TMain::HelpCB},
};

}  // namespace

TMain::TMain() {
    Build(MainForm);
    NumberUnits = Find<TLabel>("NumberUnits");
    NumberOfUnits = Find<TEdit>("NumberOfUnits");
    Board = Find<TImage>("Board");
    StatusBar = Find<TStatusBar>("StatusBar");
    for (const PanelSpec& panel : StatusPanels) {
        StatusBar->AddPanel(panel.Width, panel.Text);
    }

    TMainMenu* menu = Menu();
    TMenuItem* menus[std::size(Menus)] = {};
    for (std::size_t i = 0; i < std::size(Menus); ++i) {
        menus[i] = menu->AddMenu(Menus[i].Name, Menus[i].Caption, Menus[i].IsDefault);
    }
    for (const MenuEntrySpec& entry : MenuEntries) {
        TMenuItem* item = menu->AddItem(menus[entry.Menu], entry.Name, entry.Caption,
                                        entry.ShortCut, entry.RadioItem);
        item->OnClick = [this, handler = entry.Handler](TObject* sender) {
            (this->*handler)(sender);
        };
        this->*entry.Field = item;
    }

    Board->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x,
                                int y) { MouseDownCB(sender, button, shift, x, y); };
    OnActivate = [this](TObject* sender) { FormActiveCB(sender); };
    OnPaint = [this](TObject* sender) { PaintCB(sender); };
    OnResize = [this](TObject* sender) { ResizeCB(sender); };

    Colours = {
        0xFFFF00,  // aqua: water
        0x008000,  // dark green: neutral land
        0x00FFFF,  // yellow
        0x0000FF,  // red
        0x808000,  // teal, listed as "Gray"
        0xFF00FF,  // fuchsia, listed as "Pink"
        0xFF0000,  // blue
        0xC0C0C0,  // silver: behind a fort's disc
        0x000000,  // black pen
        0xFFFFFF,  // white pen of the selected cell
    };
    GameUnits = std::make_unique<Units>();

    // Last, so that no idle call finds the window half made.
    if (Application != nullptr) {
        Application->OnIdle = [this](TObject* sender, bool& done) { IdleCB(sender, done); };
    }
}

TMain::~TMain() {
    // The form's controls outlive this part of the object; no late event may reach it.
    if (Application != nullptr) {
        Application->OnIdle = nullptr;
    }
    OnActivate = nullptr;
    OnPaint = nullptr;
    OnResize = nullptr;
    Board->OnMouseDown = nullptr;
    for (const MenuEntrySpec& entry : MenuEntries) {
        (this->*entry.Field)->OnClick = nullptr;
    }
}

void TMain::FormActiveCB(TObject*) {
    // The window is activated again after every modal box and on every return from another
    // program; the set-up belongs to the first time only.
    if (Activated) {
        return;
    }
    Activated = true;

    SetUpDrawing();
    NumPlayers = 2;
    GameUnits->GenerateTerrain();
    for (int i = 0; i < 4; ++i) {
        Players[i] = std::make_unique<HumanPlayer>(i + 1, i, "Player " + std::to_string(i + 1));
    }

    // A resize that came before this found no picture to draw into, and the set-up cleared its
    // request: show the new terrain now.
    NeedsRedraw = true;
    FullRedraw = true;
    PaintCB(this);
}
