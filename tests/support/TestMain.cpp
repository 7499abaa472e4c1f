// The entry of every widget test program: one offscreen application for the whole run.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/TestSupport.h"
#include "vcl/Forms.h"
#include "vcl/Vcl_p.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    // Settings a test writes go to a throwaway place, never the user's own.
    QStandardPaths::setTestModeEnabled(true);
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
