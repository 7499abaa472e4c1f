// The entry of every widget test program: one offscreen application for the whole run.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestSupport.h"
#include "vcl/Forms.h"
#include "vcl/Settings.h"
#include "vcl/Vcl_p.h"

namespace {

// Every test starts with the settings of a user who never chose anything, whatever the tests
// before it (in any order, in any repeat) chose.
class FreshSettings : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        QSettings settings("Quorvane", "Quorvane");
        settings.clear();
        settings.sync();
    }
};

// Removed with everything in it when the run ends.
struct TempFolder {
    const std::filesystem::path Path;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    // Settings a test writes go to a throwaway place, never the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // A folder of this run's own: programs running side by side share the home folder, and one
    // program's choices (hints off, the move list shown) would change what another one draws.
    const TempFolder settings{test::MakeTempFolder("qv-settings")};
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings.Path.string()));
    TSettings::SetProgramFolder(settings.Path.string());
    testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings);
    TApplication app(argc, argv);
    app.SetTitle("Quorvane");
    // Error boxes would wait for a click: their texts are recorded instead.
    app.OnMessage = test::RecordMessage;
    // A file dialog nobody answers would wait too.
    test::ResetFileDialogs();
    // Without the font Qt measures text as nonsense and every text test would mislead.
    const QString family = QFontInfo(QGuiApplication::font()).family();
    if (family != QString::fromLatin1(test::ExpectedFontFamily)) {
        std::fprintf(stderr, "the default font is \"%s\", not \"%s\": install fonts-dejavu-core\n",
                     family.toUtf8().constData(), test::ExpectedFontFamily);
        return 2;
    }
    // Forms have a face of their own, the one players see; the layout tests measure with it.
    const QString forms = QFontInfo(TForm().Widget()->font()).family();
    if (forms != QString::fromLatin1(vcl::FormFace)) {
        std::fprintf(stderr, "the forms' font is \"%s\", not \"%s\": install fonts-liberation2\n",
                     forms.toUtf8().constData(), vcl::FormFace);
        return 2;
    }
    return RUN_ALL_TESTS();
}
