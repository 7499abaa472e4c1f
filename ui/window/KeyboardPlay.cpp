// Keys of the board, the cell cursor, and their part in the window.
#include "ui/window/KeyboardPlay.h"

#include <QPainter>
#include <Qt>
#include <algorithm>

#include "ui/board/SeatMarks.h"
#include "ui/window/MainWindow.h"
#include "vcl/Forms.h"

BoardKey BoardKeyFor(int key, TShiftState shift) {
    if (shift != 0) {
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
        // Qt gives the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
        // listed.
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

// Centres the cursor once, then only pulls it inside the grid. A first grid of 10 by 8 puts it at
// (5, 4); a later one of 4 by 4 moves it to (3, 3).
void BoardCursor::Fit(int columns, int rows) {
    if (!Placed) {
        At_ = {columns / 2, rows / 2};
        Placed = true;
    }
    // The inner max keeps the upper bound from falling below 0 on an empty grid, since std::clamp
    // needs its bounds in order.
    At_.X = std::clamp(At_.X, 0, std::max(columns - 1, 0));
    At_.Y = std::clamp(At_.Y, 0, std::max(rows - 1, 0));
}

bool BoardCursor::Step(int dx, int dy, int columns, int rows) {
    if (columns < 1 || rows < 1) {
        return false;
    }
    if (!Shown_) {
        return Show(columns, rows);
    }
    // Compared after Fit, so a step against an edge, moved out and clamped back, counts as no
    // change.
    const Cell was = At_;
    At_.X += dx;
    At_.Y += dy;
    Fit(columns, rows);
    return At_ != was;
}

bool BoardCursor::Show(int columns, int rows) {
    if (Shown_ || columns < 1 || rows < 1) {
        return false;
    }
    Fit(columns, rows);
    Shown_ = true;
    return true;
}

// The cell is stored as given; the next Show or Step fits it to the grid. Setting Placed keeps Fit
// from sending the cursor to the middle instead.
bool BoardCursor::ClickedAt(Cell cell) {
    At_ = cell;
    Placed = true;
    const bool was = Shown_;
    Shown_ = false;
    return was;
}

// Both callbacks hold this object's address, so the destructor must remove them while the window's
// key watchers and view still exist.
KeyboardPlay::KeyboardPlay(MainWindow& window) : Window(window) {
    KeyWatch = Window.WatchKeys([this](const TKeyPress& key) { return Key(key); });
    // Above everything else painted over the board: it is where the keys act.
    Overlay = Window.View().AddOverlay(
        [this](QPainter& painter, const CellGrid& grid) { Paint(painter, grid); }, 1);
}

KeyboardPlay::~KeyboardPlay() {
    Window.UnwatchKeys(KeyWatch);
    Window.View().RemoveOverlay(Overlay);
}

void KeyboardPlay::Clicked(Cell cell) {
    if (Cursor_.ClickedAt(cell)) {
        Window.View().RefreshOverlays();
    }
}

// True means the key is taken and goes no further; false leaves it to the unit count or the
// window.
bool KeyboardPlay::Key(const TKeyPress& key) {
    const Game& game = Window.Model();
    const GameState state = game.State();
    const int columns = game.Board().GetWidth();
    const int rows = game.Board().GetHeight();
    const bool humanActs = state == GameState::Placing || state == GameState::ChooseFrom ||
                           state == GameState::ChooseTo;
    const auto step = [&](int dx, int dy) {
        if (state == GameState::NoGame || Window.View().CellSize() <= 0) {
            return false;
        }
        if (Cursor_.Step(dx, dy, columns, rows)) {
            CursorMoved();
        }
        // Taken even when the cursor is stopped at an edge, so the arrow does not go on to the
        // unit count.
        return true;
    };
    switch (BoardKeyFor(key.Key, key.Shift)) {
        case BoardKey::Left:
            return step(-1, 0);
        case BoardKey::Right:
            return step(1, 0);
        case BoardKey::Up:
            return step(0, -1);
        case BoardKey::Down:
            return step(0, 1);
        case BoardKey::Choose:
            if (!humanActs || Window.View().CellSize() <= 0) {
                return false;
            }
            // A hidden cursor is shown first: a key never chooses a cell the player cannot see.
            if (Cursor_.Show(columns, rows)) {
                CursorMoved();
            } else {
                Choose(Cursor_.At());
            }
            return true;
        // Only while a destination is being chosen is there a source to let go. Choosing the
        // selection itself leaves the cursor where it is.
        case BoardKey::LetGo:
            if (state != GameState::ChooseTo) {
                return false;
            }
            Choose(game.Selection());
            return true;
        case BoardKey::None:
            break;
    }
    return false;
}

// The callback runs before the refresh, so whatever it changes in the overlays is painted with the
// cursor's new place.
void KeyboardPlay::CursorMoved() {
    if (OnCursorMoved) {
        OnCursorMoved(Cursor_.At());
    }
    Window.View().RefreshOverlays();
}

void KeyboardPlay::Choose(Cell cell) {
    // As with the mouse, a count that is not a number ends the choice in the error box; the key
    // is still the board's and goes no further.
    try {
        Window.ChooseCell(cell);
    } catch (const Exception& e) {
        if (Application != nullptr) {
            Application->ShowException(e);
        }
    }
    // Outside the try, so the overlays are refreshed after a refused count as well.
    Window.View().RefreshOverlays();
}

void KeyboardPlay::Paint(QPainter& painter, const CellGrid& grid) const {
    const Cell at = Cursor_.At();
    // The cursor is not refitted when the board changes, so on a smaller grid it may lie outside;
    // it is then left undrawn until an arrow key brings it back in.
    if (!Cursor_.Shown() || grid.CellWidth <= 0 || at.X >= grid.Columns || at.Y >= grid.Rows) {
        return;
    }
    seatmarks::PaintCursor(painter, QRect(at.X * grid.CellWidth, at.Y * grid.CellHeight,
                                          grid.CellWidth, grid.CellHeight));
}
