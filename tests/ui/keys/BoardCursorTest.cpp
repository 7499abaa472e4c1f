// The board's keys and the cell cursor, without a window.
#include <gtest/gtest.h>

#include <Qt>

#include "ui/KeyboardPlay.h"

TEST(BoardKeysTest, PlainArrowsEnterSpaceAndEscapeBelongToTheBoard) {
    struct Case {
        int Key;
        unsigned Modifiers;
        BoardKey Expected;
    };
    const Case cases[] = {
        {Qt::Key_Left, Qt::NoModifier, BoardKey::Left},
        {Qt::Key_Right, Qt::NoModifier, BoardKey::Right},
        {Qt::Key_Up, Qt::NoModifier, BoardKey::Up},
        {Qt::Key_Down, Qt::KeypadModifier, BoardKey::Down},
        {Qt::Key_Return, Qt::NoModifier, BoardKey::Choose},
        {Qt::Key_Enter, Qt::KeypadModifier, BoardKey::Choose},
        {Qt::Key_Space, Qt::NoModifier, BoardKey::Choose},
        {Qt::Key_Escape, Qt::NoModifier, BoardKey::LetGo},
        // Digits are the unit count's, modified keys the menu's or the edit box's.
        {Qt::Key_5, Qt::NoModifier, BoardKey::None},
        {Qt::Key_L, Qt::ControlModifier, BoardKey::None},
        {Qt::Key_Left, Qt::ShiftModifier, BoardKey::None},
        {Qt::Key_Return, Qt::AltModifier, BoardKey::None},
        {Qt::Key_F10, Qt::NoModifier, BoardKey::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardKeyFor(c.Key, c.Modifiers), c.Expected) << c.Key << " " << c.Modifiers;
    }
}

TEST(BoardCursorTest, FirstArrowShowsTheCursorInTheMiddleThenArrowsMoveItWithinTheGrid) {
    BoardCursor cursor;
    EXPECT_FALSE(cursor.Shown());
    EXPECT_TRUE(cursor.Step(1, 0, 5, 4));
    EXPECT_TRUE(cursor.Shown());
    EXPECT_EQ(cursor.X(), 2);
    EXPECT_EQ(cursor.Y(), 2);
    EXPECT_TRUE(cursor.Step(1, 0, 5, 4));
    EXPECT_TRUE(cursor.Step(1, 0, 5, 4));
    EXPECT_FALSE(cursor.Step(1, 0, 5, 4));  // at the right edge
    EXPECT_EQ(cursor.X(), 4);
    EXPECT_TRUE(cursor.Step(0, 1, 5, 4));
    EXPECT_FALSE(cursor.Step(0, 1, 5, 4));
    EXPECT_EQ(cursor.Y(), 3);
    EXPECT_FALSE(cursor.Show(5, 4));
}

TEST(BoardCursorTest, AClickHidesTheCursorOnItsCellAndANewGridKeepsItOnTheGrid) {
    BoardCursor cursor;
    cursor.Step(0, 0, 20, 20);
    EXPECT_TRUE(cursor.ClickedAt(7, 3));
    EXPECT_FALSE(cursor.Shown());
    EXPECT_FALSE(cursor.ClickedAt(7, 3));
    EXPECT_TRUE(cursor.Step(-1, 0, 20, 20));  // shows it where the click was, without moving
    EXPECT_EQ(cursor.X(), 7);
    EXPECT_EQ(cursor.Y(), 3);
    EXPECT_TRUE(cursor.Reset(5, 2));
    EXPECT_FALSE(cursor.Shown());
    cursor.Show(5, 2);
    EXPECT_EQ(cursor.X(), 4);
    EXPECT_EQ(cursor.Y(), 1);
    // A grid without cells shows nothing.
    BoardCursor none;
    EXPECT_FALSE(none.Step(1, 0, 0, 0));
    EXPECT_FALSE(none.Shown());
}
