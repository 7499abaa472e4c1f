// Cell and Move: a cell of the grid by column and row, and a move of units between two cells.
#pragma once

// x is the column from 0 at the left, y the row from 0 at the top.
struct Cell {
    int X = 0;
    int Y = 0;
    bool operator==(const Cell&) const = default;
};

// Count units from one cell to another; what the rules make of it is the board's to say.
struct Move {
    Cell From;
    Cell To;
    int Count = 0;
    bool operator==(const Move&) const = default;
};
