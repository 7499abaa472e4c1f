// The main window's caption fits in its font before the edit box placed over its row.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QString>
#include <QWidget>

#include "ui/window/MainWindow.h"

namespace {

TEST(CaptionFit, TheCaptionEndsBeforeTheEditBox) {
    Game game;
    MainWindow main(game);
    const int text = QFontMetrics(main.CountLabel->Widget()->font())
                         .horizontalAdvance(QString::fromStdString(main.CountLabel->Caption()));
    EXPECT_LT(text, main.CountBox->Left());
}

}  // namespace
