// The open and save file dialogs on Qt's own file dialog.
#include "vcl/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QStringList>

#include "vcl/Vcl_p.h"

using vcl::Q;

namespace {

TFileDialog::TChooser& Chooser() {
    static TFileDialog::TChooser chooser;
    return chooser;
}

// Paths stay the bytes the system gives: the dialog's text is only their display.
QString PathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// "Save Game|*.QVG|All|*.*" becomes "Save Game (*.QVG)" and "All (*.*)".
QStringList NameFilters(const std::string& filter) {
    const QStringList parts = Q(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << parts[i] + " (" + patterns + ")";
    }
    return filters;
}

// The dialog's own rule: the default extension goes on a name that has none.
std::string WithDefaultExt(const std::string& path, const std::string& ext) {
    if (ext.empty()) {
        return path;
    }
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        return path;
    }
    return path + "." + ext;
}

}  // namespace

void TFileDialog::SetChooser(TChooser chooser) {
    Chooser() = std::move(chooser);
}

bool TFileDialog::Execute() {
    if (Chooser()) {
        const std::optional<std::string> chosen = Chooser()(*this);
        if (!chosen) {
            return false;
        }
        FileName = WithDefaultExt(*chosen, DefaultExt);
        return true;
    }
    QFileDialog dialog(QApplication::activeWindow(), Q(Title), PathText(InitialDir));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Neither dialog refuses a name: the save dialog replaces without asking, the open
    // dialog takes a name that does not exist.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = NameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    dialog.setDefaultSuffix(Q(DefaultExt));
    if (!FileName.empty()) {
        dialog.selectFile(PathText(FileName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    FileName = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return true;
}
