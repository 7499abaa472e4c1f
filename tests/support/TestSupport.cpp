// Helpers for widget tests on the offscreen Qt platform.
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeySequence>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <stdexcept>

// Qt's test library feeds keys through this entry of QtGui, so that shortcuts see them as they
// see the window system's keys.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers modifiers, const QString& text,
                                    bool autorep, ushort count);

namespace test {

namespace {

// Built on first use and shared by RecordMessage and TakeMessages.
std::vector<std::string>& Messages() {
    static std::vector<std::string> messages;
    return messages;
}

}  // namespace

void RecordMessage(const std::string& message) {
    Messages().push_back(message);
}

void ProcessEvents() {
    QEventLoop loop;
    int quiet = 0;
    // One empty pass is not proof of quiet, so three in a row are required. The cap of 1000 passes
    // ends the loop even if handlers keep posting new events.
    for (int i = 0; i < 1000 && quiet < 3; ++i) {
        // Objects given to deleteLater are deleted here explicitly, without depending on the loop
        // level at which they were posted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        quiet = loop.processEvents(QEventLoop::AllEvents) ? 0 : quiet + 1;
    }
}

bool RunUntil(const std::function<bool()>& done) {
    constexpr int DeadlineMs = 30000;
    QElapsedTimer clock;
    clock.start();
    // Wakes a loop that waits for more events at the deadline.
    QTimer deadline;
    // Without this timer, WaitForMoreEvents could sleep past the deadline when nothing else
    // happens, and the clock would not be checked.
    deadline.setSingleShot(true);
    deadline.start(DeadlineMs);
    QEventLoop loop;
    while (!done() && !clock.hasExpired(DeadlineMs)) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Asked again, since the last pass before the deadline may have made it true. done() is thus
    // called repeatedly and should have no side effects that matter.
    return done();
}

std::filesystem::path MakeTempFolder(const std::string& prefix) {
    // mkdtemp replaces the six X's in place, so the string must be writable and holds the real
    // name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a folder like " + pattern);
    }
    return pattern;
}

std::vector<std::string> TakeMessages() {
    std::vector<std::string> taken;
    // The swap hands over the texts and leaves the record empty in one step.
    taken.swap(Messages());
    return taken;
}

std::vector<std::string>& ShownFileDialogs() {
    static std::vector<std::string> shown;
    return shown;
}

void AnswerFileDialogs(std::optional<std::string> answer) {
    // The answer is captured by value, because the chooser outlives this call and serves later
    // dialogs too.
    TFileDialog::SetChooser([answer](const TFileDialog& dialog) {
        ShownFileDialogs().push_back(dialog.Title);
        return answer;
    });
}

void ResetFileDialogs() {
    TFileDialog::SetChooser([](const TFileDialog& dialog) -> std::optional<std::string> {
        RecordMessage("unanswered file dialog: " + dialog.Title);
        return std::nullopt;
    });
}

namespace {

bool WaitUntilActive(QWidget* window) {
    return RunUntil([window] { return window->isActiveWindow(); });
}

}  // namespace

TModalResult RunModal(TForm& form, const std::function<void()>& inside) {
    // Queued before ShowModal blocks, so it fires inside the modal loop. Capturing form by
    // reference works because this function returns only after that loop ends.
    QTimer::singleShot(0, [&form, inside] {
        WaitUntilActive(form.Widget());
        inside();
        // A form left open would keep ShowModal from returning.
        if (form.Visible()) {
            form.Close();
        }
    });
    return form.ShowModal();
}

bool ShowActive(TForm& form) {
    QWidget* window = form.Widget();
    if (!window->isVisible()) {
        window->show();
    }
    window->activateWindow();
    return WaitUntilActive(window);
}

void TypeKey(const std::string& key) {
    const QKeySequence sequence(QString::fromStdString(key), QKeySequence::PortableText);
    if (sequence.isEmpty()) {
        return;
    }
    // Only the first combination is typed, even if the text names several.
    const QKeyCombination combination = sequence[0];
    const int code = static_cast<int>(combination.key());
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    // Key events carry text as well as a code: "5" carries "5", while Ctrl+L carries none, so it
    // acts as a shortcut and enters no letter.
    QString text;
    if (code == Qt::Key_Return || code == Qt::Key_Enter) {
        text = "\r";
    } else if (code == Qt::Key_Escape) {
        text = QString(QChar(27));
    } else if (code >= 0x20 && code < 0x7F && !(modifiers & Qt::ControlModifier)) {
        text = QString(QChar(code)).toLower();
    }
    QWindow* window = QGuiApplication::focusWindow();
    if (!window) {
        // With no focused window the key is dropped silently; ShowActive or RunModal should come
        // first.
        return;
    }
    qt_handleKeyEvent(window, QEvent::KeyPress, code, modifiers, text, false, 1);
    qt_handleKeyEvent(window, QEvent::KeyRelease, code, modifiers, text, false, 1);
    // Handles what the key set off before returning, so the caller can check the effect at once.
    ProcessEvents();
}

}  // namespace test
