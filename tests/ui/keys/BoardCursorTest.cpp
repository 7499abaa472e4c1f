// The board's keys and the cell cursor, without a window.
#include <gtest/gtest.h>

#include <Qt>

#include "ui/window/KeyboardPlay.h"

TEST(BoardKeysTest, PlainArrowsEnterSpaceAndEscapeBelongToTheBoard) {
    struct Case {
        int Key;
        TShiftState Shift;
        BoardKey Expected;
    };
    const Case cases[] = {
        {Qt::Key_Left, 0, BoardKey::Left},
        {Qt::Key_Right, 0, BoardKey::Right},
        {Qt::Key_Up, 0, BoardKey::Up},
        {Qt::Key_Down, 0, BoardKey::Down},
        {Qt::Key_Return, 0, BoardKey::Choose},
        {Qt::Key_Enter, 0, BoardKey::Choose},
        {Qt::Key_Space, 0, BoardKey::Choose},
        {Qt::Key_Escape, 0, BoardKey::LetGo},
        // Digits are the unit count's, modified keys the menu's or the edit box's.
        {Qt::Key_5, 0, BoardKey::None},
        {Qt::Key_L, ssCtrl, BoardKey::None},
        {Qt::Key_Left, ssShift, BoardKey::None},
        {Qt::Key_Return, ssAlt, BoardKey::None},
        {Qt::Key_F10, 0, BoardKey::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardKeyFor(c.Key, c.Shift), c.Expected) << c.Key << " " << c.Shift;
    }
}

TEST(BoardCursorTest, FirstArrowShowsTheCursorInTheMiddleThenArrowsMoveItWithinTheGrid) {
    BoardCursor cursor;
    EXPECT_FALSE(cursor.Shown());
    EXPECT_TRUE(cursor.Step(1, 0, 5, 4));
    EXPECT_TRUE(cursor.Shown());
    EXPECT_EQ(cursor.At(), (Cell{2, 2}));
    EXPECT_TRUE(cursor.Step(1, 0, 5, 4));
    EXPECT_TRUE(cursor.Step(1, 0, 5, 4));
    EXPECT_FALSE(cursor.Step(1, 0, 5, 4));  // at the right edge
    EXPECT_TRUE(cursor.Step(0, 1, 5, 4));
    EXPECT_FALSE(cursor.Step(0, 1, 5, 4));
    EXPECT_EQ(cursor.At(), (Cell{4, 3}));
    EXPECT_FALSE(cursor.Show(5, 4));
    // On a smaller grid the next arrow finds it on the grid.
    EXPECT_TRUE(cursor.Step(-1, 0, 3, 2));
    EXPECT_EQ(cursor.At(), (Cell{2, 1}));
}

TEST(BoardCursorTest, AClickHidesTheCursorOnItsCell) {
    BoardCursor cursor;
    cursor.Step(0, 0, 20, 20);
    EXPECT_TRUE(cursor.ClickedAt({7, 3}));
    EXPECT_FALSE(cursor.Shown());
    EXPECT_FALSE(cursor.ClickedAt({7, 3}));
    EXPECT_TRUE(cursor.Step(-1, 0, 20, 20));  // shows it where the click was, without moving
    EXPECT_EQ(cursor.At(), (Cell{7, 3}));
    // A grid without cells shows nothing.
    BoardCursor none;
    EXPECT_FALSE(none.Step(1, 0, 0, 0));
    EXPECT_FALSE(none.Shown());
}
