// Helpers for widget tests: the event queue, recorded error boxes, file dialogs, modal forms.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace test {

// The font family every widget test expects Qt to find.
inline constexpr const char* ExpectedFontFamily = "DejaVu Sans";

// Delivers everything pending, idle calls included, until the queue stays empty.
void ProcessEvents();
// Runs the event loop (timers and idle calls happen as in the game) until done() holds, checked
// after every pass. The deadline is a safety net far beyond any slow machine: reaching it means
// a fault. Returns done().
bool RunUntil(const std::function<bool()>& done);
// A new empty folder of its own under the system's temporary folder, named prefix-XXXXXX.
std::filesystem::path MakeTempFolder(const std::string& prefix);
// The texts the error box would have shown since the last call; clears the record.
std::vector<std::string> TakeMessages();
void RecordMessage(const std::string& message);  // the runner's Application->OnMessage
// Every file dialog from now on answers with answer (nullopt: Cancel) and records its title in
// ShownFileDialogs(). The dialog's default extension still goes on a name without one.
void AnswerFileDialogs(std::optional<std::string> answer);
std::vector<std::string>& ShownFileDialogs();
// Back to the runner's answer: every dialog cancels and records "unanswered file dialog: TITLE".
void ResetFileDialogs();
// Shows form modally and runs inside from within its loop once the form is active; closes the
// form afterwards if inside did not. Returns what ShowModal returned.
TModalResult RunModal(TForm& form, const std::function<void()>& inside);
// Shows the form (if hidden), activates its window and waits until it is active.
bool ShowActive(TForm& form);
// Types a key as the window system delivers it to the active window, shortcuts included:
// "Return", "Escape", "Ctrl+L", "5".
void TypeKey(const std::string& key);

}  // namespace test
