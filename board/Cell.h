// Cell: a cell of the grid by column and row.
#pragma once

// x is the column from 0 at the left, y the row from 0 at the top.
struct Cell {
    int X = 0;
    int Y = 0;
    bool operator==(const Cell&) const = default;
};
