// Playing the board from the keyboard: which key does what, and the cell cursor the arrows move.
#pragma once

// What a key asks of the board.
enum class BoardKey {
    None,  // not the board's: it goes on to the unit count or the window
    Left,
    Right,
    Up,
    Down,
    Choose,  // Enter or Space: the cell under the cursor, as a click on it
    LetGo,   // Escape: the selected source is let go
};

// For a key as the toolkit codes it (Qt::Key) with its modifier keys (Qt::KeyboardModifiers).
// Only plain keys belong to the board (the keypad's count as plain), so Ctrl+L and the like go
// on to the menu.
BoardKey BoardKeyFor(int key, unsigned modifiers);

// The cursor is hidden until the keyboard is used and hidden again by a click of the mouse, so
// that a game played with the mouse alone never shows it.
class BoardCursor {
public:
    bool Shown() const { return Shown_; }
    int X() const { return X_; }
    int Y() const { return Y_; }

    // An arrow: the first one only shows the cursor where it was; the others move it a cell,
    // never off the grid. False when nothing changed.
    bool Step(int dx, int dy, int columns, int rows);
    // Shown where it was; false when it already was.
    bool Show(int columns, int rows);
    // A click on the cell: the cursor goes there, hidden; false when it was hidden already.
    bool ClickedAt(int x, int y);
    // A new grid: the cursor stays on it, hidden. False when it was hidden already.
    bool Reset(int columns, int rows);

private:
    void Fit(int columns, int rows);
    bool Shown_ = false;
    int X_ = -1;  // -1: never placed; it starts in the middle of the grid
    int Y_ = -1;
};
