// Forms and their controls: layout, status bar, board image, menus, dialog keys, activation.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vcl/Forms.h"
#include "vcl/Vcl_p.h"

namespace {

// The main window's shape: a label along the top, the board, ten status panels.
TFormSpec MainSpec() {
    // A row gives name, kind, left, top, width, height, text, tab order, flags and font size;
    // fields left out at the end keep their defaults. The status bar's row asks for a height of
    // 19, but the tests below find the bar 26 high and as wide as the client area, so its bounds
    // do not come from the row.
    return {
        "Main",
        "Quorvane",
        0,
        0,
        700,
        500,
        11,
        {
            {"NumberUnits", ckLabel, 0, 0, 200, 24, "Number Of Units To Move", -1, cfAlignTop, 19},
            {"NumberOfUnits", ckEdit, 224, 0, 25, 24, "0", 0, cfNone, 13},
            {"Board", ckImage, 0, 24, 300, 200, "", -1},
            {"StatusBar", ckStatusBar, 0, 300, 700, 19, "", -1},
        }};
}

// Width and text of each status panel, from left to right. The widths add up to 1020, more than
// the 700 of the form.
const std::vector<std::pair<int, std::string>> Panels = {
    {60, "Turn: 0"},           {100, "Waiting For Game"},  {110, "Player 1 Units: 0"},
    {105, "Player 1 Land: 0"}, {110, "Player 2 Units: 0"}, {105, "Player 2 Land: 0"},
    {110, "Player 3 Units:"},  {105, "Player 3 Land:"},    {110, "Player 4 Units:"},
    {105, "Player 4 Land:"},
};

TEST(Form, BuildsControlsFromItsLayoutTable) {
    TForm form;
    form.Build(MainSpec());
    EXPECT_EQ(form.Caption(), "Quorvane");
    auto* edit = form.Find<TEdit>("NumberOfUnits");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Text(), "0");
    EXPECT_EQ(edit->Left(), 224);
    EXPECT_EQ(edit->Width(), 25);
    EXPECT_EQ(form.Find<TLabel>("NumberUnits")->Caption(), "Number Of Units To Move");
    // The name exists but belongs to an edit box, so asking for a button gives null, just as an
    // unknown name does. A caller that may have the kind wrong has to test the pointer.
    EXPECT_EQ(form.Find<TButton>("NumberOfUnits"), nullptr) << "found by name and kind";
    EXPECT_EQ(form.FindComponent("Nothing"), nullptr);
}

// A form whose table keeps its controls in members and runs its handlers from their events.
class BoundForm : public TForm {
public:
    // The table is built in the constructor's body, after the members below have their initial
    // values. The null defaults therefore cannot wipe out the pointers that Build stores, and
    // Heard already exists should a handler run early.
    BoundForm() {
        Build({"Bound",
               "Bound",
               0,
               0,
               300,
               200,
               11,
               {
                   {"Name", ckEdit, 8, 8, 80, 21, "x", 0, cfNone, 0, 0,
                    Bind(&BoundForm::Name, &BoundForm::Changed)},
                   {"Seats", ckListBox, 8, 40, 80, 40, "2\n3", 1, cfNone, 0, 0,
                    Bind(&BoundForm::Seats, &BoundForm::Changed)},
                   {"Ok", ckButton, 8, 90, 80, 25, "Ok", 2, cfNone, 0, 0,
                    Bind(&BoundForm::Ok, &BoundForm::OkClick)},
                   {"Title", ckLabel, 100, 8, 80, 13, "Title", -1, cfNone, 0, 0,
                    Bind(&BoundForm::Title)},
               }});
    }
    TEdit* Name = nullptr;
    TListBox* Seats = nullptr;
    TButton* Ok = nullptr;
    TLabel* Title = nullptr;
    std::vector<std::string> Heard;

private:
    // Handlers come in two shapes, with and without the sender, and Bind takes both. The title's
    // row binds a member alone, for a control without a handler.
    void Changed() { Heard.push_back("changed"); }
    void OkClick(TObject* sender) { Heard.push_back(sender == Ok ? "ok from Ok" : "ok"); }
};

TEST(Form, TheLayoutTableBindsControlsToMembersAndEventsToHandlers) {
    BoundForm form;
    EXPECT_EQ(form.Name, form.Find<TEdit>("Name"));
    EXPECT_EQ(form.Seats, form.Find<TListBox>("Seats"));
    EXPECT_EQ(form.Ok, form.Find<TButton>("Ok"));
    EXPECT_EQ(form.Title, form.Find<TLabel>("Title"));
    // Building set the edit's text before its handler was bound.
    EXPECT_TRUE(form.Heard.empty());
    // The form is never shown, so the events do not depend on a visible window. Text set by the
    // program counts as a change here, unlike an index set in a list box, which the dialog tests
    // expect to stay silent.
    form.Name->SetText("y");
    form.Seats->ClickItem(1);
    form.Ok->Click();
    EXPECT_EQ(form.Heard, (std::vector<std::string>{"changed", "changed", "ok from Ok"}));
}

// The handler itself notes where the status bar stands. A bar moved only after the handler had run
// would leave its old place in the note and fail the comparison with the final height.
TEST(Form, AlignedControlsFollowTheClientAreaBeforeOnResize) {
    TForm form;
    form.Build(MainSpec());
    auto* label = form.Find<TLabel>("NumberUnits");
    auto* board = form.Find<TImage>("Board");
    auto* bar = form.Find<TStatusBar>("StatusBar");
    std::vector<std::string> seen;
    form.OnResize = [&](TObject* sender) {
        EXPECT_EQ(sender, &form);
        // The game's resize handler sizes the board from the client area.
        board->SetClientWidth(form.ClientWidth());
        // The 50 is the label's 24 and the status bar's 26, so the three heights add up to the
        // client area's. At a client height of 400 the board gets 350.
        board->SetClientHeight(form.ClientHeight() - 50);
        seen.push_back(std::to_string(form.ClientWidth()) + "x" +
                       std::to_string(form.ClientHeight()) + " bar at " +
                       std::to_string(bar->Top()));
    };
    form.Show();
    test::ProcessEvents();
    form.SetBounds(0, 0, 600, 400);
    test::ProcessEvents();
    ASSERT_FALSE(seen.empty());
    // The outer size is the frame's; the client area is what lies inside it.
    EXPECT_EQ(form.Widget()->frameGeometry().size(), QSize(600, 400));
    const int w = form.ClientWidth();
    const int h = form.ClientHeight();
    // Showing the form may bring resizes of its own, so only the last note is compared: the one
    // made for the final size.
    EXPECT_EQ(seen.back(),
              std::to_string(w) + "x" + std::to_string(h) + " bar at " + std::to_string(h - 26));
    EXPECT_EQ(label->Top(), 0);
    EXPECT_EQ(label->Width(), w);
    EXPECT_EQ(label->Height(), 24);
    EXPECT_EQ(board->Top(), 24);
    EXPECT_EQ(bar->Height(), 26);
    EXPECT_EQ(bar->Width(), w);
    // Label, board and status bar fill the client area exactly.
    EXPECT_EQ(label->Height() + board->ClientHeight() + bar->Height(), form.ClientHeight());
}

// The menu bar takes its height from the client area and leaves the width alone. Positions count
// from the client area's top, so the status bar's place needs no correction for the menu.
TEST(Form, ClientAreaLiesBelowTheMenuBar) {
    TForm form;
    form.Build(MainSpec());
    // Measured before the first call of Menu(), while there is no menu bar to take any height.
    const int before = form.ClientHeight();
    TMenuItem* file = form.Menu()->AddMenu("File_Menu", "File", true);
    form.Menu()->AddItem(file, "File_New", "New");
    const int menu = before - form.ClientHeight();
    // The exact height depends on the style and the font, so only a lower bound is checked.
    EXPECT_GT(menu, 10);
    EXPECT_EQ(form.ClientWidth(), 700);
    EXPECT_EQ(form.Find<TStatusBar>("StatusBar")->Top(), form.ClientHeight() - 26);
}

TEST(Form, ASidePanelNarrowsTheClientAreaAboveTheStatusBarWhileShown) {
    TForm form;
    form.Build(MainSpec());
    const int width = form.ClientWidth();
    auto* label = form.Find<TLabel>("NumberUnits");
    auto* bar = form.Find<TStatusBar>("StatusBar");
    int resizes = 0;
    form.OnResize = [&](TObject*) { ++resizes; };
    auto* panel = new QWidget;
    // A QPointer turns null when its widget is destroyed, which lets the last check see the
    // deletion without touching freed memory.
    QPointer<QWidget> alive(panel);
    // Handing the panel over changes neither the layout nor the count of resizes; both wait for
    // ShowSidePanel.
    form.SetSidePanel(panel, 200);
    EXPECT_FALSE(form.SidePanelShown()) << "hidden until shown";
    EXPECT_EQ(form.ClientWidth(), width);
    EXPECT_EQ(resizes, 0);

    form.ShowSidePanel(true);
    EXPECT_TRUE(form.SidePanelShown());
    EXPECT_EQ(form.ClientWidth(), width - 200);
    // The form has not been shown, so this one call of OnResize comes from the change of the
    // client area and not from a window event.
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(label->Width(), width - 200);
    EXPECT_EQ(bar->Width(), width) << "the status bar keeps the whole width";
    // The panel stands at the right edge and ends where the status bar begins. With a client width
    // of 700 it starts at 500 and is 200 wide.
    EXPECT_EQ(panel->geometry(), QRect(width - 200, 0, 200, bar->Top()));
    // The form itself is hidden, so isVisible() would be false whatever the panel's state;
    // isVisibleTo asks whether the panel would show along with the form.
    EXPECT_TRUE(panel->isVisibleTo(form.Widget()));
    form.ShowSidePanel(true);
    EXPECT_EQ(resizes, 1) << "no change, no resize";

    form.ShowSidePanel(false);
    EXPECT_EQ(form.ClientWidth(), width);
    EXPECT_EQ(label->Width(), width);
    EXPECT_FALSE(panel->isVisibleTo(form.Widget()));
    EXPECT_EQ(resizes, 2);
    // No events are processed before the next check, so the old panel has to be gone when this
    // call returns. A caller must not use its pointer afterwards.
    form.SetSidePanel(nullptr, 0);
    EXPECT_TRUE(alive.isNull()) << "the form owned the panel it let go";
}

// The handler is entered again from within itself, because the image's repaint paints the form
// too. The counters show that this nesting ends and that the drawing is done once for each
// request.
TEST(Form, PaintEventsReachOnPaintAndTheImageRepaintsFromWithinIt) {
    TForm form;
    form.Build(MainSpec());
    auto* board = form.Find<TImage>("Board");
    int paints = 0;
    int draws = 0;
    bool needsRedraw = false;
    // As the game's paint handler: draws only when asked, and ends with the image's repaint,
    // which paints the form again.
    form.OnPaint = [&](TObject* sender) {
        EXPECT_EQ(sender, &form);
        ++paints;
        if (!needsRedraw) {
            return;
        }
        // Cleared before the repaint below, which enters this handler again. With the flag still
        // set, each nested call would draw and repaint in turn without end.
        needsRedraw = false;
        ++draws;
        board->Canvas()->Brush.Color = RGBColor(0, 0, 255);
        board->Canvas()->Rectangle(0, 0, 10, 10);
        board->Repaint();
    };
    form.Show();
    test::ProcessEvents();
    // The platform may paint a new window more than once, so the count is taken as a base and not
    // as an exact number.
    EXPECT_GE(paints, 1);
    const int before = paints;
    needsRedraw = true;
    form.Widget()->update();
    test::ProcessEvents();
    EXPECT_EQ(draws, 1);
    EXPECT_GT(paints, before);
    // The upper bound catches a repaint that keeps asking for the next one; a few nested or merged
    // paints stay within it.
    EXPECT_LT(paints, before + 10);
    EXPECT_EQ(board->Widget()->grab().toImage().pixel(5, 5), qRgb(0, 0, 255));
    form.Close();
}

TEST(StatusBar, PanelsHaveTheirWidthsAndTexts) {
    TForm form;
    form.Build(MainSpec());
    auto* bar = form.Find<TStatusBar>("StatusBar");
    for (const auto& [width, text] : Panels) {
        bar->AddPanel(width, text);
    }
    ASSERT_EQ(bar->PanelCount(), 10);
    bar->SetPanelText(1, "It is Anna's Go");
    // An index outside the panels is dropped without touching a neighbour, and reading one gives
    // an empty text. Panels count from 0, so with ten of them 9 is the last and 10 is already
    // outside.
    bar->SetPanelText(10, "out of range");  // ignored
    bar->SetPanelText(-1, "out of range");
    EXPECT_EQ(bar->PanelText(1), "It is Anna's Go");
    EXPECT_EQ(bar->PanelText(9), "Player 4 Land:");
    EXPECT_EQ(bar->PanelText(10), "");
    const QList<QLabel*> found = bar->Widget()->findChildren<QLabel*>();
    std::vector<QLabel*> labels(found.begin(), found.end());
    // The order of child widgets says nothing about their places on the bar, so they are sorted by
    // position before each is matched with its row in the table.
    std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
    ASSERT_EQ(labels.size(), 10u);
    // Running left edge: panels of 60, 100 and 110 put the next ones at 60, 160 and 270. Each has
    // to start exactly where the one before ends, and none may shrink although together they are
    // wider than the form.
    int left = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]->x(), left) << "panel " << i;
        EXPECT_EQ(labels[i]->width(), Panels[i].first) << "panel " << i;
        left += Panels[i].first;
    }
    EXPECT_EQ(labels[1]->text().toStdString(), "It is Anna's Go");
}

TEST(Image, PictureIsMadeAtFirstUseAndKeepsItsSize) {
    TForm form;
    form.Build(MainSpec());
    auto* board = form.Find<TImage>("Board");
    board->SetClientWidth(40);
    board->SetClientHeight(30);
    // The first call of Canvas() makes the picture at the control's size of that moment, 40 by 30.
    // Sizes set later change the control alone, so a board has to get its size before anything is
    // drawn on it.
    TCanvas* canvas = board->Canvas();
    EXPECT_EQ(canvas->Width(), 40);
    EXPECT_EQ(canvas->Height(), 30);
    board->SetClientWidth(80);
    board->SetClientHeight(60);
    // The same canvas comes back after the change of size, so a pointer kept from the first call
    // stays good and the drawing is not lost.
    EXPECT_EQ(board->Canvas(), canvas);
    EXPECT_EQ(canvas->Width(), 40);
    EXPECT_EQ(board->ClientWidth(), 80);
}

TEST(Image, ShowsItsPictureUnscaledAtTheTopLeft) {
    TForm form;
    form.Build(MainSpec());
    auto* board = form.Find<TImage>("Board");
    board->SetClientWidth(20);
    board->SetClientHeight(20);
    TCanvas* canvas = board->Canvas();
    canvas->Pen.Color = RGBColor(255, 0, 0);
    canvas->Brush.Color = RGBColor(0, 0, 255);
    // The right and bottom edges are exclusive: the rectangle covers pixels 0 to 9 both ways. The
    // pen colours the outline, so (0,0) and (9,9) are red, the brush fills (5,5) with blue, and
    // (10,10) stays the black of the untouched picture.
    canvas->Rectangle(0, 0, 10, 10);
    // Widened after the picture was made, so the control is now 40 wide over a picture that is
    // still 20.
    board->SetClientWidth(40);
    form.Show();
    board->Repaint();
    const QImage shown = board->Widget()->grab().toImage();
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(9, 9), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(10, 10), qRgb(0, 0, 0)) << "not stretched";
}

TEST(Image, MousePressesReachOnMouseDownInPixels) {
    TForm form;
    form.Build(MainSpec());
    auto* board = form.Find<TImage>("Board");
    std::vector<std::string> presses;
    board->OnMouseDown = [&](TObject* sender, TMouseButton button, TShiftState shift, int x,
                             int y) {
        EXPECT_EQ(sender, board);
        // Writes a press as button, place and modifier: the right button with Ctrl held at the
        // corner becomes 1@0,0+ctrl. Buttons are numbered left 0, right 1, middle 2.
        presses.push_back(std::to_string(button) + "@" + std::to_string(x) + "," +
                          std::to_string(y) + (shift & ssCtrl ? "+ctrl" : ""));
    };
    form.Show();
    const auto press = [&](Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers mods) {
        QMouseEvent event(QEvent::MouseButtonPress, at, board->Widget()->mapToGlobal(at), button,
                          button, mods);
        // sendEvent delivers at once and straight to the board's widget, so the handler has run by
        // the time this returns and no pointer needs to be moved there.
        QApplication::sendEvent(board->Widget(), &event);
    };
    press(Qt::LeftButton, {31, 62}, Qt::NoModifier);
    press(Qt::RightButton, {0, 0}, Qt::ControlModifier);
    press(Qt::MiddleButton, {5, 7}, Qt::NoModifier);
    EXPECT_EQ(presses, (std::vector<std::string>{"0@31,62", "1@0,0+ctrl", "2@5,7"}));
}

// Works on the menu's own records without building or showing the form. The order of Menus and
// Items is the order of the calls that added them, and Find reaches both menus and entries by
// name.
TEST(Menu, EntriesKeepTheirCaptionsShortcutsAndOrder) {
    TForm form;
    TMainMenu* menu = form.Menu();
    TMenuItem* file = menu->AddMenu("File_Menu", "File", true);
    TMenuItem* load = menu->AddItem(file, "File_Load", "Load", "Ctrl+L");
    TMenuItem* quit = menu->AddItem(file, "Quit1", "Quit");
    TMenuItem* player = menu->AddMenu("Player1", "Player");
    TMenuItem* computer = menu->AddItem(player, "Computer1", "Computer", "", true);
    EXPECT_EQ(form.Menu(), menu);
    EXPECT_EQ(menu->Menus(), (std::vector<TMenuItem*>{file, player}));
    EXPECT_EQ(menu->Items(file), (std::vector<TMenuItem*>{load, quit}));
    EXPECT_EQ(menu->Find("Computer1"), computer);
    EXPECT_EQ(menu->Find("Player1"), player);
    EXPECT_EQ(menu->Find("Nothing"), nullptr);
    EXPECT_EQ(file->Caption(), "File");
    EXPECT_EQ(load->ShortCut(), "Ctrl+L");
    EXPECT_EQ(quit->ShortCut(), "");
    EXPECT_TRUE(computer->RadioItem());
    int clicks = 0;
    computer->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, computer);
        ++clicks;
    };
    // The second click counts as well: a radio entry here reports each choice and keeps no state
    // that could swallow a repeated one.
    computer->Click();
    computer->Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(computer->Action()->isChecked()) << "the program never checks an entry";
}

TEST(Menu, ShortcutsReachOnClickWhenTheWindowIsActive) {
    TForm form;
    form.Build(MainSpec());
    TMainMenu* menu = form.Menu();
    TMenuItem* file = menu->AddMenu("File_Menu", "File", true);
    TMenuItem* load = menu->AddItem(file, "File_Load", "Load", "Ctrl+L");
    TMenuItem* save = menu->AddItem(file, "File_Save", "Save", "Ctrl+S");
    std::vector<std::string> clicked;
    load->OnClick = [&](TObject*) { clicked.push_back("Load"); };
    save->OnClick = [&](TObject*) { clicked.push_back("Save"); };
    // Qt passes a window's shortcuts on only while that window is active, so the keys below would
    // be lost without this. The assertion stops the test here instead of letting each later check
    // fail.
    ASSERT_TRUE(test::ShowActive(form));
    test::TypeKey("Ctrl+L");
    test::TypeKey("Ctrl+S");
    // Load a second time, after another entry was used, shows that a shortcut keeps working and
    // that the order of the clicks is kept.
    test::TypeKey("Ctrl+L");
    EXPECT_EQ(clicked, (std::vector<std::string>{"Load", "Save", "Load"}));
    EXPECT_EQ(form.Find<TEdit>("NumberOfUnits")->Text(), "0") << "the edit box took no key";
    form.Close();
}

// An ampersand marks the letter for Alt and does not appear in the caption, while a doubled one
// stands for a real ampersand. The text Fish && &Chips thus reads back as Fish & Chips, with C as
// its letter.
TEST(Menu, MnemonicsLeaveTheCaptionsAndAltOrF10OpenTheMenus) {
    TForm form;
    form.Build(MainSpec());
    TMainMenu* menu = form.Menu();
    TMenuItem* file = menu->AddMenu("File_Menu", "&File", true);
    TMenuItem* load = menu->AddItem(file, "File_Load", "&Load", "Ctrl+L");
    TMenuItem* help = menu->AddMenu("Help1", "&Help");
    TMenuItem* rules = menu->AddItem(help, "Help2", "&Help", "F1");
    TMenuItem* both = menu->AddItem(help, "Both", "Fish && &Chips");
    EXPECT_EQ(file->Caption(), "File");
    EXPECT_EQ(load->Caption(), "Load");
    EXPECT_EQ(both->Caption(), "Fish & Chips");
    EXPECT_EQ(rules->ShortCut(), "F1");
    int rulesShown = 0;
    rules->OnClick = [&](TObject*) { ++rulesShown; };
    ASSERT_TRUE(test::ShowActive(form));
    // The shortcut works with the menu closed, and before any menu has been opened.
    test::TypeKey("F1");
    EXPECT_EQ(rulesShown, 1);

    auto* bar = form.Widget()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    // Gives the first visible popup among the menu bar's children, or null when none is open. It
    // searches anew at each call, so it can be asked again after each key.
    auto openMenu = [&]() -> QMenu* {
        for (QMenu* popup : bar->findChildren<QMenu*>()) {
            if (popup->isVisible()) {
                return popup;
            }
        }
        return nullptr;
    };
    test::TypeKey("F10");
    // F10 is expected to make the first menu on the bar the active one, without anything being
    // chosen.
    EXPECT_EQ(bar->activeAction(), file->Action());
    test::TypeKey("Escape");
    // After the second Escape nothing may be left of the menu: no popup, no active entry on the
    // bar, and the keyboard back in the edit box.
    test::TypeKey("Escape");
    EXPECT_EQ(openMenu(), nullptr);
    EXPECT_EQ(bar->activeAction(), nullptr);
    EXPECT_TRUE(form.Find<TEdit>("NumberOfUnits")->Focused()) << "the focus is back";
    test::TypeKey("Alt+H");
    ASSERT_NE(openMenu(), nullptr);
    // A popup carries its menu's name as its object name, which tells Help1 from the entry Help2
    // although both have the caption Help.
    EXPECT_EQ(openMenu()->objectName(), "Help1");
    test::TypeKey("Escape");
    EXPECT_EQ(openMenu(), nullptr);
    form.Close();
}

TEST(Menu, CheckableEntriesToggleBeforeTheirHandlerRuns) {
    TForm form;
    TMainMenu* menu = form.Menu();
    TMenuItem* options = menu->AddMenu("Options_Menu", "&Options");
    TMenuItem* hints = menu->AddItem(options, "Options_Hints", "&Hints");
    EXPECT_FALSE(hints->Checked());
    hints->SetCheckable(true);
    hints->SetChecked(true);
    std::vector<bool> seen;
    // Reads the state from inside the handler, because that is where a program would act on it.
    hints->OnClick = [&](TObject*) { seen.push_back(hints->Checked()); };
    hints->Click();
    hints->Click();
    // The entry starts checked, so the first click turns it off before the handler looks and the
    // second turns it on again.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

// A submenu hangs on its parent's popup as an action with a menu of its own. Neither Menus nor
// Items lists it, so code walking those two lists will not meet it, but Find still reaches the
// entries inside it.
TEST(Menu, SubmenusHoldTheirOwnEntriesAndStayOffTheBar) {
    TForm form;
    TMainMenu* menu = form.Menu();
    TMenuItem* options = menu->AddMenu("Options_Menu", "&Options");
    TMenuItem* sound = menu->AddItem(options, "Options_Sound", "Sound");
    TMenuItem* speed = menu->AddSubmenu(options, "Options_Speed", "Computer &Speed");
    // The next calls use this pointer, and AddSubmenu can return null, as the last check shows for
    // a parent that is a plain entry.
    ASSERT_NE(speed, nullptr);
    TMenuItem* slow = menu->AddItem(speed, "Speed_Slow", "&Slow");
    EXPECT_EQ(menu->Menus(), std::vector<TMenuItem*>{options});
    EXPECT_EQ(menu->Items(options), std::vector<TMenuItem*>{sound});
    EXPECT_EQ(menu->Items(speed), std::vector<TMenuItem*>{slow});
    EXPECT_EQ(menu->Find("Speed_Slow"), slow);
    EXPECT_EQ(speed->Caption(), "Computer Speed");
    ASSERT_NE(speed->Action()->menu(), nullptr);
    EXPECT_TRUE(options->Action()->menu()->actions().contains(speed->Action()));
    int clicks = 0;
    slow->OnClick = [&](TObject*) { ++clicks; };
    slow->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(menu->AddSubmenu(slow, "Nowhere", "Nowhere"), nullptr) << "an entry holds no menu";
}

// A modal box with a name field and two buttons; each button records itself and closes it.
struct ButtonBox {
    TForm Form;
    std::vector<std::string> Clicks;
    // The flags decide which button answers Enter and which Escape, so one layout serves all the
    // key cases. The edit box, the list and the radio button are there to hold the focus while a
    // key is pressed.
    ButtonBox(unsigned okFlags, unsigned cancelFlags) {
        Form.Build({"Box",
                    "Box",
                    100,
                    100,
                    300,
                    120,
                    11,
                    {
                        {"Name", ckEdit, 8, 8, 100, 21, "x", 0},
                        {"Ok", ckButton, 8, 40, 80, 25, "Ok", 1, okFlags},
                        {"Cancel", ckButton, 100, 40, 80, 25, "Cancel", 2, cancelFlags},
                        {"Colours", ckListBox, 8, 70, 80, 33, "Yellow\nRed", 3},
                        {"Two", ckRadioButton, 100, 70, 80, 17, "Player 2", 4, cfChecked},
                    }});
        for (const char* name : {"Ok", "Cancel"}) {
            // The handler keeps the address of this box, so a box must stay where it was made and
            // not be copied or moved. The name points to a string literal and outlives the loop.
            Form.Find<TButton>(name)->OnClick = [this, name](TObject*) {
                Clicks.push_back(name);
                Form.Close();
            };
        }
    }
};

TEST(Dialog, EnterPressesTheDefaultButtonAndEscapeTheCancelButton) {
    struct KeyCase {
        std::string Name;
        unsigned OkFlags, CancelFlags;
        std::string Focus;  // control focused before the key
        // Return is the key of the main block and Enter the one on the keypad; Qt treats them as
        // two keys, so both have a case.
        std::string Key;
        std::vector<std::string> Clicks;
    };
    const KeyCase cases[] = {
        {"Enter, Cancel default", cfNone, cfDefault | cfCancel, "Name", "Return", {"Cancel"}},
        {"Escape, Cancel default", cfNone, cfDefault | cfCancel, "Name", "Escape", {"Cancel"}},
        {"Enter, Ok default", cfDefault, cfCancel, "Name", "Return", {"Ok"}},
        {"keypad Enter, Ok default", cfDefault, cfCancel, "Name", "Enter", {"Ok"}},
        {"Escape, Ok default", cfDefault, cfCancel, "Name", "Escape", {"Cancel"}},
        {"Enter on the focused Cancel button still means Ok",
         cfDefault,
         cfCancel,
         "Cancel",
         "Return",
         {"Ok"}},
        {"Enter in a list box", cfDefault, cfCancel, "Colours", "Return", {"Ok"}},
        {"Escape in a list box", cfDefault, cfCancel, "Colours", "Escape", {"Cancel"}},
        {"Enter on a radio button", cfDefault, cfCancel, "Two", "Return", {"Ok"}},
        {"Escape on a radio button", cfDefault, cfCancel, "Two", "Escape", {"Cancel"}},
        {"no default button: Enter does nothing", cfNone, cfNone, "Name", "Return", {}},
        {"no cancel button: Escape does nothing", cfDefault, cfNone, "Name", "Escape", {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new box for each case, so that neither clicks nor a button's default state carry over
        // from the one before.
        ButtonBox box(c.OkFlags, c.CancelFlags);
        bool stillOpen = false;
        test::RunModal(box.Form, [&] {
            box.Form.FindComponent(c.Focus)->SetFocus();
            test::TypeKey(c.Key);
            // Read right after the key, while still inside the modal run: a box that the key had
            // closed would no longer have mrNone. Asked after the run, it could not tell a box
            // closed by the key from one ended later.
            stillOpen = box.Form.ModalResult == mrNone;
        });
        EXPECT_EQ(box.Clicks, c.Clicks);
        // The two buttons are the only thing here that closes the box on a key, so it has to be
        // open still exactly when no click is expected.
        EXPECT_EQ(stillOpen, c.Clicks.empty());
    }
}

TEST(Dialog, DefaultButtonCanBeHandedOn) {
    ButtonBox box(cfNone, cfDefault | cfCancel);
    test::RunModal(box.Form, [&] {
        // Cancel starts as both the default and the cancel button. Only its default role is taken
        // away before Ok gets it, and a Return that still went to Cancel would show up in the
        // recorded clicks.
        box.Form.Find<TButton>("Cancel")->SetDefault(false);
        box.Form.Find<TButton>("Ok")->SetDefault(true);
        test::TypeKey("Return");
    });
    EXPECT_EQ(box.Clicks, (std::vector<std::string>{"Ok"}));
}

TEST(Dialog, ModalResultIsCancelUnlessSetAndTheCloseBoxRunsNoHandler) {
    ButtonBox box(cfDefault, cfCancel);
    // Closing without choosing a result counts as cancelling. The same box then runs again, so a
    // result left from one showing must not leak into the next.
    EXPECT_EQ(test::RunModal(box.Form, [&] { box.Form.Close(); }), mrCancel);
    EXPECT_EQ(test::RunModal(box.Form,
                             [&] {
                                 // The result has to be set before Close(), which keeps a value
                                 // already chosen.
                                 box.Form.ModalResult = mrOk;
                                 box.Form.Close();
                             }),
              mrOk);
    // The window's close box.
    EXPECT_EQ(test::RunModal(box.Form,
                             [&] {
                                 // The window's own close overrides a result already set: mrOk
                                 // goes in and mrCancel comes out. Code that wants its result kept
                                 // has to use the form's Close() instead.
                                 box.Form.ModalResult = mrOk;
                                 box.Form.Widget()->close();
                             }),
              mrCancel);
    // Neither way of closing goes through the Cancel button, so work placed in its handler is not
    // done on these paths.
    EXPECT_TRUE(box.Clicks.empty());
    EXPECT_FALSE(box.Form.Visible());
}

// The rows are deliberately out of tab order: First comes second in the table but has tab order 0,
// so the focus has to follow the number and not the row.
TEST(Dialog, FirstTabStopHasTheFocusAndDisabledControlsTakeNoClicks) {
    TForm form;
    form.Build({"Box",
                "Box",
                100,
                100,
                300,
                200,
                11,
                {
                    {"Later", ckEdit, 8, 8, 100, 21, "", 3},
                    {"First", ckButton, 8, 40, 80, 25, "First", 0},
                    {"Off", ckButton, 8, 70, 80, 25, "Off", 1, cfDisabled},
                    {"P2", ckRadioButton, 8, 100, 80, 17, "Player 2", 2, cfChecked},
                    {"P3", ckRadioButton, 100, 100, 80, 17, "Player 3", 4},
                    {"Colours", ckListBox, 8, 130, 80, 33, "Yellow\nRed\nGray", 5, cfNone, 0, 13},
                }});
    int offClicks = 0;
    int radioClicks = 0;
    int listClicks = 0;
    form.Find<TButton>("Off")->OnClick = [&](TObject*) { ++offClicks; };
    form.Find<TRadioButton>("P2")->OnClick = [&](TObject*) { ++radioClicks; };
    form.Find<TRadioButton>("P3")->OnClick = [&](TObject*) { ++radioClicks; };
    form.Find<TListBox>("Colours")->OnClick = [&](TObject*) { ++listClicks; };
    test::RunModal(form, [&] {
        EXPECT_TRUE(form.FindComponent("First")->Focused());
        // Click() from the program obeys the disabled state just as the mouse would; the count for
        // Off stays at 0.
        form.Find<TButton>("Off")->Click();
        auto* p2 = form.Find<TRadioButton>("P2");
        auto* p3 = form.Find<TRadioButton>("P3");
        EXPECT_TRUE(p2->Checked());
        p2->Click();  // already checked: no click
        // Checking one radio button unchecks the other on the form, but only the one clicked
        // reports it.
        p3->Click();
        EXPECT_TRUE(p3->Checked());
        EXPECT_FALSE(p2->Checked());
        p3->SetChecked(false);  // the program may uncheck every one
        EXPECT_FALSE(p3->Checked());
        p2->SetChecked(true);  // no click from the program
        auto* list = form.Find<TListBox>("Colours");
        EXPECT_EQ(list->Items(), (std::vector<std::string>{"Yellow", "Red", "Gray"}));
        // No row is selected at the start, and -1 stands for that.
        EXPECT_EQ(list->ItemIndex(), -1);
        list->SetItemIndex(2);  // no click from the program
        EXPECT_EQ(list->ItemIndex(), 2);
        // A click on the row already selected counts again, so these two lines give two clicks.
        // The radio button above differs: clicking it while checked gives none.
        list->ClickItem(1);
        list->ClickItem(1);
        EXPECT_EQ(list->ItemIndex(), 1);
        // The key goes to whatever has the focus, so the list has to get it first. From row 1,
        // Down then selects row 2.
        list->SetFocus();
        test::TypeKey("Down");  // the user's choice by key is a click too
        EXPECT_EQ(list->ItemIndex(), 2);
        // An index past the last of the three rows clears the selection instead of being cut to
        // the nearest row.
        list->SetItemIndex(7);
        EXPECT_EQ(list->ItemIndex(), -1);
    });
    EXPECT_EQ(offClicks, 0);
    // Only the click on P3 counts: P2 was already checked when clicked, and SetChecked is silent.
    EXPECT_EQ(radioClicks, 1);
    // Two calls of ClickItem and the Down key make three; the two calls of SetItemIndex add
    // nothing.
    EXPECT_EQ(listClicks, 3);
}

TEST(Dialog, ExceptionInAClickHandlerIsShownAndTheDialogStaysOpen) {
    // Takes away what earlier tests may have left, so that the comparison at the end sees only
    // this test's message.
    test::TakeMessages();
    ButtonBox box(cfDefault, cfCancel);
    // Replaces the handler the box installed for Ok. The conversion of x throws before Close() is
    // reached, so the box stays open and the error's text arrives as a message. The exception must
    // not leave the event loop, or the modal run would end with it.
    box.Form.Find<TButton>("Ok")->OnClick = [&](TObject*) {
        StrToInt(box.Form.Find<TEdit>("Name")->Text());
        box.Form.Close();
    };
    bool open = false;
    test::RunModal(box.Form, [&] {
        test::TypeKey("Return");
        open = box.Form.ModalResult == mrNone;
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(test::TakeMessages(),
              (std::vector<std::string>{"'x' is not a valid integer value."}));
}

// Whether the window system had made the window active, at each activation.
struct ActivationWatch {
    // Takes over the form's OnActivate and keeps references to both objects, so the watch must
    // stay in place and live as long as activations can come. The tests declare it after the form
    // and close the form before either goes.
    explicit ActivationWatch(TForm& form) : Window(vcl::WindowOf(&form)) {
        form.OnActivate = [this, &form](TObject* sender) {
            EXPECT_EQ(sender, &form);
            Active.push_back(Window->isActiveWindow());
        };
    }
    // Until the first activation, then quiet passes in which a second one would show; by then
    // the window waits for nothing more that could bring one.
    void Wait() {
        // RunUntil gives false when the condition never comes true, so a missing activation fails
        // here instead of hanging.
        EXPECT_TRUE(test::RunUntil([this] { return !Active.empty(); }));
        test::ProcessEvents();
        EXPECT_FALSE(Window->AwaitsActivation());
    }
    vcl::FormWindow* Window;
    std::vector<bool> Active;
};

// Each block is one way for the activation to come: from the platform at the show, from the form's
// own request, or without the window ever becoming active. In all three OnActivate has to run
// exactly once.
TEST(Activation, ComesOnShowOrOnRequestOrElseOnceByItself) {
    {
        TForm form;
        ActivationWatch watch(form);
        form.Show();
        watch.Wait();
        EXPECT_EQ(watch.Active, std::vector<bool>({true}));
        form.Close();
    }
    {
        // The offscreen platform activates every window it shows except a tool tip, which it
        // activates only when asked, as a bare X server does.
        TForm form;
        form.Build({"Main",
                    "Quorvane",
                    0,
                    0,
                    300,
                    200,
                    11,
                    {{"NumberOfUnits", ckEdit, 224, 0, 25, 24, "0", 0, cfNone, 13}}});
        ActivationWatch watch(form);
        // Set before the show, since Qt hides a visible widget when its window flags change.
        form.Widget()->setWindowFlags(Qt::ToolTip);
        form.Show();
        // Asked at the show, not after a wait: the events already queued bring it.
        test::ProcessEvents();
        EXPECT_EQ(watch.Active, std::vector<bool>({true}))
            << "the asked-for activation is the first";
        // The activation is already there, so this goes straight to the quiet passes and checks
        // that no second one follows.
        watch.Wait();
        EXPECT_EQ(watch.Active, std::vector<bool>({true}));
        EXPECT_TRUE(form.Widget()->isActiveWindow());
        // So the keys reach the edit box.
        auto* edit = form.Find<TEdit>("NumberOfUnits");
        EXPECT_EQ(QApplication::focusWidget(), edit->Widget());
        test::TypeKey("5");
        // The typed 5 lands behind the 0 the box started with, so the text is 05; lost keys would
        // leave 0.
        EXPECT_EQ(edit->Text(), "05");
        form.Close();
    }
    {
        // A window that takes no focus at all still gets its one activation.
        TForm form;
        ActivationWatch watch(form);
        // The second flag tells the window system never to give this window the focus, so a
        // request for activation cannot succeed.
        form.Widget()->setWindowFlags(Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
        form.Show();
        watch.Wait();
        // The one entry is false: OnActivate ran although the window was not active. A handler
        // must therefore not take it as proof that the window has the keyboard.
        EXPECT_EQ(watch.Active, std::vector<bool>({false}));
        EXPECT_FALSE(form.Widget()->isActiveWindow());
        form.Close();
    }
}

// The windows' icon waits for a form's activation while none is active, and comes at once
// while one is.
TEST(Activation, BringsTheWindowsTheirIcon) {
    QTemporaryDir dir;
    // Writes a small picture of a single colour and gives its path, so that reading one pixel back
    // is enough to tell which file the icon came from.
    const auto iconFile = [&dir](const char* name, QColor colour) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path.toStdString();
    };
    const auto iconColour = [] {
        // Looks at a pixel in the middle, away from the edges.
        return QApplication::windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8);
    };
    // A window left active by an earlier test would make the icon come at once and spoil the check
    // that it waits.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    // The icon belongs to the whole application, so it is cleared first; otherwise the null check
    // below could see an older one.
    QApplication::setWindowIcon(QIcon());
    Application->SetIcon(iconFile("red.png", Qt::red));
    EXPECT_TRUE(QApplication::windowIcon().isNull()) << "no form activated yet";
    {
        TForm form;
        ActivationWatch watch(form);
        form.Show();
        watch.Wait();
        // The red icon was asked for before the form existed, so it had to be kept until this
        // activation.
        EXPECT_EQ(iconColour(), QColor(Qt::red));
        Application->SetIcon(iconFile("green.png", Qt::green));
        EXPECT_EQ(iconColour(), QColor(Qt::green)) << "set while a form is active";
        form.Close();
    }
    // Leaves the application without an icon again, so that later tests do not inherit the green
    // one.
    QApplication::setWindowIcon(QIcon());
}

TEST(Dialog, TheWindowActiveBeforeIsActiveAgainAfterwardsAndKeepsItsShortcuts) {
    TForm main;
    main.Build(MainSpec());
    TMenuItem* file = main.Menu()->AddMenu("File_Menu", "File", true);
    TMenuItem* load = main.Menu()->AddItem(file, "File_Load", "Load", "Ctrl+L");
    int loads = 0;
    int activations = 0;
    load->OnClick = [&](TObject*) { ++loads; };
    main.OnActivate = [&](TObject*) { ++activations; };
    ASSERT_TRUE(test::ShowActive(main));
    ButtonBox box(cfDefault, cfCancel);
    // Two showings of the same box: the second fails if the first left the main window blocked or
    // the focus astray.
    for (int i = 0; i < 2; ++i) {
        bool active = false;
        test::RunModal(box.Form, [&] {
            active = box.Form.Widget()->isActiveWindow();
            test::TypeKey("Ctrl+L");  // the main window's shortcut does not reach through
            test::TypeKey("Escape");
        });
        EXPECT_TRUE(active) << "showing " << i;
        // The main window becomes active again through events, so these have to run before its
        // state is checked.
        test::ProcessEvents();
        EXPECT_TRUE(main.Widget()->isActiveWindow()) << "after showing " << i;
    }
    EXPECT_EQ(box.Clicks, (std::vector<std::string>{"Cancel", "Cancel"}));
    // One activation at the first show and one after each of the two boxes: 1 + 2 = 3.
    EXPECT_EQ(activations, 3) << "shown, then back from each box";
    EXPECT_EQ(loads, 0);
    // The shortcut was blocked only while a box was open; the count moves from 0 to 1 now that the
    // main window is active again.
    test::TypeKey("Ctrl+L");
    EXPECT_EQ(loads, 1);
    main.Close();
}

TEST(Form, ShowMaximizedCoversTheAvailableArea) {
    TForm form;
    form.Build(MainSpec());
    form.ShowMaximized();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The result of the wait is not used: if the size never matches, the check below fails and
    // prints both sizes.
    test::RunUntil([&] { return form.Widget()->frameGeometry().size() == area.size(); });
    EXPECT_EQ(form.Widget()->frameGeometry().size(), area.size());
    form.Close();
}

// A window shown maximised lies over a normal size of the whole available area, where the window
// system would put it back on a restore, its title bar above the screen. The first restore gives
// it a smaller size of its own, centred, wide enough for the status bar's panels where there is
// room. (What the user does with the size after that is the window manager's to remember: the
// real window's test shows it.)
TEST(Form, TheFirstRestoreFromMaximisedGivesANormalSizeInsideTheAvailableArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        int Panels;  // the status bar's panels in all
        int Width;   // of the restored window; 0: as wide as the panels and its frame
    };
    // The three cases are panels that need less than three quarters of the area, panels that need
    // more but still fit, and panels wider than the screen. On an area 800 wide, panels of 330,
    // 750 and 1000 give a window 600 wide, one as wide as the panels and its frame, and one of
    // 800.
    const Case cases[] = {
        {330, area.width() * 3 / 4},
        {area.width() - 50, 0},
        {area.width() + 200, area.width()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Panels);
        TForm form;
        form.Build(MainSpec());
        // The panel is added before the form is shown, so its width is known when the restored
        // size is worked out.
        form.Find<TStatusBar>("StatusBar")->AddPanel(c.Panels, "Turn: 0");
        form.ShowMaximized();
        test::ProcessEvents();
        // Goes through the window handle and not the widget, so the form learns of the restore
        // from outside, as it would from a title bar button.
        form.Widget()->windowHandle()->showNormal();  // as the window system reports a restore
        test::ProcessEvents();
        const QRect restored = form.Widget()->frameGeometry();
        EXPECT_FALSE(form.Widget()->isMaximized());
        EXPECT_TRUE(area.contains(restored))
            << "restored to " << restored.x() << "," << restored.y() << " " << restored.width()
            << "x" << restored.height();
        if (c.Width == 0) {
            // The panels have to fit the client area, so that is compared here; the outer width
            // would include the frame.
            EXPECT_EQ(form.ClientWidth(), c.Panels);
        } else {
            EXPECT_EQ(restored.width(), c.Width);
        }
        EXPECT_EQ(restored.height(), area.height() * 3 / 4);
        // One pixel of play, because halving an odd difference in whole numbers cannot hit the
        // centre exactly.
        EXPECT_LE(std::abs(restored.center().x() - area.center().x()), 1);
        EXPECT_LE(std::abs(restored.center().y() - area.center().y()), 1);
        form.Close();
    }
}

}  // namespace
