// Playing the board from the keyboard: which key does what, the cell cursor the arrows move, and
// the window's part of it: keys routed to the same clicks the mouse makes, the cursor drawn.
#pragma once

#include <functional>

#include "board/Cell.h"
#include "vcl/System.h"

class MainWindow;
class QPainter;
struct CellGrid;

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

// For a key as the toolkit codes it (Qt::Key) with its modifier keys. Only plain keys belong to
// the board, so Ctrl+L, Alt+F and the like go on to the menu.
BoardKey BoardKeyFor(int key, TShiftState shift);

// The cursor is hidden until the keyboard is used and hidden again by a click of the mouse, so
// that a game played with the mouse alone never shows it.
class BoardCursor {
public:
    bool Shown() const { return Shown_; }
    Cell At() const { return At_; }

    // An arrow: the first one only shows the cursor where it was; the others move it a cell,
    // never off the grid. False when nothing changed.
    bool Step(int dx, int dy, int columns, int rows);
    // Shown where it was; false when it already was.
    bool Show(int columns, int rows);
    // A click on the cell: the cursor goes there, hidden; false when it was hidden already.
    bool ClickedAt(Cell cell);

private:
    void Fit(int columns, int rows);
    bool Shown_ = false;
    bool Placed = false;  // until then it starts in the middle of the grid
    Cell At_;
};

// The keys of the board in the window. The arrows move the cursor while a game is on the board;
// Enter and Space choose its cell while a human seat is to act (placing a cross, choosing a
// source or a destination) and are left to the window otherwise, where Space pauses computer
// play; Escape lets the source go by choosing it again, as the mouse does.
class KeyboardPlay {
public:
    explicit KeyboardPlay(MainWindow& window);
    ~KeyboardPlay();
    KeyboardPlay(const KeyboardPlay&) = delete;
    KeyboardPlay& operator=(const KeyboardPlay&) = delete;

    const BoardCursor& Cursor() const { return Cursor_; }
    // The mouse chose the cell: the cursor goes there, hidden.
    void Clicked(Cell cell);

    // Told the cursor's cell whenever a key shows or moves it, so that what follows the pointer
    // (the hints) can follow the keys as well.
    std::function<void(Cell cell)> OnCursorMoved;

private:
    void CursorMoved();
    bool Key(const TKeyPress& key);
    void Choose(Cell cell);
    void Paint(QPainter& painter, const CellGrid& grid) const;

    MainWindow& Window;
    BoardCursor Cursor_;
    int KeyWatch = -1;
    int Overlay = -1;
};
