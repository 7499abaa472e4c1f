// The about box's eight lines fit its text box in the forms' face, unwrapped and unscrolled.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include "support/TestSupport.h"
#include "ui/dialogs/AboutBox.h"

namespace {

// Shows the about box and reads from its text document how the text was laid out. One layout line
// in each of the eight blocks means nothing wrapped; no scroll bar and a document no taller than
// the viewport mean nothing is hidden. Events are processed first, so that the layout is there.
TEST(AboutTextFit, TheEightLinesShowWithoutWrapping) {
    TAboutForm box(nullptr);
    box.Show();
    test::ProcessEvents();
    auto* memo = static_cast<QTextEdit*>(box.AboutText->Widget());
    QTextDocument* document = memo->document();
    ASSERT_EQ(document->blockCount(), 8);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        SCOPED_TRACE(block.text().toStdString());
        ASSERT_NE(block.layout(), nullptr);
        EXPECT_EQ(block.layout()->lineCount(), 1);
    }
    EXPECT_FALSE(memo->verticalScrollBar()->isVisible());
    EXPECT_LE(document->size().height(), memo->viewport()->height());
    box.Close();
}

}  // namespace
