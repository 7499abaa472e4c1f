// The forms' face: close enough to the proportions the layouts were made for that texts fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <string>

#include "support/TestSupport.h"
#include "vcl/Forms.h"
#include "vcl/Vcl_p.h"

namespace {

// Checks that a built form gives its own face to its controls at the sizes its table asks for,
// while text drawn on an image's canvas keeps the application's default face. Both tests build
// this one table, which has a row for each kind of control they look at.
TFormSpec ControlsSpec() {
    return {"Controls",
            "Controls",
            100,
            100,
            400,
            300,
            11,
            {
                {"Label", ckLabel, 8, 8, 60, 13, "Player Name"},
                {"Edit", ckEdit, 8, 30, 80, 21, "Player 1", 0},
                {"List", ckListBox, 8, 60, 80, 33, "Yellow\nRed", 1},
                {"Radio", ckRadioButton, 100, 8, 65, 17, "Player 2", 2},
                {"Button", ckButton, 100, 30, 80, 25, "Ok", 3},
                {"Memo", ckMemo, 200, 8, 145, 113, "Version 0.9a", 4},
                {"Group", ckGroupBox, 100, 60, 90, 50, "Players", 5},
                {"Big", ckLabel, 8, 100, 80, 24, "Units", -1, cfNone, 19},
                {"Board", ckImage, 8, 130, 100, 100, ""},
                {"StatusBar", ckStatusBar, 0, 0, 0, 0, ""},
            }};
}

TEST(FormFont, FormsAndTheirControlsUseTheFormsFace) {
    TForm form;
    form.Build(ControlsSpec());
    form.Find<TStatusBar>("StatusBar")->AddPanel(60, "Turn: 0");
    for (const char* name :
         {"Label", "Edit", "List", "Radio", "Button", "Memo", "Group", "Big", "StatusBar"}) {
        SCOPED_TRACE(name);
        const QFontInfo info(form.FindComponent(name)->Widget()->font());
        EXPECT_EQ(info.family().toStdString(), vcl::FormFace);
        // The last field of the row for Big asks for 19 pixels; the other rows leave it out and
        // take the form's 11.
        EXPECT_EQ(info.pixelSize(), std::string(name) == "Big" ? 19 : 11);
    }
    EXPECT_EQ(QFontInfo(form.Widget()->font()).family().toStdString(), vcl::FormFace);
}

TEST(FormFont, TheBoardsPictureKeepsThePlatformsDefaultFace) {
    TForm form;
    form.Build(ControlsSpec());
    TCanvas* canvas = form.Find<TImage>("Board")->Canvas();
    canvas->SetFontSize(18);
    QFont expected = QApplication::font();
    // Size 18 on the canvas is expected to come out 24 pixels high, as points do at 96 to the
    // inch: 18 * 96 / 72 = 24.
    expected.setPixelSize(24);
    const std::string digits = "0123456789";
    EXPECT_EQ(canvas->TextWidth(digits),
              QFontMetrics(expected).horizontalAdvance(QString::fromStdString(digits)));
    // If both faces gave the digits the same width, the check above would pass with either one and
    // prove nothing.
    EXPECT_NE(canvas->TextWidth(digits),
              QFontMetrics(vcl::FormFont(24)).horizontalAdvance(QString::fromStdString(digits)))
        << "the two faces must tell apart here";
}

}  // namespace
