// The main window's caption fits in its font before the edit box placed over its row.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QString>
#include <QWidget>

#include "ui/Quorvane.h"

namespace {

TEST(CaptionFit, TheCaptionEndsBeforeTheEditBox) {
    TMain main;
    const int text = QFontMetrics(main.NumberUnits->Widget()->font())
                         .horizontalAdvance(QString::fromStdString(main.NumberUnits->Caption()));
    EXPECT_LT(text, main.NumberOfUnits->Left());
}

}  // namespace
