// Keys of the board and the cell cursor.
#include "ui/KeyboardPlay.h"

#include <Qt>
#include <algorithm>

// Translates toolkit key codes into board actions and keeps the cell cursor that the arrows move.
// The cursor does not store the grid's size, so callers pass the current one to the methods that
// need it. Hiding the cursor keeps its cell, which is where the next Show or first Step brings it
// back.
BoardKey BoardKeyFor(int key, unsigned modifiers) {
    if ((modifiers & ~static_cast<unsigned>(Qt::KeypadModifier)) != 0) {
        return BoardKey::None;
    }
    switch (key) {
        case Qt::Key_Left:
            return BoardKey::Left;
        case Qt::Key_Right:
            return BoardKey::Right;
        case Qt::Key_Up:
            return BoardKey::Up;
        case Qt::Key_Down:
            return BoardKey::Down;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            return BoardKey::Choose;
        case Qt::Key_Escape:
            return BoardKey::LetGo;
        default:
            return BoardKey::None;
    }
}

void BoardCursor::Fit(int columns, int rows) {
    if (X_ < 0 || Y_ < 0) {
        X_ = columns / 2;
        Y_ = rows / 2;
    }
    // The inner max keeps the upper bound from dropping below 0, since std::clamp needs its bounds
    // in order.
    X_ = std::clamp(X_, 0, std::max(columns - 1, 0));
    Y_ = std::clamp(Y_, 0, std::max(rows - 1, 0));
}

bool BoardCursor::Step(int dx, int dy, int columns, int rows) {
    if (columns < 1 || rows < 1) {
        return false;
    }
    if (!Shown_) {
        return Show(columns, rows);
    }
    const int x = X_;
    const int y = Y_;
    X_ += dx;
    Y_ += dy;
    Fit(columns, rows);
    return x != X_ || y != Y_;
}

bool BoardCursor::Show(int columns, int rows) {
    if (Shown_ || columns < 1 || rows < 1) {
        return false;
    }
    // Fitting comes first because the cursor may never have been placed, or the grid may have
    // shrunk since.
    Fit(columns, rows);
    Shown_ = true;
    return true;
}

bool BoardCursor::ClickedAt(int x, int y) {
    // The cell is stored unchecked, so the caller must pass one that is on the grid.
    X_ = x;
    Y_ = y;
    const bool was = Shown_;
    Shown_ = false;
    return was;
}

bool BoardCursor::Reset(int columns, int rows) {
    const bool was = Shown_;
    Shown_ = false;
    // An empty grid has no cell to offer, so the old position is kept.
    if (columns >= 1 && rows >= 1) {
        Fit(columns, rows);
    }
    return was;
}
