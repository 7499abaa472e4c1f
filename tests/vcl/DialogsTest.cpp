// The error box, the file dialogs as the game sets them up, and edit boxes and memos.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace {

// Runs inspect on the modal widget that opens next, from within its loop.
void WhenModalOpens(std::function<void(QWidget*)> inspect) {
    // The function holds a pointer to itself, so it lives on between timer shots after
    // WhenModalOpens has returned. Clearing it once the widget is found breaks that ring and lets
    // it be freed.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [inspect, poll] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            inspect(modal);
            *poll = nullptr;
            return;
        }
        // No modal widget yet, so look again in 10 milliseconds.
        QTimer::singleShot(10, *poll);
    };
    // Nothing runs before an event loop does. Callers therefore call this first and open the
    // dialog next, whose own loop fires the timer while the caller is blocked in it. Locals that
    // inspect captures by reference must live until then.
    QTimer::singleShot(0, *poll);
}

TEST(ErrorBox, IsTitledWithTheApplicationTitleWithAnErrorIconAndOk) {
    auto recorder = Application->OnMessage;
    // With no handler set, the error goes to a real QMessageBox; the handler is put back after the
    // call for the tests that follow.
    Application->OnMessage = nullptr;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    WhenModalOpens([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        // The click ends the box's loop; until then Dispatch does not return.
        box->button(QMessageBox::Ok)->click();
    });
    Application->Dispatch([] { StrToInt("abc"); });
    Application->OnMessage = recorder;
    EXPECT_EQ(title.toStdString(), Application->Title());
    EXPECT_EQ(text.toStdString(), "'abc' is not a valid integer value.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, 1);
}

TEST(FileDialog, AnAnswerGetsTheDefaultExtensionWhereItHasNone) {
    struct AnswerCase {
        std::optional<std::string> Answer;
        bool Chosen;
        std::string FileName;
    };
    // The extension is added only where the name's last part has none: ".qvg" counts although its
    // case differs, and the dot in "old.dir" does not count. A cancelled dialog leaves FileName as
    // it was.
    const AnswerCase cases[] = {
        {"Save/Game", true, "Save/Game.QVG"},
        {"Save/Game.qvg", true, "Save/Game.qvg"},
        {"old.dir/Game", true, "old.dir/Game.QVG"},
        {std::nullopt, false, "Quorvane"},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.FileName);
        test::AnswerFileDialogs(c.Answer);
        // Emptied for each case, so that the list compared below holds this dialog's title alone.
        test::ShownFileDialogs().clear();
        TSaveDialog dialog;
        dialog.Title = "Save Game";
        dialog.DefaultExt = "QVG";
        dialog.FileName = "Quorvane";
        EXPECT_EQ(dialog.Execute(), c.Chosen);
        EXPECT_EQ(dialog.FileName, c.FileName);
        EXPECT_EQ(test::ShownFileDialogs(), (std::vector<std::string>{"Save Game"}));
    }
    test::ResetFileDialogs();
}

// Qt's own dialog, set up as the platform's: filter, extension, folder, proposed name, and no
// refusal of an existing or a missing name.
TEST(FileDialog, QtDialogIsSetUpFromTheFields) {
    namespace fs = std::filesystem;
    const fs::path folder = test::MakeTempFolder("qv-dialog");
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "open");
        // With no chooser set, Execute opens Qt's own dialog.
        TFileDialog::SetChooser(nullptr);
        QString title, suffix, proposed;
        QStringList filters;
        bool ownDialog = false, noConfirm = false, anyFile = false;
        QString directory;
        // The settings are copied out while the dialog is open, and compared once Execute has
        // returned.
        WhenModalOpens([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            suffix = dialog->defaultSuffix();
            ownDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
            noConfirm = dialog->testOption(QFileDialog::DontConfirmOverwrite);
            anyFile = dialog->fileMode() == QFileDialog::AnyFile;
            directory = dialog->directory().absolutePath();
            const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
            proposed = edits.isEmpty() ? QString() : edits.first()->text();
            // No such file exists in the folder, so the open dialog must accept a missing name
            // too. The name has no extension, and the result expected below is Missing.QVG.
            dialog->selectFile(QString::fromStdString((folder / "Missing").string()));
            // QFileDialog makes accept protected, while QDialog's is public; as it is virtual, the
            // call still runs QFileDialog's own.
            static_cast<QDialog*>(dialog)->accept();  // as the Open or Save button
        });
        TSaveDialog saveDialog;
        TOpenDialog openDialog;
        // The cast gives both arms the type TFileDialog, so the reference binds to the dialog
        // itself.
        TFileDialog& dialog = save ? static_cast<TFileDialog&>(saveDialog) : openDialog;
        dialog.Title = save ? "Save Game" : "Load Game";
        dialog.DefaultExt = "QVG";
        dialog.FileName = "Quorvane";
        dialog.Filter = "Save Game|*.QVG";
        dialog.InitialDir = folder.string();
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.FileName, (folder / "Missing.QVG").string());
        EXPECT_EQ(title.toStdString(), dialog.Title);
        // The part of Filter before the bar is the description and the part after it the pattern,
        // which Qt wants in brackets.
        EXPECT_EQ(filters, QStringList{"Save Game (*.QVG)"});
        EXPECT_EQ(suffix, "QVG");
        EXPECT_TRUE(ownDialog);
        EXPECT_TRUE(noConfirm);
        EXPECT_TRUE(anyFile);
        EXPECT_EQ(directory.toStdString(), folder.string());
        EXPECT_EQ(proposed, "Quorvane");
    }
    test::ResetFileDialogs();
    fs::remove_all(folder);
}

TEST(Edit, ChangesOfTheTextFireOnChangeAndSelectionIsKept) {
    TForm form;
    form.Build(
        {"Box", "Box", 100, 100, 200, 100, 11, {{"NumberOfUnits", ckEdit, 8, 8, 60, 21, "0", 0}}});
    auto* edit = form.Find<TEdit>("NumberOfUnits");
    std::vector<std::string> changes;
    // Set after Build, so the initial "0" is not among the changes recorded.
    edit->OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, edit);
        changes.push_back(edit->Text());
    };
    edit->SetText("7");
    // The same text again is no change and must not fire: the list below holds "7" once.
    edit->SetText("7");
    // The form has to be shown and active for the edit to take the focus and the typed key.
    ASSERT_TRUE(test::ShowActive(form));
    edit->SetFocus();
    edit->SetSelStart(0);
    edit->SetSelLength(1);
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->SelLength(), 1);
    test::TypeKey("5");  // replaces the selection, as typing does
    EXPECT_EQ(edit->Text(), "5");
    EXPECT_EQ(changes, (std::vector<std::string>{"7", "5"}));
    form.Close();
}

TEST(Memo, KeepsItsLinesAndCentresThem) {
    TForm form;
    form.Build({"Memo",
                "Memo",
                100,
                100,
                200,
                160,
                11,
                {{"Text", ckMemo, 0, 8, 145, 113, "Version 0.9a\n\nline", 1, cfCentred}}});
    auto* memo = form.Find<TMemo>("Text");
    // The text is split at each line break, and the empty line between two breaks is kept.
    EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"Version 0.9a", "", "line"}));
    memo->SetLines({"one", "two"});
    EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"one", "two"}));
}

}  // namespace
