// The open and save file dialogs.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "vcl/System.h"

class TForm;

class TFileDialog : public TObject {
public:
    std::string Title;
    std::string DefaultExt;  // added when the chosen name has no extension, e.g. "QVG"
    std::string FileName;    // the proposed name before Execute, the chosen path after it
    std::string Filter;      // "Description|*.EXT"
    std::string InitialDir;

    // Shows the dialog modally; true with FileName set when the user chose a file.
    bool Execute();

    // Tests and the headless runner answer dialogs here instead of showing them: the chooser
    // returns the chosen path, or nothing for Cancel. DefaultExt goes on a path without an
    // extension, as the dialog would add it.
    using TChooser = std::function<std::optional<std::string>(const TFileDialog& dialog)>;
    static void SetChooser(TChooser chooser);

protected:
    explicit TFileDialog(bool save) : Save(save) {}

private:
    bool Save;
};

// Does not ask before replacing a file.
class TSaveDialog : public TFileDialog {
public:
    TSaveDialog() : TFileDialog(true) {}
};

// Accepts a name that does not exist.
class TOpenDialog : public TFileDialog {
public:
    TOpenDialog() : TFileDialog(false) {}
};
