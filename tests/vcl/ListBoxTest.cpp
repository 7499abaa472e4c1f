// List boxes under the user's mouse and keys: a single-choice list keeps its choice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QWindow>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vcl/Forms.h"

// The entry of QtGui through which the window system's keys arrive.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers modifiers, const QString& text,
                                    bool autorep, ushort count);

namespace {

// Ctrl+Space as X delivers it: with a NUL as its text (an empty text would start a search by
// the first letter and move to the next item).
void TypeCtrlSpace() {
    QWindow* window = QGuiApplication::focusWindow();
    ASSERT_NE(window, nullptr);
    const QString nul(QChar(0));
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        qt_handleKeyEvent(window, type, Qt::Key_Space, Qt::ControlModifier, nul, false, 1);
    }
    test::ProcessEvents();
}

// A box with one colour list, shown and active, with the list focused.
struct ListBox {
    TForm Form;
    TListBox* List;
    int Clicks = 0;
    ListBox() {
        Form.Build({"Box",
                    "Box",
                    100,
                    100,
                    200,
                    140,
                    11,
                    {
                        {"Other", ckEdit, 8, 8, 80, 21, "", 0},
                        {"Colours", ckListBox, 8, 40, 81, 73, "Yellow\nRed\nGray\nPink\nBlue", 1,
                         cfNone, 0, 13},
                    }});
        List = Form.Find<TListBox>("Colours");
        List->OnClick = [this](TObject* sender) {
            EXPECT_EQ(sender, List);
            ++Clicks;
        };
    }
    QListWidget* Widget() const { return static_cast<QListWidget*>(List->Widget()); }
    // A press and release in the middle of an item, as the window system delivers them.
    void Click(int row, Qt::KeyboardModifiers mods) {
        QWidget* viewport = Widget()->viewport();
        const QPoint at = Widget()->visualItemRect(Widget()->item(row)).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              mods);
            QApplication::sendEvent(viewport, &event);
        }
        test::ProcessEvents();
    }
};

TEST(ListBox, TheUserCannotEmptyASingleChoiceList) {
    struct Step {
        std::string Action;  // "click N", "ctrl-click N", "ctrl-space", "set N"
        int Index;           // ItemIndex() afterwards
        int Clicks;          // OnClick calls so far
    };
    // clang-format off
    const Step steps[] = {
        {"set 1", 1, 0},
        {"ctrl-click 1", 1, 0},  // Qt's own list would clear the choice here
        {"ctrl-space", 1, 0},
        {"ctrl-click 3", 3, 1},  // another item is still a choice
        {"ctrl-space", 3, 1},
        {"click 3", 3, 1},
        {"click 0", 0, 2},
        {"ctrl-click 0", 0, 2},
        {"set -1", -1, 2},       // the program may still clear it
        {"ctrl-click 2", 2, 3},
    };
    // clang-format on
    ListBox box;
    ASSERT_TRUE(test::ShowActive(box.Form));
    box.List->SetFocus();
    test::ProcessEvents();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Action);
        const std::string& a = step.Action;
        if (a.rfind("set ", 0) == 0) {
            box.List->SetItemIndex(std::stoi(a.substr(4)));
        } else if (a.rfind("ctrl-click ", 0) == 0) {
            box.Click(std::stoi(a.substr(11)), Qt::ControlModifier);
        } else if (a.rfind("click ", 0) == 0) {
            box.Click(std::stoi(a.substr(6)), Qt::NoModifier);
        } else {
            TypeCtrlSpace();
        }
        EXPECT_EQ(box.List->ItemIndex(), step.Index);
        EXPECT_EQ(box.Clicks, step.Clicks);
        EXPECT_EQ(box.Widget()->selectedItems().size(), step.Index < 0 ? 0 : 1);
    }
    box.Form.Close();
}

}  // namespace
